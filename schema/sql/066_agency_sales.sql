-- What the travel agencies' guests spent, per agency, day and outlet: built
-- from the point-of-sale lines by PR_FEI030MS_01 for a day (the day-ski
-- daily report builds it first). REMARKS is kept across rebuilds.
CREATE TABLE FE030MS (
    AGENT_NO    VARCHAR(10) NOT NULL,
    SALE_DATE   VARCHAR(8)  NOT NULL,
    UPJANG_CODE VARCHAR(4)  NOT NULL,
    SALE_AMT    BIGINT      NOT NULL,
    REMARKS     VARCHAR(400),
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14),
    PRIMARY KEY (AGENT_NO, SALE_DATE, UPJANG_CODE)
);
CREATE INDEX FE030MS_DATE ON FE030MS (SALE_DATE);
