-- Indexes for the look-ups of the screens.
--
-- Outlets are listed by type (the line editors' outlet look-ups and
-- GetOutletType's neighbours).
CREATE INDEX JA010MS_TYPE ON JA010MS (UPJANG_TYPE);
