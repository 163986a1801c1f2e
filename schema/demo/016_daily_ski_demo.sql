-- Demo data of the daily-ski registration ("FAI009", in the menu and granted
-- with the framework's demo rows): the market every day-ski contract is
-- saved with. Any demo contract opens on the screen; the third one of the
-- month has a lift line on its sports page.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM4, SORT_SEQ, USE_YN) VALUES ('F0004', '010', '일일스키', 'D', '003', 10, 'Y');
