-- Quotations: a sales staff member's priced offer for a prospective event,
-- before any contract exists. FB040MS is the header, FB040DT its lines.
-- QUOTATION_NO is "yyyymm" (the database's month at the save) and a
-- four-digit serial, drawn by PR_FBI040MS_01; EMP_NO is the staff number
-- (employee number followed by two characters); STANDARD_DATE is the
-- reference date under which the staff member files it. HANDPHONE,
-- GUEST_TEL and GUEST_EMAIL are stored protected (read through
-- FN_ZA010MS_04). The lines' SEQ_NO is numbered per quotation by
-- PR_FBI040DT_01, which also computes TOT_AMT; counts and amounts are whole
-- numbers, money in won.
CREATE TABLE FB040MS (
    QUOTATION_NO    VARCHAR(10)  NOT NULL PRIMARY KEY,
    EMP_NO          VARCHAR(10)  NOT NULL,
    COMPANY_NAME    VARCHAR(60),
    EVENT_NAME      VARCHAR(60),
    SALE_DATE_FROM  VARCHAR(8),
    SALE_DATE_TO    VARCHAR(8),
    SALE_INWON      BIGINT,
    GUEST_NAME      VARCHAR(40),
    HANDPHONE       VARCHAR(400),
    GUEST_TEL       VARCHAR(400),
    GUEST_FAX       VARCHAR(30),
    GUEST_EMAIL     VARCHAR(400),
    DETAIL_CONTENTS VARCHAR(400),
    CONFIRM_YN      VARCHAR(1),
    STANDARD_DATE   VARCHAR(8),
    U_EMP_NO        VARCHAR(20),
    U_IP            VARCHAR(40),
    U_DATE          VARCHAR(14)
);

CREATE INDEX FB040MS_EMP_STANDARD ON FB040MS (EMP_NO, STANDARD_DATE);
CREATE INDEX FB040MS_SALE_FROM ON FB040MS (SALE_DATE_FROM);

CREATE TABLE FB040DT (
    QUOTATION_NO    VARCHAR(10)  NOT NULL,
    SEQ_NO          BIGINT       NOT NULL,
    UPJANG_GUBUN    VARCHAR(1),
    SALE_DATE       VARCHAR(8),
    MENU_GUBUN      VARCHAR(40),
    SALE_INWON      BIGINT,
    NIGHTS          BIGINT,
    BASIC_AMT       BIGINT,
    DANGA_AMT       BIGINT,
    TOT_AMT         BIGINT,
    DETAIL_CONTENTS VARCHAR(200),
    U_EMP_NO        VARCHAR(20),
    U_IP            VARCHAR(40),
    U_DATE          VARCHAR(14),
    PRIMARY KEY (QUOTATION_NO, SEQ_NO)
);
