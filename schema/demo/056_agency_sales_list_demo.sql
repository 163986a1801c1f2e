-- The agency sales list on the day-ski menu; it lists the agency sales that
-- the day-ski daily report built (066 builds today's for the demo).
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M50', 'FES010', '여행사별 매출 실적 조회', 20);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('PILO_F', '99', 'FES010');
