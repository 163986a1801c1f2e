-- Demo rows of the leased outlets: three tenant staff of the coffee shop
-- (4001) and the karaoke (4002), each outlet's operator account (the
-- passwords are written here in the clear and stored protected when the
-- demo is loaded) and the commission agreed on the coffee shop's sales to
-- the demo banquet of today.
INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME, U_EMP_NO, U_DATE) VALUES ('16000001', '김민지', '4001', '커피숍(임대)', '2024001', :now);
INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME, U_EMP_NO, U_DATE) VALUES ('16000002', '박서준', '4002', '노래방(임대)', '2024001', :now);
INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME, U_EMP_NO, U_DATE) VALUES ('16000003', '이하늘', '4001', '커피숍(임대)', '2024001', :now);

INSERT INTO FC030MS (UPJANG_CODE, UPJANG_NAME, EMP_NO, EMP_NAME, PASSWORD_CODE, USE_YN, DATE_FROM, DATE_TO, UPJANG_RATE, U_EMP_NO, U_DATE) VALUES ('4001', '커피숍(임대)', '2148612345', '최가온', 'coffee4001', 'Y', '20260101', '20271231', '5', '2024001', :now);
INSERT INTO FC030MS (UPJANG_CODE, UPJANG_NAME, EMP_NO, EMP_NAME, PASSWORD_CODE, USE_YN, DATE_FROM, DATE_TO, UPJANG_RATE, U_EMP_NO, U_DATE) VALUES ('4002', '노래방(임대)', '1208765432', '정도윤', 'sing4002', 'Y', '20260301', '20270228', '10', '2024001', :now);

INSERT INTO FC010MS (UPJANG_CODE, SALE_DATE, EVENT_NO, SALE_AMT, COMMISSION, U_EMP_NO, U_DATE)
SELECT '4001', :today, EVENT_NO, 280000, 12000, '2024001', :now FROM FA010MS
 WHERE EVENT_NO = (SELECT '41' || SUBSTR(MAX(CALN_DATE), 3, 4) FROM ZX020MS WHERE CALN_DATE < SUBSTR(:today, 1, 6) || '01') || '0501';

-- The outlet sales entry by tenant staff number on the outlet-sales menu.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M40', 'FCI020', '기타업장(임대업장포함) 매출등록(임대사번)', 15);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('PILO_F', '99', 'FCI020');
