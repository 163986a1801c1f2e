-- The banquets going on on a day ("day BETWEEN DATE_FROM AND DATE_TO"): the
-- end date bounds them to those not yet over, where the start date would
-- reach back over every year.
CREATE INDEX FA010MS_DATE_TO ON FA010MS (DATE_TO);
