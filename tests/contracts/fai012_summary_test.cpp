// The contract e-mail's summary text, built from the contract tables on both
// engines: golden texts of whole contracts and the rules they show (which
// sections stand, the row leads, the padding that never cuts).
#include "contracts/fai012_summary.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fai012_summary_test {

using contracts::fai012::buildSummary;
using namespace fai010_test;

// The seeded open contract: every kind, its FA010HH row with an empty golf
// remark, lines whose masters are gone and a cancelled room line (not
// listed), long outlet and menu names.
const char *const kOpenGolden =
    R"([객실]    순번      입실일자  박수      호텔구분  객실타입  객실수    판매(주중)판매(주말)판매금액  예약번호  
--------------------------------------------------------------------
           1         12-28     1         필로호텔  디럭스    10        150,000   180,000   1,500,000           
--------------------------------------------------------------------
[객실은 바다 쪽]                                                                                                    
--------------------------------------------------------------------
[골프]    순번      내장일자  티업시간  코스      라운드    인원      그린피    카트료    판매금액  Rsv_No    
--------------------------------------------------------------------
           1         12-29     07:30     동코스    18홀      4         150,000   80,000    680,000   G2612290001
--------------------------------------------------------------------
[]                                                                                                            
--------------------------------------------------------------------
[식음료]  순번      사용일자  시간      영업장    메뉴      정상단가  판매단가  판매금액  인원                
--------------------------------------------------------------------
           1         12-28     1830      한식당 청풍한정식 코스60,000    50,000    2,000,000 40                  
--------------------------------------------------------------------
[한정식 40인]                                                                                                    
--------------------------------------------------------------------
[부대업장]순번      사용일자  시간      영업장    메뉴      정상단가  판매단가  판매금액  인원                
--------------------------------------------------------------------
           1         12-28     2100      노래방    노래방 2시간30,000    25,000    200,000   8                   
--------------------------------------------------------------------
[]                                                                                                            
--------------------------------------------------------------------
[스포츠]  순번      사용일자  시간      영업장    메뉴      정상단가  판매단가  판매금액  인원                
--------------------------------------------------------------------
           1         12-29     0900      스키장    리프트 1일권50,000    40,000    800,000   20                  
--------------------------------------------------------------------
[]                                                                                                            
--------------------------------------------------------------------
[세미나]  순번      사용일자  시작      종료      영업장    강의장    인원      정상단가  판매단가  TABLE SET 
--------------------------------------------------------------------
           1         12-28     1400      1700      세미나실  그랜드홀  45        900,000   800,000   극장식    
--------------------------------------------------------------------
[빔 프로젝터]                                                                                                    
--------------------------------------------------------------------
[라엘관]  순번      입장일자  어른      어린이    입장단가  입장총액  지불방법                                
--------------------------------------------------------------------
           1         12-28     40        5                             현장직불                                
--------------------------------------------------------------------)";

// One line of every kind and no FA010HH row: every kind still stands, with
// no remark rows; an admission pay code other than "001"/"002" is "기타".
const char *const kSingleGolden =
    R"([객실]    순번      입실일자  박수      호텔구분  객실타입  객실수    판매(주중)판매(주말)판매금액  예약번호  
--------------------------------------------------------------------
           3         01-05     2         필로호텔  스위트    1         1,234,567 0         123,456,789          
--------------------------------------------------------------------
[골프]    순번      내장일자  티업시간  코스      라운드    인원      그린피    카트료    판매금액  Rsv_No    
--------------------------------------------------------------------
           7         01-06     13:05     동코스    18홀      3                   0         0                   
--------------------------------------------------------------------
[식음료]  순번      사용일자  시간      영업장    메뉴      정상단가  판매단가  판매금액  인원                
--------------------------------------------------------------------
           1         01-05     1900      한식당 청풍한정식 코스70,000    70,000    210,000   3                   
--------------------------------------------------------------------
[부대업장]순번      사용일자  시간      영업장    메뉴      정상단가  판매단가  판매금액  인원                
--------------------------------------------------------------------
           2         01-05     2200      노래방    노래방 2시간30,000    30,000    60,000    2                   
--------------------------------------------------------------------
[스포츠]  순번      사용일자  시간      영업장    메뉴      정상단가  판매단가  판매금액  인원                
--------------------------------------------------------------------
           4         01-06     0900      스키장    리프트 1일권50,000    45,000    90,000    2                   
--------------------------------------------------------------------
[세미나]  순번      사용일자  시작      종료      영업장    강의장    인원      정상단가  판매단가  TABLE SET 
--------------------------------------------------------------------
           1         01-05     0900      1200      세미나실  그랜드홀  12        300,000   250,000   ㄷ자 배치 
--------------------------------------------------------------------
[라엘관]  순번      입장일자  어른      어린이    입장단가  입장총액  지불방법                                
--------------------------------------------------------------------
           1         01-05     1,200     0         15,000    18,000,000기타                                    
--------------------------------------------------------------------)";

// Golf lines all cancelled: the golf count (its lines whatever their status,
// plus the FA010HH row) still brings the caption and the remark, and no line
// is listed; kinds without lines stay out.
const char *const kCancelledGolfGolden =
    R"([골프]    순번      내장일자  티업시간  코스      라운드    인원      그린피    카트료    판매금액  Rsv_No    
--------------------------------------------------------------------
[우천 취소]                                                                                                    
--------------------------------------------------------------------
[라엘관]  순번      입장일자  어른      어린이    입장단가  입장총액  지불방법                                
--------------------------------------------------------------------
           1         02-01     10        2                             단체후불                                
--------------------------------------------------------------------)";

const QString kSingleEvent = QStringLiteral("4127010001");
const QString kCancelledGolfEvent = QStringLiteral("4127020001");

// Each test gets the database from `DbTest` with the shared contracts from `seed`, plus the two
// contracts added below. The goldens and assertions depend on all three being present.
class Fai012SummaryTest : public test_support::DbTest {
protected:
    // `DbTest::SetUp` must run first so that `db()` is usable. A test the base marks as skipped
    // returns before any insert runs.
    void SetUp() override {
        DbTest::SetUp();
        // Seeding after the skip check keeps a skipped test from running any SQL.
        if (IsSkipped())
            return;
        seed(db());
        seedSingleLines();
        seedCancelledGolf();
    }
    // Joining with `'\n'` makes the text directly comparable with the raw-string goldens, which
    // end without a newline. An empty list becomes an empty string.
    QString text(const QString &eventNo) { return buildSummary(db(), eventNo).join(QLatin1Char('\n')); }

    // The `KEY_SEQ` values 3, 7, 1, 2, 4 come back unchanged in the goldens' 순번 column, so that
    // column prints the stored key, not a running count. No `FA010HH` row is written, which is why
    // `kSingleGolden` has no remark rows.
    void seedSingleLines() {
        // `ADULT_CNT` 1200 prints as "1,200". `TOT_ADMIT_AMT` 18000000 prints as "18,000,000",
        // which fills its ten-wide column exactly, so "기타" follows with no space. Pay code '009'
        // is neither "001" nor "002".
        exec(db(), QStringLiteral(
                       "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, CHILD_CNT, "
                       "ADMIT_AMT, TOT_ADMIT_AMT, ADMIT_PAY_CODE) VALUES ('4127010001', '한 줄 행사', '4000000001', "
                       "'20270105', '20270106', 1200, 0, 15000, 18000000, '009')"));
        // `SALE_AMT` 1234567 becomes "1,234,567", nine characters plus one pad. `SALE_AMT_TOT`
        // 123456789 becomes "123,456,789", eleven characters, which overflows the column uncut and
        // shifts the empty 예약번호 right.
        exec(db(), QStringLiteral(
                       "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
                       "ROOM_CNT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT) VALUES "
                       "('4127010001', 3, 'Y', '20270105', 2, '1001', '02', 1, 1234567, 0, 123456789)"));
        // `COME_TIME` '1305' prints as "13:05". No green-fee column is inserted, so 그린피 is blank
        // in the golden. `CART_FEE` and `SALE_AMT` are 0 and print "0", so a missing value and a
        // zero differ in the text.
        exec(db(), QStringLiteral(
                       "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, "
                       "COURSE_CODE, ROUND_GUBUN, CHARGE_GUBUN, CART_FEE, SALE_AMT, PERSON_CNT) VALUES "
                       "('4127010001', 7, 'Y', '20270106', '1305', '2001', '001', '018', '001', 0, 0, 3)"));
        // Row fields are `FUNC_CODE`, `KEY_SEQ`, `START_TIME`, `UPJANG_CODE`, `MENU_CODE`,
        // `SALE_AMT` and `PERSON_CNT`. `FUNC_CODE` 1, 2 and 3 end up under 식음료, 부대업장 and 스포츠 in
        // `kSingleGolden`.
        const char *outlets[][7] = {{"1", "1", "1900", "3001", "M001", "70000", "3"},
                                    {"2", "2", "2200", "4001", "K01", "30000", "2"},
                                    {"3", "4", "0900", "5001", "S01", "45000", "2"}};
        // Code "3" gets the next day and a `UNIT_AMT` of 50000; the others get the 05 date and a
        // `UNIT_AMT` equal to `SALE_AMT`. No total column is seeded, yet the golden's 판매금액 equals
        // 판매단가 times 인원: 70,000 × 3 = 210,000 and 45,000 × 2 = 90,000.
        for (const auto &o : outlets)
            exec(db(), QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, "
                                      "START_TIME, UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT) VALUES "
                                      "('4127010001', '%1', %2, 'Y', '%3', '%4', '%5', '%6', %7, %8, %9)")
                           .arg(QLatin1String(o[0]), QLatin1String(o[1]),
                                QLatin1String(o[0][0] == '3' ? "20270106" : "20270105"), QLatin1String(o[2]),
                                QLatin1String(o[3]), QLatin1String(o[4]),
                                QLatin1String(o[0][0] == '3' ? "50000" : o[5]), QLatin1String(o[5]),
                                QLatin1String(o[6])));
        // `TABLE_SET` is free text and appears as stored under TABLE SET. `START_TIME` and
        // `END_TIME` fill the 시작 and 종료 columns.
        exec(db(), QStringLiteral(
                       "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                       "UPJANG_CODE, MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT, TABLE_SET) VALUES "
                       "('4127010001', 1, 'Y', '20270105', '0900', '1200', '6002', 'R01', 12, 300000, 250000, "
                       "'ㄷ자 배치')"));
    }
    // This contract has golf lines only, plus a golf remark. `ADMIT_AMT` and `TOT_ADMIT_AMT` are
    // not inserted, so the admission row leaves 입장단가 and 입장총액 blank. Pay code '002' prints as
    // 단체후불.
    void seedCancelledGolf() {
        exec(db(), QStringLiteral(
                       "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, CHILD_CNT, "
                       "ADMIT_PAY_CODE) VALUES ('4127020001', '골프 취소 행사', '4000000002', '20270201', '20270201', "
                       "10, 2, '002')"));
        // This remark row is what makes "[우천 취소]" appear under the golf caption even though no
        // golf line is listed.
        exec(db(), QStringLiteral("INSERT INTO FA010HH (EVENT_NO, GOLF_REMARKS) VALUES ('4127020001', '우천 취소')"));
        // Both golf lines have `STATUS_CODE` 'N', while every listed line elsewhere is 'Y'. The
        // golden lists neither line but keeps the caption.
        for (int seq : {1, 2})
            exec(db(), QStringLiteral(
                           "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, "
                           "COURSE_CODE, ROUND_GUBUN, CHARGE_GUBUN, SALE_AMT, PERSON_CNT) VALUES "
                           "('4127020001', %1, 'N', '20270201', '0800', '2001', '001', '018', '001', 400000, 4)")
                           .arg(seq));
    }
};

// Any change to padding, section order, separators or which sections appear fails here, because
// each whole text is compared as one string.
TEST_P(Fai012SummaryTest, GoldenTextsOfWholeContracts) {
    EXPECT_EQ(text(kOpenEvent).toStdString(), kOpenGolden);
    EXPECT_EQ(text(kSingleEvent).toStdString(), kSingleGolden);
    EXPECT_EQ(text(kCancelledGolfEvent).toStdString(), kCancelledGolfGolden);
}

TEST_P(Fai012SummaryTest, RowLeadsSeparatorsAndPadding) {
    // The open contract has every kind, so the list is long enough for the fixed indices used
    // below.
    const QStringList lines = buildSummary(db(), kOpenEvent);
    ASSERT_FALSE(lines.isEmpty());
    // Every row is followed by 68 "-".
    ASSERT_EQ(lines.size() % 2, 0);
    // Separators sit at the odd indices: 1, 3, 5 and so on.
    for (int i = 1; i < lines.size(); i += 2)
        EXPECT_EQ(lines[i], QString(68, QLatin1Char('-'))) << i;
    // The caption lead is the title in brackets padded to ten bytes; a line's
    // lead is eleven spaces and its date "MM-DD".
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[객실]    순번      입실일자")));
    // Index 2 is the first room line, directly after the caption at 0 and its separator at 1.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("           1         12-28     ")));
    // An empty remark gives "[]" and ten padded spaces after it.
    EXPECT_TRUE(lines.contains(QStringLiteral("[]") + QString(108, QLatin1Char(' '))));
    // A long name is kept whole and pushes the rest of its line right.
    EXPECT_TRUE(lines.contains(QStringLiteral("           1         12-28     1830      한식당 청풍한정식 코스60,000    "
                                              "50,000    2,000,000 40                  ")));
}

// A number with no `FA010MS` row and an empty number both give an empty list, not bare captions.
TEST_P(Fai012SummaryTest, EventWithoutAContractGivesNoText) {
    EXPECT_TRUE(buildSummary(db(), QStringLiteral("4127129999")).isEmpty());
    EXPECT_TRUE(buildSummary(db(), QString()).isEmpty());
}

// A hotel remark alone gives no room section. The admission section still stands with a single
// line.
TEST_P(Fai012SummaryTest, SectionTextsRowAloneBringsNoSection) {
    // A FA010HH row without lines counts one: no section but the admission.
    exec(db(), QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO) VALUES "
                              "('4127030001', '빈 행사', '4000000001', '20270301', '20270301')"));
    exec(db(), QStringLiteral("INSERT INTO FA010HH (EVENT_NO, HOTEL_REMARKS) VALUES ('4127030001', '객실 미정')"));
    const QStringList lines = buildSummary(db(), QStringLiteral("4127030001"));
    // The four lines are the admission caption, a separator, the line and a separator.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[라엘관]  ")));
    // `DATE_FROM` '20270301' prints as "03-01". Adults, children, unit price and total are unset,
    // so they fill four blank ten-wide columns (40 spaces). The unset pay code prints "기타", padded
    // by 36 more spaces.
    EXPECT_EQ(lines[2], QStringLiteral("           1         03-01     ") + QString(40, QLatin1Char(' ')) +
                            QStringLiteral("기타") + QString(36, QLatin1Char(' ')));
}

// Registers these parameterized tests with the suite macro, which runs them on both engines as the
// file header states.
PILO_DB_TEST_SUITE(Fai012SummaryTest);

} // namespace fai012_summary_test
