-- Mobile coupons.
--
-- A travel-agency coupon is a member of BA040MS ("46" numbers, bound to the
-- banquet by MAIN_MEMBER_NO and to its sports line by PASSWORD_NO); FE070MS
-- is its send history, one row per issue ("신규"), re-send ("재발송") or
-- cancel ("취소"), written by PR_FEI070_01.
--
-- A banquet coupon lives in FE090MS only: SEQ_NO 0 is the banquet's one
-- coupon ("TOT"), any other SEQ_NO the coupon of the contract line with that
-- KEY_SEQ ("DIV"). SEQ_NUMBER counts the coupon's entries from 1; the entry
-- "신규" (SEQ_NUMBER 1) holds the coupon as it stands now (each re-send
-- brings its validity, user and outlet up to date), every entry keeps what
-- that send carried. Written by PR_FEI090_01.
--
-- MOBILE_NUMBER is stored protected in both (FN_ZA010MS_04 opens it).
CREATE TABLE FE070MS (
    COUPON_NO     VARCHAR(10)  NOT NULL,
    SEQ_NO        INTEGER      NOT NULL,
    H_GUBUN       VARCHAR(10)  NOT NULL,
    EVENT_NO      VARCHAR(10),
    EVENT_NAME    VARCHAR(200),
    DATE_FROM     VARCHAR(8),
    DATE_TO       VARCHAR(8),
    USER_NAME     VARCHAR(100),
    USE_INWON     INTEGER,
    MOBILE_NUMBER VARCHAR(400),
    REMARKS       VARCHAR(400),
    U_EMP_NO      VARCHAR(20),
    U_IP          VARCHAR(40),
    U_DATE        VARCHAR(14),
    PRIMARY KEY (COUPON_NO, SEQ_NO)
);

CREATE TABLE FE090MS (
    EVENT_NO      VARCHAR(10)  NOT NULL,
    SEQ_NO        INTEGER      NOT NULL,
    SEQ_NUMBER    INTEGER      NOT NULL,
    H_GUBUN       VARCHAR(10)  NOT NULL,
    COUPON_GUBUN  VARCHAR(3)   NOT NULL CHECK (COUPON_GUBUN IN ('TOT', 'DIV')),
    EVENT_NAME    VARCHAR(200),
    UPJANG_NAME   VARCHAR(100),
    HUBUL_GUBUN   VARCHAR(20),
    DATE_FROM     VARCHAR(8),
    DATE_TO       VARCHAR(8),
    USER_NAME     VARCHAR(100),
    USE_INWON     INTEGER,
    MOBILE_NUMBER VARCHAR(400),
    MENU_NAME     VARCHAR(200),
    UNIT_AMT      BIGINT,
    DAESO_GUBUN   VARCHAR(10),
    USE_DATE      VARCHAR(8),
    REMARKS       VARCHAR(400),
    U_EMP_NO      VARCHAR(20),
    U_IP          VARCHAR(40),
    U_DATE        VARCHAR(14),
    PRIMARY KEY (EVENT_NO, SEQ_NO, SEQ_NUMBER)
);
CREATE INDEX FE090MS_KIND ON FE090MS (EVENT_NO, H_GUBUN);

-- The coupons and vouchers of a banquet or reservation are found by prefix
-- and owner.
CREATE INDEX BA040MS_MAIN_MEMBER ON BA040MS (MAIN_MEMBER_NO);
CREATE INDEX BA040MS_CAP_MEMBER ON BA040MS (CAP_MEMBER_NO);
