-- Tables of the suite's other modules that the group and staff registration
-- reads: postal codes, number series and member-number ranges. Their owners
-- extend them with what else they keep.

-- Postal codes: one row per code and district (a code has several).
CREATE TABLE ZX030MS (
    ZIP_CODE  VARCHAR(6)   NOT NULL,
    ZIP_SEQ   INTEGER      NOT NULL,
    ADDRESS1  VARCHAR(100),
    ADDRESS2  VARCHAR(100),
    ADDRESS3  VARCHAR(100),
    POST_BOX  VARCHAR(100),
    PRIMARY KEY (ZIP_CODE, ZIP_SEQ)
);

-- Number series: SEQ_NO is the next number of the series ("BA_01": the
-- running number of general groups' business numbers, five digits).
CREATE TABLE ZX040MS (
    SEQ_GROUP VARCHAR(10) NOT NULL PRIMARY KEY,
    SEQ_NAME  VARCHAR(100),
    SEQ_NO    VARCHAR(20),
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14)
);

-- Member-number ranges per member kind ("40" groups). LAST_NO is the last
-- number used in the range (six digits of the member number); ZX010MS head
-- B0001, detail = the kind, ITEM3 names the BEGIN_NO of the range in use.
CREATE TABLE AX010MS (
    MEMBER_NO_CODE VARCHAR(2)  NOT NULL,
    BEGIN_NO       VARCHAR(6)  NOT NULL,
    LAST_NO        BIGINT      NOT NULL,
    U_EMP_NO       VARCHAR(20),
    U_IP           VARCHAR(40),
    U_DATE         VARCHAR(14),
    PRIMARY KEY (MEMBER_NO_CODE, BEGIN_NO)
);

