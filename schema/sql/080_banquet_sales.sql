-- The menu class the outlet sales analysis splits by: "1" adult, "2"
-- child menus (the point-of-sale module's DAESO_CODE of its menus). A menu
-- without one is counted under "Z" by the analysis.
ALTER TABLE JB010MS ADD COLUMN DAESO_CODE VARCHAR(1);
