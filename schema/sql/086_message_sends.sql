-- The text-message sends of the web-member target list (FEI100): one row per
-- send, numbered per sending date (SEND_SEQ, the highest of the date plus
-- one, drawn under the write lock), with its two title lines and its text.
-- The messages themselves are rows of MSG_OUTBOX (REF_NO "FEI100" + date +
-- "-" + sequence), waiting for the suite's message sender.
CREATE TABLE FE100MS (
    SEND_DATE  VARCHAR(8)    NOT NULL,
    SEND_SEQ   INTEGER       NOT NULL,
    TITLE1     VARCHAR(100),
    TITLE2     VARCHAR(100),
    SEND_TEXT  VARCHAR(4000) NOT NULL,
    TARGET_CNT INTEGER       NOT NULL,
    U_EMP_NO   VARCHAR(20),
    U_IP       VARCHAR(40),
    U_DATE     VARCHAR(14),
    PRIMARY KEY (SEND_DATE, SEND_SEQ)
);
