-- The sales activity diary: one entry of a sales staff member's day (EMP_NO,
-- the employee number followed by "00"; SALE_DATE "YYYYMMDD"). KEY_SEQ is
-- the entry's number within staff member and date, decimal text drawn by
-- PR_FBI030MS_01. SALE_TIME is "HHMM"; UPMU_GUBUN, CONTENTS_GUBUN and
-- CONSULT_WAY are codes of ZX010MS heads "F0021", "F0022" and "F0023";
-- REPORT_GUBUN "Y" puts the entry into the daily report.
CREATE TABLE FB030MS (
    EMP_NO           VARCHAR(10)  NOT NULL,
    SALE_DATE        VARCHAR(8)   NOT NULL,
    KEY_SEQ          VARCHAR(10)  NOT NULL,
    SALE_TIME        VARCHAR(4),
    UPMU_GUBUN       VARCHAR(1),
    CONTENTS_GUBUN   VARCHAR(1),
    CONSULT_WAY      VARCHAR(1),
    COMPANY_NAME     VARCHAR(60),
    GUEST_NAME       VARCHAR(40),
    GUEST_TEL        VARCHAR(30),
    CONSULT_CONTENTS VARCHAR(140),
    REPORT_GUBUN     VARCHAR(1),
    U_EMP_NO         VARCHAR(20),
    U_IP             VARCHAR(40),
    U_DATE           VARCHAR(14),
    PRIMARY KEY (EMP_NO, SALE_DATE, KEY_SEQ)
);

-- The daily reports read the marked entries of a date.
CREATE INDEX FB030MS_DATE ON FB030MS (SALE_DATE, EMP_NO);
