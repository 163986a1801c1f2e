-- The demo employees the README's walk-through starts the module as, each
-- with the menus of its role: 2024001 (sales, every program), 10100050 (the
-- approver, every program) and 10100040, the outlets' employee, who signs
-- the contract lines at the outlets and enters the outlets' sales (level 40).
-- The database user of the PostgreSQL demo (PGDEMO) has the display name of
-- the demo database too.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN)
SELECT 'Z9999', 'PGDEMO', '데모', 'Y' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = 'PGDEMO');

INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL)
SELECT '10100040', 'PILO_F', '40' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZA130MS WHERE EMP_NO = '10100040' AND PROJECT_ID = 'PILO_F');
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT DISTINCT PROJECT_ID, '40', PROGRAM_ID FROM ZA050MS
 WHERE PROJECT_ID = 'PILO_F'
   AND PROGRAM_ID IN ('FAI020', 'FAS010', 'FAS020', 'FAS030', 'FAS040', 'FAS050', 'FCI010', 'FCI030', 'FFI100', 'FCS010');
