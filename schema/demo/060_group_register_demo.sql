-- The group register under both program IDs in the customers menu. The
-- contract demo's groups show both kinds (corporate groups with business
-- numbers, general ones numbered from the series "BA_01"); beside them a
-- club of last season registered under its representative's resident
-- number, which the register lists masked (it has ended, so the lookups
-- and the contract dialogs do not offer it).
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M50', 'FFI010', '단체등록', 10);
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M50', 'FDI090', '단체등록(정산)', 15);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT 'PILO_F', '99', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'PILO_F' AND PROGRAM_ID IN ('FFI010', 'FDI090');

INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, ID_NO, COMPANY_NAME, POST_NAME, NATION_CODE, E_MAIL, OFFICE_TEL, MOBILE_TEL, OFFICE_FAX, OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, MEMBER_REMARK, HOME_FAX)
VALUES ('4000900200', '40', '한울 스키동호회', '20241101', '20251231', '750303-1234561', '003', '동호회', '003', 'hanul@ski.example', '033-330-4400', '010-3300-4400', NULL, '215800', '강원 홍천군 서면 팔봉리', NULL, '대표 개인 명의', 'N');
