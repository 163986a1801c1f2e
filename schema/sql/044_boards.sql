-- The today's groups board's remark of each day, written by PR_FAS051_01.
CREATE TABLE FA920MS (
    REMARK_DATE VARCHAR(8)    NOT NULL PRIMARY KEY,
    REMARKS     VARCHAR(4000),
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14)
);
