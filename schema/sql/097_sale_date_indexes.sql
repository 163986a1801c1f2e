-- Bill lines by their sale date: the agency sales screen asks which days of
-- a period hold agency bills but no agency sale yet. Without it a month's
-- question walks every bill line of every year.
CREATE INDEX IA010MS_SALE_DATE ON IA010MS (SALE_DATE);
