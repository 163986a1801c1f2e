-- Settlement of banquets: the settlement data rebuilt from an event's sales
-- and payments, the settlement result remark, and the menu class of the menu
-- master that the settlement data groups sales by.

ALTER TABLE JB010MS ADD COLUMN MENU_GUBUN_CODE VARCHAR(2);

-- One row per event, sale date, outlet and kind: "S" sales (per menu class,
-- PAY_CODE empty) and "R" receipts (per pay code, MENU_GUBUN empty). Written
-- only by PR_FD010MS_01, which replaces an event's rows whole.
CREATE TABLE FA060MS (
    EVENT_NO    VARCHAR(10) NOT NULL,
    SALE_DATE   VARCHAR(8)  NOT NULL,
    UPJANG_CODE VARCHAR(4)  NOT NULL,
    SALE_CODE   VARCHAR(1)  NOT NULL CHECK (SALE_CODE IN ('S', 'R')),
    PAY_CODE    VARCHAR(3)  NOT NULL DEFAULT '',
    MENU_GUBUN  VARCHAR(2)  NOT NULL DEFAULT '',
    SALE_QTY    BIGINT,
    SALE_AMT    BIGINT,
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14),
    PRIMARY KEY (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN)
);

-- The settlement result of an event: who settled, how, and a memo.
CREATE TABLE FA010DS (
    EVENT_NO       VARCHAR(10) NOT NULL PRIMARY KEY,
    RESULT_REMARKS VARCHAR(400),
    U_EMP_NO       VARCHAR(20),
    U_IP           VARCHAR(40),
    U_DATE         VARCHAR(14)
);
