-- The sales-promotion staff's plans: the plan weeks of a month (FB010MS),
-- each staff member's plan per week (FB020MS) and yearly revenue target per
-- market segment (FB021MS). Staff numbers are the employee number followed
-- by "00". Head counts and amounts are whole numbers.
CREATE TABLE FB010MS (
    YEAR_MON  VARCHAR(6)   NOT NULL,
    PLAN_JU   VARCHAR(1)   NOT NULL,
    DATE_FROM VARCHAR(8),
    DATE_TO   VARCHAR(8),
    REMARKS   VARCHAR(60),
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14),
    PRIMARY KEY (YEAR_MON, PLAN_JU)
);

CREATE TABLE FB020MS (
    YEAR_MON        VARCHAR(6)  NOT NULL,
    EMP_NO          VARCHAR(10) NOT NULL,
    PLAN_JU         VARCHAR(1)  NOT NULL,
    PLAN_INWON      BIGINT,
    PLAN_AMT        BIGINT,
    IMPORTANCE_PLAN VARCHAR(100),
    U_EMP_NO        VARCHAR(20),
    U_IP            VARCHAR(40),
    U_DATE          VARCHAR(14),
    PRIMARY KEY (YEAR_MON, EMP_NO, PLAN_JU)
);

CREATE TABLE FB021MS (
    YEAR_DATE           VARCHAR(4)   NOT NULL,
    EMP_NO              VARCHAR(10)  NOT NULL,
    SEGMENT_CODE        VARCHAR(20)  NOT NULL,
    LARGE_SEGMENT       VARCHAR(200),
    LARGE_SEGMENT_NAME  VARCHAR(200),
    MARKET_GUBUN        VARCHAR(200),
    SEGMENT_NAME        VARCHAR(200),
    PLAN_AMT            BIGINT,
    IMPORTANCE_PLAN     VARCHAR(400),
    U_EMP_NO            VARCHAR(20),
    U_IP                VARCHAR(40),
    U_DATE              VARCHAR(14),
    PRIMARY KEY (YEAR_DATE, EMP_NO, SEGMENT_CODE)
);
CREATE INDEX FB021MS_SEGMENT ON FB021MS (YEAR_DATE, SEGMENT_CODE);
