-- Money of bills: sale lines, bill heads and point-of-sale lines, payment
-- lines, card approvals, the deposit ledger, card companies by card-number
-- prefix and the journal of card approvals. Dates are "YYYYMMDD", amounts
-- whole won in 64 bits, U_DATE "YYYYMMDDHHMMSS". Card numbers are stored
-- masked (first 6 and last 4 digits); track data is never stored.

-- Sale lines of bills charged to banquets.
CREATE TABLE FA040MS (
    SALE_DATE       VARCHAR(8)  NOT NULL,
    UPJANG_CODE     VARCHAR(4)  NOT NULL,
    POS_NO          VARCHAR(2)  NOT NULL,
    BILL_NO         INTEGER     NOT NULL,
    BILL_SEQ        INTEGER     NOT NULL,
    EVENT_NO        VARCHAR(10),
    MEMBER_NO       VARCHAR(10),
    SALE_YN         VARCHAR(1),
    MENU_GUBUN_CODE VARCHAR(2),
    MENU_CODE       VARCHAR(13),
    MENU_ITEM1      VARCHAR(20),
    MENU_ITEM2      VARCHAR(20),
    MENU_ITEM3      VARCHAR(20),
    MENU_ITEM4      VARCHAR(20),
    MENU_ITEM5      VARCHAR(20),
    UNIT_AMT        BIGINT,
    SALE_QTY        BIGINT,
    DC_RATE         INTEGER,
    DC_AMT          BIGINT,
    SALE_AMT        BIGINT,
    TAX_YN          VARCHAR(1),
    TAX_CALCU_CODE  VARCHAR(3),
    NET_AMT         BIGINT,
    VAT_AMT         BIGINT,
    EXCISE_AMT      BIGINT,
    EDU_AMT         BIGINT,
    VILLAGE_AMT     BIGINT,
    SPORTS_AMT      BIGINT,
    TIP_AMT         BIGINT,
    REMARKS         VARCHAR(400),
    STATUS          VARCHAR(1),
    U_EMP_NO        VARCHAR(20),
    U_IP            VARCHAR(40),
    U_DATE          VARCHAR(14),
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ)
);
CREATE INDEX FA040MS_EVENT ON FA040MS (EVENT_NO);

-- Payment lines: the sale flag and the pay purpose ("0" settlement or
-- outlet sale, "1" deposit) beside the columns the contracts already read.
ALTER TABLE FA050MS ADD COLUMN SALE_YN VARCHAR(1);
ALTER TABLE FA050MS ADD COLUMN PAY_GUBUN VARCHAR(1);

-- Bill heads (LINE_KIND "H") and point-of-sale lines of other outlets
-- (LINE_KIND "P"). A head is never a sale line: sums of sales read FA040MS.
CREATE TABLE IA010MS (
    SALE_DATE          VARCHAR(8)  NOT NULL,
    UPJANG_CODE        VARCHAR(4)  NOT NULL,
    POS_NO             VARCHAR(2)  NOT NULL,
    BILL_NO            INTEGER     NOT NULL,
    BILL_SEQ           INTEGER     NOT NULL,
    LINE_KIND          VARCHAR(1)  NOT NULL CHECK (LINE_KIND IN ('H', 'P')),
    EVENT_NO           VARCHAR(10),
    MEMBER_NO          VARCHAR(10),
    SALE_YN            VARCHAR(1),
    MENU_CODE          VARCHAR(13),
    MENU_ITEM1         VARCHAR(20),
    MENU_ITEM2         VARCHAR(20),
    MENU_ITEM3         VARCHAR(20),
    MENU_ITEM4         VARCHAR(20),
    MENU_ITEM5         VARCHAR(20),
    TAX_YN             VARCHAR(1),
    TAX_CALCU_CODE     VARCHAR(3),
    UNIT_AMT           BIGINT,
    SALE_QTY           BIGINT,
    DC_RATE            INTEGER,
    DC_AMT             BIGINT,
    SALE_AMT           BIGINT,
    NET_AMT            BIGINT,
    VAT_AMT            BIGINT,
    EXCISE_AMT         BIGINT,
    EDU_AMT            BIGINT,
    VILLAGE_AMT        BIGINT,
    SPORTS_AMT         BIGINT,
    TOUR_AMT           BIGINT,
    ASSOC_AMT          BIGINT,
    TIP_AMT            BIGINT,
    ETC1_AMT           BIGINT,
    ETC2_AMT           BIGINT,
    KOREAN_QTY         INTEGER,
    FOREIGN_QTY        INTEGER,
    TICKET_KIND        VARCHAR(10),
    TABLE_NO           VARCHAR(10),
    MEMBER_GROUP_CODE  VARCHAR(10),
    GUEST_TYPE         VARCHAR(3),
    ACCEPT_MEMBER_NO   VARCHAR(10),
    MEMBER_ADD_NO      VARCHAR(10),
    KEYIN_YN           VARCHAR(1),
    MODIFY_YN          VARCHAR(1),
    COOK_METHOD        VARCHAR(20),
    SET_MENU_BILL_SEQ  VARCHAR(10),
    SET_MENU_BILL_SEQ1 VARCHAR(10),
    SET_MENU_BILL_SEQ2 VARCHAR(10),
    SET_MENU_BILL_SEQ3 VARCHAR(10),
    SET_MENU_BILL_SEQ4 VARCHAR(10),
    SET_MENU_BILL_SEQ5 VARCHAR(10),
    SERIES_TICKET_CODE VARCHAR(10),
    SERIES_TICKET_NAME VARCHAR(100),
    REMARKS            VARCHAR(400),
    DC_REMARKS         VARCHAR(400),
    U_EMP_NO           VARCHAR(20),
    U_IP               VARCHAR(40),
    U_DATE             VARCHAR(14),
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ)
);
CREATE INDEX IA010MS_EVENT ON IA010MS (EVENT_NO);

-- Card approvals of bills, one per card payment line.
CREATE TABLE IA030MS (
    SALE_DATE          VARCHAR(8)  NOT NULL,
    UPJANG_CODE        VARCHAR(4)  NOT NULL,
    POS_NO             VARCHAR(2)  NOT NULL,
    BILL_NO            INTEGER     NOT NULL,
    PAY_SEQ            INTEGER     NOT NULL,
    EVENT_NO           VARCHAR(10),
    SALE_YN            VARCHAR(1),
    SALE_AMT           BIGINT,
    CARD_NO            VARCHAR(40),
    HALBU_MONTH        INTEGER,
    VALID_THRU         VARCHAR(8),
    AGREE_NO           VARCHAR(12),
    CARD_COMPANY_CODE  VARCHAR(10),
    CARD_COMPANY_NAME  VARCHAR(40),
    ISSUE_COMPANY_CODE VARCHAR(10),
    ISSUE_COMPANY_NAME VARCHAR(40),
    CARD_JOIN_NO       VARCHAR(20),
    AGREE_DATE         VARCHAR(8),
    TRACK_TWO          VARCHAR(40) CHECK (TRACK_TWO IS NULL),
    NORMAL_AGREE_YN    VARCHAR(1),
    U_EMP_NO           VARCHAR(20),
    U_IP               VARCHAR(40),
    U_DATE             VARCHAR(14),
    PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ)
);

-- Deposit ledger of members: "001" money in, "002" money used. A "002"
-- row written for an advance transfer names the payment line it serves
-- (REF_*), so that reversing the payment can offset it.
CREATE TABLE FD020MS (
    SALE_DATE       VARCHAR(8)  NOT NULL,
    MEMBER_NO       VARCHAR(10) NOT NULL,
    SERIAL          INTEGER     NOT NULL,
    EVENT_NO        VARCHAR(10),
    GUBUN           VARCHAR(3)  NOT NULL CHECK (GUBUN IN ('001', '002')),
    PAY_CODE        VARCHAR(3),
    PAY_SEQ         INTEGER,
    AMT             BIGINT      NOT NULL,
    REMARKS         VARCHAR(400),
    REF_UPJANG_CODE VARCHAR(4),
    REF_POS_NO      VARCHAR(2),
    REF_BILL_NO     INTEGER,
    U_EMP_NO        VARCHAR(20),
    U_IP            VARCHAR(40),
    U_DATE          VARCHAR(14),
    PRIMARY KEY (SALE_DATE, MEMBER_NO, SERIAL)
);
CREATE INDEX FD020MS_EVENT ON FD020MS (EVENT_NO);

-- Card companies by the leading digits of the card number (the longest
-- matching prefix wins).
CREATE TABLE DZ030MS (
    CARD_PREFIX        VARCHAR(6)  NOT NULL PRIMARY KEY,
    CARD_COMPANY_CODE  VARCHAR(10),
    CARD_COMPANY_NAME  VARCHAR(40),
    ISSUE_COMPANY_CODE VARCHAR(10),
    ISSUE_COMPANY_NAME VARCHAR(40),
    CARD_JOIN_NO       VARCHAR(20),
    U_EMP_NO           VARCHAR(20),
    U_DATE             VARCHAR(14)
);

-- Journal of granted card approvals, written the moment the card server
-- grants one: STATUS "O" open (money taken, no payment stored yet), "S"
-- saved with its bill, "C" cancelled at the card server.
CREATE TABLE FA051MS (
    JOURNAL_NO    INTEGER     NOT NULL PRIMARY KEY,
    STATUS        VARCHAR(1)  NOT NULL CHECK (STATUS IN ('O', 'S', 'C')),
    EVENT_NO      VARCHAR(10),
    SALE_DATE     VARCHAR(8),
    UPJANG_CODE   VARCHAR(4),
    CARD_NO       VARCHAR(40),
    HALBU_MONTH   INTEGER,
    AGREE_NO      VARCHAR(12),
    AGREE_DATE    VARCHAR(8),
    SALE_AMT      BIGINT      NOT NULL,
    TERMINAL_ID   VARCHAR(10),
    KAMAENG_NO    VARCHAR(20),
    WORKSTATION   VARCHAR(40),
    BILL_NO       INTEGER,
    PAY_SEQ       INTEGER,
    U_EMP_NO      VARCHAR(20),
    U_DATE        VARCHAR(14)
);
CREATE INDEX FA051MS_EVENT ON FA051MS (EVENT_NO, STATUS);
