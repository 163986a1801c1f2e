-- Whether a menu is sold for adults ("1") or children ("2"), the point-of-sale
-- module's mark on its menus: the coupon screens show a child's menu as
-- "소인", and the outlet sales analysis splits by it (a menu without one is
-- counted under "Z").
ALTER TABLE JB010MS ADD COLUMN DAESO_CODE VARCHAR(1);
