-- The common-code register in the customers menu, and the title rows (blank
-- code, the class's name) of module classes the demo fills, so that the
-- register's class lookup offers them.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M50', 'FFI030', '공통코드 등록', 30);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT 'PILO_F', '99', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'PILO_F' AND PROGRAM_ID = 'FFI030';

INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN) VALUES ('F0002', ' ', '지역구분', 0, 'Y');
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN) VALUES ('F0013', ' ', '업종구분', 0, 'Y');
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN) VALUES ('F0026', ' ', '영역구분', 0, 'Y');
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN) VALUES ('F0031', ' ', 'Order구분코드', 0, 'Y');
