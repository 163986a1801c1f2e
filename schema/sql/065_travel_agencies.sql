-- Travel agencies of the day-ski business, their daily bus counts and the
-- day-ski prize lottery.

-- The module's common codes carry two more items (the lottery's default
-- minimum winners of the last two regions, head F0033).
ALTER TABLE ZX010MS ADD COLUMN ITEM5 VARCHAR(200);
ALTER TABLE ZX010MS ADD COLUMN ITEM6 VARCHAR(200);

-- Travel agencies. AGENT_NO is "42", the day of registration as yymmdd and
-- a two-digit serial, drawn from the series "FE_01" of ZX040MS; it is also
-- the agency's member number in BA040MS. REASON is the area in charge
-- (ZX010MS head F0011).
CREATE TABLE FE010MS (
    AGENT_NO     VARCHAR(10) NOT NULL PRIMARY KEY,
    AGENT_NAME   VARCHAR(60),
    OWNER        VARCHAR(60),
    POST_NO      VARCHAR(6),
    ADDRESS1     VARCHAR(60),
    ADDRESS2     VARCHAR(60),
    PHONE_NO     VARCHAR(16),
    REASON       VARCHAR(3),
    TOUR_CNT_DAY VARCHAR(2),
    TOUR_TERM    VARCHAR(2),
    DATE_FROM    VARCHAR(8),
    DATE_TO      VARCHAR(8),
    REMARKS      VARCHAR(400),
    U_EMP_NO     VARCHAR(20),
    U_IP         VARCHAR(40),
    U_DATE       VARCHAR(14)
);

-- Buses and people an agency brought on a day.
CREATE TABLE FE020MS (
    SALE_DATE VARCHAR(8)  NOT NULL,
    MEMBER_NO VARCHAR(10) NOT NULL,
    BUS_QTY   INTEGER,
    BUS_INWON INTEGER,
    REMARKS   VARCHAR(400),
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14),
    PRIMARY KEY (SALE_DATE, MEMBER_NO)
);

-- The lottery's base data of a day: entries and prizes of the three kinds.
CREATE TABLE FE040MS (
    LOT_DATE  VARCHAR(8) NOT NULL PRIMARY KEY,
    LOT_QTY   INTEGER    NOT NULL,
    ITEM1_QTY INTEGER    NOT NULL,
    ITEM2_QTY INTEGER    NOT NULL,
    ITEM3_QTY INTEGER    NOT NULL,
    REMARKS   VARCHAR(60),
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14)
);

-- The winners of a day per prize kind (ZX010MS F0033 detail): the rank, the
-- entry number, the entry's region ("1" 수도권 .. "4" 경상권, "" none), the
-- draw that chose them (1 the first, 2 the first re-draw, ...) and the
-- re-draw's reason. A draw replaces the kind's earlier winners.
CREATE TABLE FE040DT (
    LOT_DATE  VARCHAR(8)  NOT NULL,
    ITEM_CODE VARCHAR(20) NOT NULL,
    RANK_NO   INTEGER     NOT NULL,
    ENTRY_NO  INTEGER     NOT NULL,
    REGION    VARCHAR(1),
    DRAW_NO   INTEGER     NOT NULL,
    REMARKS   VARCHAR(60),
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14),
    PRIMARY KEY (LOT_DATE, ITEM_CODE, RANK_NO)
);
CREATE UNIQUE INDEX FE040DT_ENTRY ON FE040DT (LOT_DATE, ITEM_CODE, ENTRY_NO);
