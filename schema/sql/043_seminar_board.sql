-- Seminar-room board: the order of the rooms on the board (FA012HH, the
-- board's entries, is created with the contracts).
ALTER TABLE JB010MS ADD COLUMN SET_MENU1 INTEGER;

-- The board counts and lists entries by outlet and day.
CREATE INDEX FA012HH_UPJANG_DATE ON FA012HH (UPJANG_CODE, START_DATE);
