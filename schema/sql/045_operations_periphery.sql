-- VIP visits the front office prepares (CA060MS), one row per visit. SEQ_NO
-- holds decimal text, drawn by PR_FA090MS_01 as the highest plus one; the
-- text widths are code page 949 bytes, which the procedure checks.
CREATE TABLE CA060MS (
    SEQ_NO        VARCHAR(10) NOT NULL PRIMARY KEY,
    RSV_NO        VARCHAR(8),
    GREETING      VARCHAR(50),
    VIP_NAME      VARCHAR(30),
    VIP_PAX       VARCHAR(3),
    COMPANY       VARCHAR(30),
    TITLE         VARCHAR(20),
    CHECKIN_DATE  VARCHAR(8),
    CHECKOUT_DATE VARCHAR(8),
    ROOM_NO       VARCHAR(10),
    ROOM_TYPE     VARCHAR(10),
    REMARKS       VARCHAR(50),
    CANCEL_YN     VARCHAR(1),
    U_EMP_NO      VARCHAR(20),
    U_IP          VARCHAR(40),
    U_DATE        VARCHAR(14)
);
CREATE INDEX CA060MS_CHECKIN ON CA060MS (CHECKIN_DATE);
