-- The front desk's tables the settlement inquiry reads (stand-ins of the
-- suite's own): the room view F010VE (a room number and its name, with the
-- reservation it is booked under), the reservation accounts DC020MS (an
-- account of a reservation, charged to a banquet through ACCEPT_MEMBER_NO)
-- and the charges posted to an account DC040MS (posting date, the outlet
-- that raised the charge, the outlet it is posted to, the deferred amount).
CREATE TABLE F010VE (
    ROOM_NO   INTEGER     NOT NULL PRIMARY KEY,
    ROOM_NAME VARCHAR(40),
    RSV_NO    VARCHAR(20)
);

CREATE TABLE DC020MS (
    ACCOUNT_NO       VARCHAR(20) NOT NULL PRIMARY KEY,
    RSV_NO           VARCHAR(20),
    ROOM_NO          INTEGER,
    ACCEPT_MEMBER_NO VARCHAR(10),
    U_EMP_NO         VARCHAR(20),
    U_DATE           VARCHAR(14)
);
CREATE INDEX DC020MS_ACCEPT ON DC020MS (ACCEPT_MEMBER_NO);

CREATE TABLE DC040MS (
    ACCOUNT_NO        VARCHAR(20) NOT NULL,
    SEQ               INTEGER     NOT NULL,
    TASK_DATE         VARCHAR(8)  NOT NULL,
    RAISE_UPJANG_CODE VARCHAR(4),
    UPJANG_CODE       VARCHAR(4),
    DEFERED_AMT       BIGINT,
    U_EMP_NO          VARCHAR(20),
    U_DATE            VARCHAR(14),
    PRIMARY KEY (ACCOUNT_NO, SEQ)
);
