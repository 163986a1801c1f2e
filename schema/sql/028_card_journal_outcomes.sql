-- Card approvals whose answer never came back. An approval is journaled as
-- pending ("P") before its request leaves the workstation; a whole answer
-- makes it open ("O", granted) or refused ("R"); an answer lost on the way
-- (short, late, closed, reset) leaves it "U", outcome unknown, as does a
-- workstation that dies in between (the entry stays "P"). The clerk
-- resolves an unknown entry as charged (it becomes open) or not charged
-- ("N"); who did and when stays in RESOLVED_EMP_NO and RESOLVED_DATE.
-- CANCEL_AGREE_NO is the card server's number of a granted cancellation,
-- kept in the journal and on the cancelled card line of IA030MS.
--
-- The table is built again: the status check takes the new states.

CREATE TABLE FA051MS_NEW (
    JOURNAL_NO      INTEGER     NOT NULL PRIMARY KEY,
    STATUS          VARCHAR(1)  NOT NULL CHECK (STATUS IN ('P', 'U', 'R', 'N', 'O', 'S', 'C')),
    EVENT_NO        VARCHAR(10),
    SALE_DATE       VARCHAR(8),
    UPJANG_CODE     VARCHAR(4),
    CARD_NO         VARCHAR(40),
    HALBU_MONTH     INTEGER,
    AGREE_NO        VARCHAR(12),
    AGREE_DATE      VARCHAR(8),
    SALE_AMT        BIGINT      NOT NULL,
    TERMINAL_ID     VARCHAR(10),
    KAMAENG_NO      VARCHAR(20),
    WORKSTATION     VARCHAR(40),
    BILL_NO         INTEGER,
    PAY_SEQ         INTEGER,
    U_EMP_NO        VARCHAR(20),
    U_DATE          VARCHAR(14),
    CANCEL_KIND     VARCHAR(1),
    REQUEST_EMP_NO  VARCHAR(20),
    REQUEST_DATE    VARCHAR(14),
    ERR_CODE        VARCHAR(4),
    RESOLVED_KIND   VARCHAR(1),
    RESOLVED_EMP_NO VARCHAR(20),
    RESOLVED_DATE   VARCHAR(14),
    CANCEL_AGREE_NO VARCHAR(12)
);
INSERT INTO FA051MS_NEW (JOURNAL_NO, STATUS, EVENT_NO, SALE_DATE, UPJANG_CODE, CARD_NO, HALBU_MONTH, AGREE_NO,
                         AGREE_DATE, SALE_AMT, TERMINAL_ID, KAMAENG_NO, WORKSTATION, BILL_NO, PAY_SEQ, U_EMP_NO,
                         U_DATE, CANCEL_KIND)
SELECT JOURNAL_NO, STATUS, EVENT_NO, SALE_DATE, UPJANG_CODE, CARD_NO, HALBU_MONTH, AGREE_NO, AGREE_DATE, SALE_AMT,
       TERMINAL_ID, KAMAENG_NO, WORKSTATION, BILL_NO, PAY_SEQ, U_EMP_NO, U_DATE, CANCEL_KIND
FROM FA051MS;
DROP TABLE FA051MS;
ALTER TABLE FA051MS_NEW RENAME TO FA051MS;
CREATE INDEX FA051MS_EVENT ON FA051MS (EVENT_NO, STATUS);
CREATE INDEX FA051MS_OPEN ON FA051MS (STATUS, WORKSTATION);
CREATE INDEX FA051MS_CARD ON FA051MS (CARD_NO, SALE_AMT, STATUS);

ALTER TABLE IA030MS ADD COLUMN CANCEL_AGREE_NO VARCHAR(12);
