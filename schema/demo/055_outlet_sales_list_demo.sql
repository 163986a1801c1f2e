-- The outlet sales list (FCS010): the spa (4058) is counted among the DOZ
-- outlets, so its charge to the demo banquet of 13 December lists under
-- "DOZ"; the coffee shop's bills of today (050) list under "임대업장" with
-- the commission stored for them (051), the amusement outlet's under "기타업장".
UPDATE JA010MS SET MIS_ETC_SUM_CODE = 'DOZ' WHERE UPJANG_CODE = '4058';
