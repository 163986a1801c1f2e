-- The daily sales report: one row per staff member and day with three
-- comments, the staff member's own (ORDER_0), a part head's (ORDER_1) and a
-- team head's (ORDER_2). The diary save creates the day's row; the report
-- screens only write comments into existing rows.
CREATE TABLE FB050MS (
    SALE_DATE VARCHAR(8)   NOT NULL,
    EMP_NO    VARCHAR(10)  NOT NULL,
    DEPT_NAME VARCHAR(100),
    EMP_NAME  VARCHAR(100),
    ORDER_0   VARCHAR(100),
    ORDER_1   VARCHAR(100),
    ORDER_2   VARCHAR(100),
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14),
    PRIMARY KEY (SALE_DATE, EMP_NO)
);
CREATE INDEX FB050MS_DEPT ON FB050MS (SALE_DATE, DEPT_NAME);

-- The report's sub-lists read a staff member's contracts by their
-- contracting staff number.
CREATE INDEX FA010MS_EMP_CONTRACT ON FA010MS (EMP_CONTRACT_NO, CANCEL_DATE);
