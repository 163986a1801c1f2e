-- Leased outlets: the tenants' staff, each outlet's operator account and
-- the commissions kept back from their sales to banquets.

-- Staff of the leased outlets: a staff number "16" followed by digits, the
-- name and the leased outlet (its name stored with the row).
CREATE TABLE FC020MS (
    EMP_NO      VARCHAR(10) NOT NULL PRIMARY KEY,
    EMP_NAME    VARCHAR(40),
    UPJANG_CODE VARCHAR(4),
    UPJANG_NAME VARCHAR(100),
    REMARKS1    VARCHAR(200),
    REMARKS2    VARCHAR(200),
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14)
);
CREATE INDEX FC020MS_NAME ON FC020MS (EMP_NAME);

-- One operator account per leased outlet: the tenant's business number and
-- representative, the password (stored protected), use flag, period and
-- commission rate in percent.
CREATE TABLE FC030MS (
    UPJANG_CODE   VARCHAR(4)  NOT NULL PRIMARY KEY,
    UPJANG_NAME   VARCHAR(100),
    EMP_NO        VARCHAR(10),
    EMP_NAME      VARCHAR(40),
    PASSWORD_CODE VARCHAR(400),
    USE_YN        VARCHAR(1),
    DATE_FROM     VARCHAR(8),
    DATE_TO       VARCHAR(8),
    UPJANG_RATE   VARCHAR(10),
    REMARKS1      VARCHAR(200),
    REMARKS2      VARCHAR(200),
    I_EMP_NO      VARCHAR(20),
    I_IP          VARCHAR(40),
    U_EMP_NO      VARCHAR(20),
    U_IP          VARCHAR(40),
    U_DATE        VARCHAR(14)
);

-- The commission of an outlet's sales to an event on a day.
CREATE TABLE FC010MS (
    UPJANG_CODE VARCHAR(4)  NOT NULL,
    SALE_DATE   VARCHAR(8)  NOT NULL,
    EVENT_NO    VARCHAR(10) NOT NULL,
    SALE_AMT    BIGINT,
    COMMISSION  BIGINT,
    REMARKS     VARCHAR(200),
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14),
    PRIMARY KEY (UPJANG_CODE, SALE_DATE, EVENT_NO)
);
