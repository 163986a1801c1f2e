-- Messages to mobile phones (coupons, vouchers) waiting for the suite's
-- message sender. A procedure queues a message in the same transaction as
-- the row it announces, with STATUS "대기"; the sender, outside this module,
-- takes it from there. RECIPIENT is stored protected (FN_ZA010MS_04 opens
-- it). MSG_NO is drawn as the highest plus one under the write lock.
CREATE TABLE MSG_OUTBOX (
    MSG_NO    INTEGER      NOT NULL PRIMARY KEY,
    RECIPIENT VARCHAR(400) NOT NULL,
    MSG_TEXT  VARCHAR(4000) NOT NULL,
    BARCODE   VARCHAR(40),
    REF_NO    VARCHAR(20),
    STATUS    VARCHAR(10)  NOT NULL DEFAULT '대기',
    U_EMP_NO  VARCHAR(20),
    U_IP      VARCHAR(40),
    U_DATE    VARCHAR(14)
);
CREATE INDEX MSG_OUTBOX_STATUS ON MSG_OUTBOX (STATUS, MSG_NO);
