-- When the teams of the approved demo contract last acknowledged its changes:
-- the rooms team after the first snapshots of its lines, food and beverage
-- after the first one, so the acknowledgement dialog shows the lines as
-- they were then beside the lines as they are.
UPDATE FA010HH SET HOTEL_ACK_DATE = '20261203000000', FB_ACK_DATE = '20261202000000'
WHERE EVENT_NO IN (SELECT EVENT_NO FROM FA010MS WHERE EVENT_NAME = '한빛전자 하계 워크숍');
