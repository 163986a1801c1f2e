-- Tables of the suite's other modules that the operations boards, outlet
-- sales, customer and report screens read: room reservation days and the
-- room module's remaining-room counts, the front desk's stays and room
-- assignments, rooms and buildings, packages, package and dealer names,
-- personnel departments, attendance and leave, web-site members, season-pass
-- applicants and the two calendars. The module only reads them; the demo
-- fills them. Dates are "YYYYMMDD", amounts whole won in 64 bits.

-- Room reservations: the columns of the reservation inquiries beside those
-- the contracts read.
ALTER TABLE CA010MS ADD COLUMN ACCEPT_NAME VARCHAR(100);
ALTER TABLE CA010MS ADD COLUMN GUEST_NAME VARCHAR(100);
ALTER TABLE CA010MS ADD COLUMN GUEST_TEL_NO VARCHAR(40);
ALTER TABLE CA010MS ADD COLUMN RSV_WAY VARCHAR(3);
ALTER TABLE CA010MS ADD COLUMN REMARKS VARCHAR(400);
ALTER TABLE CA010MS ADD COLUMN U_EMP_NO VARCHAR(20);
ALTER TABLE CA010MS ADD COLUMN U_DATE VARCHAR(14);
CREATE INDEX CA010MS_CHECKIN ON CA010MS (CHECKIN_DATE);

-- Reservation days: the rate of one room for one night (USE_AMT) with the
-- season, guest type and room type it was priced by (MENU_ITEM1..3).
CREATE TABLE CA011DT (
    RSV_NO      VARCHAR(10) NOT NULL,
    USE_DATE    VARCHAR(8)  NOT NULL,
    UPJANG_CODE VARCHAR(4),
    USE_AMT     BIGINT,
    MENU_CODE   VARCHAR(13),
    MENU_ITEM1  VARCHAR(20),
    MENU_ITEM2  VARCHAR(20),
    MENU_ITEM3  VARCHAR(20),
    PRIMARY KEY (RSV_NO, USE_DATE)
);
CREATE INDEX CA011DT_DATE ON CA011DT (USE_DATE);

-- The room module's counts per day, hotel, season and exclusive-use code:
-- remaining rooms (CA002VE) and the second count it contrasts them with
-- (CA009VE, the same columns with 0 appended), one column per room type.
-- The room module computes them; here they are stored as the demo gives them.
CREATE TABLE CA002VE (
    USE_DATE       VARCHAR(8)  NOT NULL,
    UPJANG_CODE    VARCHAR(4)  NOT NULL,
    SEASON_CODE    VARCHAR(2)  NOT NULL,
    Exclusive_Code VARCHAR(2)  NOT NULL,
    Use_Date_View  VARCHAR(20),
    r_h  INTEGER, r_s  INTEGER, r_g  INTEGER, r_r  INTEGER, r_p  INTEGER, r_d  INTEGER,
    r_na INTEGER, r_nb INTEGER, r_nc INTEGER, r_nd INTEGER,
    r_dx INTEGER, r_tw INTEGER, r_pr INTEGER, r_ex INTEGER, r_js INTEGER,
    r_ms INTEGER, r_fs INTEGER, r_gs INTEGER, r_as INTEGER, r_au INTEGER, r_ts INTEGER, r_ss INTEGER,
    r_ya INTEGER, r_yb INTEGER, r_yc INTEGER,
    PRIMARY KEY (USE_DATE, UPJANG_CODE, SEASON_CODE, Exclusive_Code)
);
CREATE TABLE CA009VE (
    USE_DATE       VARCHAR(8)  NOT NULL,
    UPJANG_CODE    VARCHAR(4)  NOT NULL,
    SEASON_CODE    VARCHAR(2)  NOT NULL,
    Exclusive_Code VARCHAR(2)  NOT NULL,
    r_h0  INTEGER, r_s0  INTEGER, r_g0  INTEGER, r_r0  INTEGER, r_p0  INTEGER, r_d0  INTEGER,
    r_na0 INTEGER, r_nb0 INTEGER, r_nc0 INTEGER, r_nd0 INTEGER,
    r_dx0 INTEGER, r_tw0 INTEGER, r_pr0 INTEGER, r_ex0 INTEGER, r_js0 INTEGER,
    r_ms0 INTEGER, r_fs0 INTEGER, r_gs0 INTEGER, r_as0 INTEGER, r_au0 INTEGER, r_ts0 INTEGER, r_ss0 INTEGER,
    r_ya0 INTEGER, r_yb0 INTEGER, r_yc0 INTEGER,
    PRIMARY KEY (USE_DATE, UPJANG_CODE, SEASON_CODE, Exclusive_Code)
);

-- Front-desk stays, one row per stay day and management number.
CREATE TABLE DA010MS (
    SALE_DATE     VARCHAR(8)  NOT NULL,
    RSV_NO        VARCHAR(10) NOT NULL,
    MANAGE_NO     INTEGER     NOT NULL,
    ROOM_NO       VARCHAR(10),
    GUEST_NAME    VARCHAR(100),
    GUEST_TYPE    VARCHAR(3),
    CHECKIN_DATE  VARCHAR(8),
    CHECKOUT_DATE VARCHAR(8),
    PRIMARY KEY (SALE_DATE, RSV_NO, MANAGE_NO)
);
CREATE INDEX DA010MS_CHECKIN ON DA010MS (CHECKIN_DATE);

-- Front-desk room assignments: the room given to a reservation on a day
-- (DATE_FROM the first day of the stay).
CREATE TABLE DA100MS (
    TASK_DATE VARCHAR(8)  NOT NULL,
    ROOM_NO   VARCHAR(10) NOT NULL,
    RSV_NO    VARCHAR(10),
    DATE_FROM VARCHAR(8),
    PRIMARY KEY (TASK_DATE, ROOM_NO)
);
CREATE INDEX DA100MS_RSV ON DA100MS (RSV_NO);

-- Rooms; the first two characters of a room number name its building.
CREATE TABLE DZ020MS (
    ROOM_NO     VARCHAR(10) NOT NULL PRIMARY KEY,
    UPJANG_CODE VARCHAR(4),
    ROOM_TYPE   VARCHAR(2)
);

-- Buildings.
CREATE TABLE DZ021MS (
    DONG_GUBUN      VARCHAR(2) NOT NULL PRIMARY KEY,
    DONG_SHORT_NAME VARCHAR(40)
);

-- Package definitions (PAKAGE_NO a member number beginning "52" or "53";
-- PKG_MASTER_NO the package family, named in BA040MS) and their amounts
-- per outlet.
CREATE TABLE JI010MS (
    PAKAGE_NO     VARCHAR(10) NOT NULL PRIMARY KEY,
    PKG_MASTER_NO VARCHAR(10),
    PAKAGE_NAME   VARCHAR(200),
    COUPON_GUBUN  VARCHAR(2),
    SEASON_CODE   VARCHAR(2),
    GUEST_TYPE    VARCHAR(3),
    ROOM_TYPE     VARCHAR(2),
    INWON_CNT     INTEGER,
    SALE_AMT      BIGINT,
    DC_CODE       VARCHAR(2)
);
CREATE TABLE JI010DT (
    PAKAGE_NO   VARCHAR(10) NOT NULL,
    UPJANG_CODE VARCHAR(4)  NOT NULL,
    PAKAGE_AMT  BIGINT,
    PRIMARY KEY (PAKAGE_NO, UPJANG_CODE)
);

-- Names of packages ("53") and dealers ("23") as the room module keeps them.
CREATE TABLE BB010MS (
    MEMBER_NO     VARCHAR(10) NOT NULL PRIMARY KEY,
    MEMBER_NAME   VARCHAR(200),
    USE_DATE_TO   VARCHAR(8)
);

-- Personnel: an employee's affiliated department code, the departments'
-- names, attendance per day (WORK_KIND named by ZX010MS head "Q045") and the
-- leave balance per month.
ALTER TABLE QA010MS ADD COLUMN EMP_AFF_DEPT_CODE VARCHAR(20);
CREATE TABLE QA160MS (
    EMP_NO        VARCHAR(10) NOT NULL,
    AFF_DEPT_CODE VARCHAR(20) NOT NULL,
    AFF_DEPT_NAME VARCHAR(100),
    PRIMARY KEY (EMP_NO, AFF_DEPT_CODE)
);
CREATE TABLE QB040MS (
    EMP_NO    VARCHAR(10) NOT NULL,
    WORK_DATE VARCHAR(8)  NOT NULL,
    WORK_KIND VARCHAR(2),
    WORK_REM  VARCHAR(400),
    PRIMARY KEY (EMP_NO, WORK_DATE)
);
CREATE TABLE QB100MS (
    EMP_NO      VARCHAR(10) NOT NULL,
    WORK_MONT   VARCHAR(6)  NOT NULL,
    R_ACCU_HOLI NUMERIC(6, 1),
    PRIMARY KEY (EMP_NO, WORK_MONT)
);

-- Web-site members. M_ID, M_NAME, M_PHONE, M_JUMIN1 and M_JUMIN2 are stored
-- protected (read through FN_ZA010MS_04).
CREATE TABLE tmember (
    M_SEQ      INTEGER     NOT NULL PRIMARY KEY,
    M_ID       VARCHAR(400),
    M_NAME     VARCHAR(400),
    M_PHONE    VARCHAR(400),
    M_LEVEL    VARCHAR(20),
    M_LOGCOUNT INTEGER,
    M_LIFEMAIL VARCHAR(10),
    M_JUMIN1   VARCHAR(400),
    M_JUMIN2   VARCHAR(400)
);

-- Season-pass applicants; ID_NO is stored protected.
CREATE TABLE KG220MS (
    APPLY_NO       INTEGER     NOT NULL PRIMARY KEY,
    SEASON_YEAR    VARCHAR(4)  NOT NULL,
    APPLICANT_NAME VARCHAR(100),
    ID_NO          VARCHAR(400)
);
CREATE INDEX KG220MS_SEASON ON KG220MS (SEASON_YEAR, APPLICANT_NAME);

-- The suite's calendar: YOIL_CODE "1" Sunday to "7" Saturday,
-- SKI_MENU_ITEM2 "1" a weekday and "2" a weekend day, GOLF_REST_REMARK the
-- sales plan week of the day.
CREATE TABLE ZX020MS (
    CALN_DATE        VARCHAR(8) NOT NULL PRIMARY KEY,
    YOIL_CODE        VARCHAR(1),
    GOLF_REST_REMARK VARCHAR(100),
    SKI_MENU_ITEM2   VARCHAR(1)
);

-- The banquet calendar: the day's name ("월요일") per day.
CREATE TABLE Fa_Caln (
    Caln_Date   VARCHAR(8) NOT NULL PRIMARY KEY,
    Detail_Name VARCHAR(20)
);

-- @postgres
-- FN_CAI010_04(rsv_no, room_cnt): the amount of a room reservation, the sum
-- of its days' room rates (CA011DT.USE_AMT) times the rooms given; 0 for a
-- reservation without days, NULL when no room count is given.
CREATE FUNCTION FN_CAI010_04(rsv TEXT, cnt BIGINT) RETURNS BIGINT AS $$
    SELECT CASE WHEN cnt IS NULL THEN NULL
                ELSE CAST(COALESCE((SELECT SUM(USE_AMT) FROM CA011DT WHERE RSV_NO = rsv), 0) AS BIGINT) * cnt END
$$ LANGUAGE sql STABLE;
CREATE FUNCTION FN_CAI010_04(rsv TEXT, cnt TEXT) RETURNS BIGINT AS $$
    SELECT FN_CAI010_04(rsv, CAST(NULLIF(TRIM(cnt), '') AS BIGINT))
$$ LANGUAGE sql STABLE;

-- FN_CAI010_05(rsv_no): the rooms the front desk assigned to a reservation
-- (DA100MS), each room number once, in order, separated by ","; NULL when
-- none is assigned.
CREATE FUNCTION FN_CAI010_05(rsv TEXT) RETURNS TEXT AS $$
    SELECT string_agg(ROOM_NO, ',' ORDER BY ROOM_NO)
      FROM (SELECT DISTINCT ROOM_NO FROM DA100MS WHERE RSV_NO = rsv) R
$$ LANGUAGE sql STABLE;
-- @both
