-- The back-office point of sale, the deferred menu sales and the package
-- meal coupons: the menus' short names the point-of-sale screens list, and
-- the look-up of a coupon's use by its number.
ALTER TABLE JB010MS ADD COLUMN MENU_SHORT_NAME VARCHAR(40);
CREATE INDEX IA010MS_ACCEPT_MEMBER ON IA010MS (ACCEPT_MEMBER_NO);
