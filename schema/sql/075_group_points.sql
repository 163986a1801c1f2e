-- Point rates: how many group points one use (one night) of a room or
-- seminar-room menu costs, per outlet, kind of day (MENU_ITEM2: the details
-- of ZX010MS head "Z0010", "1" weekday, "2" weekend) and room type
-- (MENU_ITEM3). The rate screen only changes APPLY_POINT of stored rows.
CREATE TABLE FF030MS (
    UPJANG_CODE VARCHAR(4)  NOT NULL,
    MENU_CODE   VARCHAR(13) NOT NULL,
    MENU_NAME   VARCHAR(200),
    MENU_ITEM2  VARCHAR(20) NOT NULL,
    MENU_ITEM3  VARCHAR(20),
    APPLY_POINT BIGINT,
    U_EMP_NO    VARCHAR(20),
    U_IP        VARCHAR(40),
    U_DATE      VARCHAR(14)
);
-- One rate per outlet, menu, kind of day and room type (a rate without room
-- type counts once too).
CREATE UNIQUE INDEX FF030MS_KEY ON FF030MS (UPJANG_CODE, MENU_CODE, MENU_ITEM2, COALESCE(MENU_ITEM3, ''));

-- The uses of an event and the earnings of an event, for the point screens'
-- event names and the merge.
CREATE INDEX FF020MS_EVENT ON FF020MS (EVENT_NO);
