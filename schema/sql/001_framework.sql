-- Framework tables: the one-row DUAL, common codes, employees, menus and
-- rights, outlets, and the event-number tables the number routine reads.
-- Written in the subset both engines run. Empty texts are stored as NULL.

CREATE TABLE DUAL (
    DUMMY VARCHAR(1) NOT NULL PRIMARY KEY CHECK (DUMMY = 'X')
);
INSERT INTO DUAL (DUMMY) VALUES ('X');

-- Common codes: every choice list and code name.
CREATE TABLE ZX010MS (
    HEAD        VARCHAR(10)  NOT NULL,
    DETAIL      VARCHAR(20)  NOT NULL,
    DETAIL_NAME VARCHAR(200),
    ITEM1       VARCHAR(200),
    ITEM2       VARCHAR(200),
    ITEM3       VARCHAR(200),
    ITEM4       VARCHAR(200),
    SORT_SEQ    INTEGER,
    USE_YN      VARCHAR(1),
    REMARKS     VARCHAR(400),
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14),
    PRIMARY KEY (HEAD, DETAIL)
);

-- Employees of the suite. PASSWORD_CODE is stored protected; FN_ZA010MS_02
-- gives it back with the installation's password key text.
CREATE TABLE ZA010MS (
    EMP_NO        VARCHAR(20) NOT NULL PRIMARY KEY,
    EMP_NAME      VARCHAR(100),
    PASSWORD_CODE VARCHAR(400),
    DEPT_CODE     VARCHAR(20),
    DEPT_NAME     VARCHAR(100),
    DB_USER       VARCHAR(40),
    USE_YN        VARCHAR(1),
    U_EMP_NO      VARCHAR(20),
    U_IP          VARCHAR(40),
    U_DATE        VARCHAR(14)
);

-- Menus of a project (program file).
CREATE TABLE ZA040MS (
    PROJECT_ID  VARCHAR(20)  NOT NULL,
    MENU_ID     VARCHAR(20)  NOT NULL,
    MENU_NAME   VARCHAR(100),
    DISPLAY_SEQ INTEGER,
    PRIMARY KEY (PROJECT_ID, MENU_ID)
);

-- Programs of each menu.
CREATE TABLE ZA050MS (
    PROJECT_ID   VARCHAR(20)  NOT NULL,
    MENU_ID      VARCHAR(20)  NOT NULL,
    PROGRAM_ID   VARCHAR(20)  NOT NULL,
    PROGRAM_NAME VARCHAR(100),
    DISPLAY_SEQ  INTEGER,
    PRIMARY KEY (PROJECT_ID, MENU_ID, PROGRAM_ID),
    FOREIGN KEY (PROJECT_ID, MENU_ID) REFERENCES ZA040MS (PROJECT_ID, MENU_ID)
);

-- An employee's rights level in a project.
CREATE TABLE ZA130MS (
    EMP_NO        VARCHAR(20) NOT NULL,
    PROJECT_ID    VARCHAR(20) NOT NULL,
    PROJECT_LEVEL VARCHAR(10),
    PRIMARY KEY (EMP_NO, PROJECT_ID)
);

-- Programs granted to a rights level.
CREATE TABLE ZA140MS (
    PROJECT_ID    VARCHAR(20) NOT NULL,
    PROJECT_LEVEL VARCHAR(10) NOT NULL,
    PROGRAM_ID    VARCHAR(20) NOT NULL,
    PRIMARY KEY (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
);

-- Per-employee exceptions: 'Y' grants a program, 'N' withdraws it.
CREATE TABLE ZA150MS (
    EMP_NO     VARCHAR(20) NOT NULL,
    PROJECT_ID VARCHAR(20) NOT NULL,
    PROGRAM_ID VARCHAR(20) NOT NULL,
    ADD_YN     VARCHAR(1)  NOT NULL CHECK (ADD_YN IN ('Y', 'N')),
    PRIMARY KEY (EMP_NO, PROJECT_ID, PROGRAM_ID)
);

-- Outlets ("업장").
CREATE TABLE JA010MS (
    UPJANG_CODE      VARCHAR(10) NOT NULL PRIMARY KEY,
    UPJANG_NAME      VARCHAR(100),
    UPJANG_TYPE      VARCHAR(10),
    USE_YN           VARCHAR(1),
    DIRECT_MANAGE_YN VARCHAR(1),
    MIS_ETC_SUM_CODE VARCHAR(10),
    SORT_SEQ         INTEGER,
    U_EMP_NO         VARCHAR(20),
    U_IP             VARCHAR(40),
    U_DATE           VARCHAR(14)
);

-- Banquet contract header; the contract tables extend it.
CREATE TABLE FA010MS (
    EVENT_NO   VARCHAR(10) NOT NULL PRIMARY KEY,
    EVENT_NAME VARCHAR(200),
    MEMBER_NO  VARCHAR(20),
    DATE_FROM  VARCHAR(8),
    DATE_TO    VARCHAR(8),
    U_EMP_NO   VARCHAR(20),
    U_IP       VARCHAR(40),
    U_DATE     VARCHAR(14)
);

-- Event numbers that a contract screen has open.
CREATE TABLE FA900MS (
    USE_EVENT_NO VARCHAR(10) NOT NULL PRIMARY KEY,
    U_EMP_NO     VARCHAR(20),
    U_IP         VARCHAR(40),
    U_DATE       VARCHAR(14)
);

-- Event numbers last opened (one row per number).
CREATE TABLE FA910MS (
    LAST_EVENT_NO VARCHAR(10) NOT NULL PRIMARY KEY,
    U_EMP_NO      VARCHAR(20),
    U_IP          VARCHAR(40),
    U_DATE        VARCHAR(14)
);

-- @postgres
-- Protected values: "P1:" + hex(8-byte nonce, text XOR SHA-256 key stream,
-- 4-byte check). A value that is not protected, or that the key does not
-- open, is given back as stored. SQLite connections get the same functions
-- from the program.
CREATE FUNCTION PILO_UNPROTECT(val TEXT, k TEXT) RETURNS TEXT AS $$
DECLARE
    raw   BYTEA;
    nonce BYTEA;
    body  BYTEA;
    tag   BYTEA;
    ks    BYTEA;
    kb    BYTEA;
    blk   INTEGER := -1;
    i     INTEGER;
BEGIN
    IF val IS NULL OR k IS NULL OR k = '' OR substr(val, 1, 3) <> 'P1:' THEN
        RETURN val;
    END IF;
    raw := decode(substr(val, 4), 'hex');
    IF length(raw) < 12 THEN
        RETURN val;
    END IF;
    kb := convert_to(k, 'UTF8');
    nonce := substr(raw, 1, 8);
    body := substr(raw, 9, length(raw) - 12);
    tag := substr(raw, length(raw) - 3, 4);
    FOR i IN 0 .. length(body) - 1 LOOP
        IF i / 32 <> blk THEN
            blk := i / 32;
            ks := sha256(kb || nonce || int4send(blk));
        END IF;
        body := set_byte(body, i, get_byte(body, i) # get_byte(ks, i % 32));
    END LOOP;
    IF substr(sha256(convert_to('check', 'UTF8') || kb || nonce || body), 1, 4) <> tag THEN
        RETURN val;
    END IF;
    RETURN convert_from(body, 'UTF8');
EXCEPTION WHEN others THEN
    RETURN val;
END
$$ LANGUAGE plpgsql IMMUTABLE;

-- Protected personal columns for display, with the key of the installation
-- (set on the session by the program from databases.ini ProtectKey).
CREATE FUNCTION FN_ZA010MS_04(val TEXT) RETURNS TEXT AS $$
    SELECT PILO_UNPROTECT(val, current_setting('pilo.protect_key', true))
$$ LANGUAGE sql STABLE;

-- An employee's password for comparison, with the key text the caller passes.
CREATE FUNCTION FN_ZA010MS_02(code TEXT, keytext TEXT) RETURNS TEXT AS $$
    SELECT PILO_UNPROTECT(code, keytext)
$$ LANGUAGE sql IMMUTABLE;
-- @both
