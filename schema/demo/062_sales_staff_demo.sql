-- The staff and dealer register in the customers menu. The contract demo's
-- staff show every kind ("000" to "005"), a dealer and employees of the
-- member master; beside them a dealer whose period has ended, for the
-- register's list of ended rows.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M50', 'FFI020', '직원/딜러 등록', 20);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT 'PILO_F', '99', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'PILO_F' AND PROGRAM_ID = 'FFI020';

INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, ID_NO, COMPANY_CODE, SALES_EMP_CODE, LEVEL_CODE, OFFICE_TEL_NO, MOBIL_TEL_NO, EMAIL_ADRESS, BEGIN_DATE, END_DATE, GUEST_TYPE, GOLF_CODE, USE_ROOM_TYPE)
VALUES ('2300000050', '서해관광 딜러', '720202-1345678', '002', '002', NULL, '032-500-0050', '010-5000-0050', 'west@travel.example', '20180101', '20241231', '102', '03', '99');
