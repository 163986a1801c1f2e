-- Outlet sales entry: the tax flags of the menu master that a sale line of
-- another outlet carries into its point-of-sale line (TAX_YN "Y" taxed,
-- TAX_CALCU_CODE the point-of-sale module's calculation code).
ALTER TABLE JB010MS ADD COLUMN TAX_YN VARCHAR(1);
ALTER TABLE JB010MS ADD COLUMN TAX_CALCU_CODE VARCHAR(3);

-- The sales entry reads an outlet's lines of one day and the day's payments.
CREATE INDEX FA040MS_EVENT_DATE ON FA040MS (EVENT_NO, SALE_DATE, UPJANG_CODE);
CREATE INDEX FA050MS_EVENT_DATE ON FA050MS (EVENT_NO, SALE_DATE, UPJANG_CODE);
