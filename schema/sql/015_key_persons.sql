-- Key persons of customers: the decisive contact at a customer company,
-- kept per sales staff member (EMP_NO, employee number followed by "00").
-- SEQ_NO is given by the procedure for a new row. ID_NO, KEYMAN_TEL,
-- KEYMAN_HANDPHONE and KEYMAN_EMAIL are stored protected (read through
-- FN_ZA010MS_04). Rows written by the contract screen carry the group's
-- member number in QUOTATION_NO.
CREATE TABLE FB090MS (
    EMP_NO           VARCHAR(10)  NOT NULL,
    SEQ_NO           VARCHAR(10)  NOT NULL,
    QUOTATION_NO     VARCHAR(20),
    COMPANY_NAME     VARCHAR(60),
    ID_NO            VARCHAR(400),
    UPJONG_NAME      VARCHAR(100),
    UPTAE_NAME       VARCHAR(140),
    KEYMAN_NAME      VARCHAR(100),
    KEYMAN_TEL       VARCHAR(400),
    KEYMAN_HANDPHONE VARCHAR(400),
    KEYMAN_FAX       VARCHAR(40),
    KEYMAN_EMAIL     VARCHAR(400),
    KEYMAN_DETAIL    VARCHAR(100),
    REGIST_YN        VARCHAR(1),
    U_EMP_NO         VARCHAR(20),
    U_IP             VARCHAR(40),
    U_DATE           VARCHAR(14),
    PRIMARY KEY (EMP_NO, SEQ_NO)
);

CREATE INDEX FB090MS_QUOTATION ON FB090MS (EMP_NO, QUOTATION_NO);
