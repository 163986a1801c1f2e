// The line-kind table against what the contract's documents name for each
// kind: the tables and codes of the contract record, the grids' captions of
// the line editor, the save's required cells and procedure parameters, the
// history pages' captions.
#include "app/contract_total.h"
#include "app/line_kind.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace app;

namespace line_kind_test {

// Collects the captions in column order, decoded from UTF-8, so a whole grid compares against one
// QStringList.
QStringList titles(const LineKindSpec &s) {
    QStringList t;
    for (const LineColumnSpec &c : s.columns)
        t << QString::fromUtf8(c.title);
    return t;
}

// One row of expected values per kind. Rows must follow the order of lineKinds(), which the test
// checks for each index.
struct Expected {
    LineKind kind;
    const char *table, *history, *funcCode, *procedure, *page, *historyPage, *section;
    int remarkLength;
    AmountRule rule;
    QStringList captions;   // the line grid, column by column
    // For example, 12 for Rooms means the save requires the first twelve cells.
    int required;           // the first cells the save requires
};

// Shared by the three outlet kinds, which also share table FA013MS and differ only in funcCode
// "1", "2" and "3".
const QStringList kOutletCaptions = {"Seq",    "사용",     "사용일자", "시간",   "영업장코드", "영업장",
                                     "메뉴코드", "메뉴명",   "정상단가", "판매단가", "인원수",    "판매금액",
                                     "비고",   "업장확인", "확인자",   "REVISE"};

// A function-local static, so it is built once on first use and every test reads the same list.
const QList<Expected> &expected() {
    static const QList<Expected> all = {
        {LineKind::Rooms, "FA011MS", "FA011MH", "", "PR_FA011MS_01", "객   실", "  객실", "HOTEL", 200,
         AmountRule::StoredTotal,
         {"Seq", "사용", "입실일자", "박수", "호텔구분코드", "호텔구분", "객실타입코드", "객실타입", "구분", "객실수",
          "정상단가", "판매(주중)", "판매(주말)", "판매금액", "예약번호", "비고", "업장확인", "확인자", "REVISE",
          "포인트"},
         12},
        {LineKind::Golf, "FA014MS", "FA014MH", "", "PR_FA014MS_01", "골프장", "골프장", "GOLF", 200,
         AmountRule::StoredAmount,
         {"Seq", "사용", "내장일자", "티업시간", "할인구분", "코스코드", "코스", "RoundCode", "Round", "요금코드",
          "요금구분", "인원", "그린피", "카트료", "판매금액", "예약번호", "비고", "업장확인", "확인자", "REVISE"},
         12},
        {LineKind::FoodBeverage, "FA013MS", "FA013MH", "1", "PR_FA013MS_01", "식음업장", "식음료", "FB", 300,
         AmountRule::PerPerson, kOutletCaptions, 11},
        {LineKind::Ancillary, "FA013MS", "FA013MH", "2", "PR_FA013MS_01", "부대업장", "부대업장", "ADDUPJANG", 200,
         AmountRule::PerPerson, kOutletCaptions, 11},
        {LineKind::Sports, "FA013MS", "FA013MH", "3", "PR_FA013MS_01", "스포츠", "스포츠", "SPORTS", 200,
         AmountRule::PerPerson, kOutletCaptions, 11},
        {LineKind::Seminar, "FA012MS", "FA012MH", "", "PR_FA012MS_01", "세미나", "  판촉", "MARKETING", 300,
         AmountRule::StoredAmount,
         {"Seq", "사용", "사용일자", "시작", "종료", "영업장코드", "영업장", "메뉴코드", "메뉴명", "정상금액",
          "판매금액", "TableSet", "인원수", "비고", "업장확인", "확인자", "REVISE", "포인트"},
         13},
    };
    return all;
}

TEST(LineKindTable, EachKindNamesItsTablesCodesCaptionsAndGrid) {
    // ASSERT rather than EXPECT, so a size mismatch stops before the loop indexes past the end of
    // either list.
    ASSERT_EQ(expected().size(), kLineKindCount);
    for (int i = 0; i < kLineKindCount; ++i) {
        const Expected &e = expected()[i];
        // Labels each failure with the kind's page caption, so a failure shows which kind it
        // belongs to.
        SCOPED_TRACE(e.page);
        EXPECT_EQ(lineKinds()[i], e.kind) << "the contract's order";
        const LineKindSpec &s = lineKindSpec(e.kind);
        EXPECT_EQ(s.kind, e.kind);
        EXPECT_STREQ(s.table, e.table);
        EXPECT_STREQ(s.historyTable, e.history);
        EXPECT_STREQ(s.funcCode, e.funcCode);
        EXPECT_STREQ(s.procedure, e.procedure);
        EXPECT_STREQ(s.pageCaption, e.page);
        EXPECT_STREQ(s.historyCaption, e.historyPage);
        EXPECT_STREQ(s.section, e.section);
        EXPECT_EQ(s.sectionRemarkLength, e.remarkLength);
        EXPECT_EQ(s.amountRule, e.rule);
        EXPECT_EQ(titles(s), e.captions);
        EXPECT_EQ(s.requiredCells, e.required);
        // Fixed cells of every grid.
        EXPECT_EQ(QString::fromUtf8(s.columns.value(s.amountCell).title), QStringLiteral("판매금액"));
        // QList::value returns a default-constructed column for an out-of-range index, so a bad
        // cell index fails these checks instead of crashing.
        EXPECT_TRUE(s.columns.value(s.amountCell).amount);
        EXPECT_EQ(QString::fromUtf8(s.columns.value(s.confirmCell).title), QStringLiteral("업장확인"));
        // The confirmer column must sit directly after the confirm cell.
        EXPECT_EQ(QString::fromUtf8(s.columns.value(s.confirmCell + 1).title), QStringLiteral("확인자"));
        EXPECT_EQ(QString::fromUtf8(s.columns.value(s.reviseCell).title), QStringLiteral("REVISE"));
        EXPECT_TRUE(s.columns.value(s.reviseCell).hidden);
        EXPECT_EQ(s.columns.value(0).type, CellType::Seq);
        EXPECT_EQ(s.columns.value(1).type, CellType::Use);
        // Only the one amount column sums in the footer.
        int sums = 0;
        for (const LineColumnSpec &c : s.columns)
            sums += c.amount ? 1 : 0;
        EXPECT_EQ(sums, 1);
        // The stored amount column the rule reads is one the grid shows
        // (the outlet kinds' grid shows the product beside it).
        EXPECT_GE(s.columnOf(s.amountColumn), 0) << s.amountColumn;
        // The contract total reads the same table.
        EXPECT_EQ(contract::tableOf(e.kind), QString::fromLatin1(e.table));
        EXPECT_EQ(contract::funcCodeOf(e.kind), QString::fromLatin1(e.funcCode));
    }
}

// The save's parameters of each kind, each with the column caption its value
// comes from (empty: not a cell), as the save's procedure table lists them.
struct ParamSourceCase {
    LineKind kind;
    QList<QPair<QString, QString>> params;
};

// FoodBeverage and Ancillary have no case here. They are checked below through their parameter
// count, which must equal Sports'.
TEST(LineKindTable, EachLineProcedureParameterReadsTheNamedCell) {
    using Q = QPair<QString, QString>;
    const QList<ParamSourceCase> cases = {
        {LineKind::Rooms,
         {Q("ACHECKIN_DATE", "입실일자"), Q("ANIGHTS", "박수"), Q("AHOTEL_CODE", "호텔구분코드"),
          Q("AROOM_TYPE", "객실타입코드"), Q("AMENU_GUEST_TYPE", "구분"), Q("AROOM_CNT", "객실수"),
          Q("AUNIT_AMT", "정상단가"), Q("ASALE_AMT", "판매(주중)"), Q("ASALE_AMT_WEEKEND", "판매(주말)"),
          Q("ASALE_AMT_TOT", "판매금액"), Q("ARSV_NO", "예약번호"), Q("AREMARKS", "비고"), Q("APOINT_CHK", "포인트"),
          Q("ACONFIRM_DATE", "")}},
        {LineKind::Golf,
         {Q("ACOME_DATE", "내장일자"), Q("ACOME_TIME", "티업시간"), Q("AUPJANG_CODE", ""), Q("ACOURSE_CODE", "코스코드"),
          Q("AROUND_GUBUN", "RoundCode"), Q("ACHARGE_GUBUN", "요금코드"), Q("ARATE_GUBUN", ""),
          Q("AGREEN_FEE", "그린피"), Q("ACART_FEE", "카트료"), Q("AUNIT_AMT", ""), Q("ASALE_AMT", "판매금액"),
          Q("APERSON_CNT", "인원"), Q("ARSV_NO", "예약번호"), Q("AREMARKS", "비고")}},
        {LineKind::Sports,
         {Q("ASTART_DATE", "사용일자"), Q("ASTART_TIME", "시간"), Q("AFUNC_CODE", ""), Q("AUPJANG_CODE", "영업장코드"),
          Q("AMENU_CODE", "메뉴코드"), Q("AUNIT_AMT", "정상단가"), Q("ASALE_AMT", "판매단가"),
          Q("APERSON_CNT", "인원수"), Q("APLAN_AMT", ""), Q("AREMARKS", "비고")}},
        {LineKind::Seminar,
         {Q("AEVENT_NAME", ""), Q("ASTART_DATE", "사용일자"), Q("ASTART_TIME", "시작"), Q("AEND_TIME", "종료"),
          Q("AUPJANG_CODE", "영업장코드"), Q("AMENU_CODE", "메뉴코드"), Q("APERSON_CNT", "인원수"),
          Q("AUNIT_AMT", "정상금액"), Q("ASALE_AMT", "판매금액"), Q("AYAEYAK_STATUS", ""), Q("ATABLE_SET", "TableSet"),
          Q("AREMARKS", "비고"), Q("APOINT_CHK", "포인트"), Q("ACONFIRM_DATE", "")}},
    };
    for (const ParamSourceCase &c : cases) {
        const LineKindSpec &s = lineKindSpec(c.kind);
        SCOPED_TRACE(s.pageCaption);
        QList<Q> actual;
        // A negative cell means the value does not come from a cell, recorded as an empty caption;
        // Golf's AUPJANG_CODE is one, fixed to "2001".
        for (const LineParamSpec &p : s.params)
            actual << Q(QString::fromLatin1(p.name),
                        p.cell >= 0 ? QString::fromUtf8(s.columns.value(p.cell).title) : QString());
        EXPECT_EQ(actual, c.params);
    }
    // The fixed values and the outlet kinds' parameters.
    auto fixedOf = [](LineKind kind, const char *name) {
        for (const LineParamSpec &p : lineKindSpec(kind).params)
            if (qstrcmp(p.name, name) == 0)
                return p.source == ParamSource::Fixed ? QString::fromLatin1(p.fixed) : QStringLiteral("(not fixed)");
        return QStringLiteral("(absent)");
    };
    EXPECT_EQ(fixedOf(LineKind::Golf, "AUPJANG_CODE"), QStringLiteral("2001"));
    EXPECT_EQ(fixedOf(LineKind::Golf, "ARATE_GUBUN"), QStringLiteral("00"));
    EXPECT_EQ(fixedOf(LineKind::Golf, "AUNIT_AMT"), QStringLiteral("0"));
    EXPECT_EQ(fixedOf(LineKind::Seminar, "AYAEYAK_STATUS"), QStringLiteral("Y"));
    for (LineKind k : {LineKind::FoodBeverage, LineKind::Ancillary, LineKind::Sports}) {
        EXPECT_EQ(fixedOf(k, "APLAN_AMT"), QStringLiteral("0"));
        // The outlet kinds share one procedure, so each must declare as many parameters as Sports.
        EXPECT_EQ(lineKindSpec(k).params.size(), lineKindSpec(LineKind::Sports).params.size());
    }
}

TEST(LineKindTable, ControlNamesAreDistinct) {
    // The set drops duplicates, so its size equals kLineKindCount only when every control name is
    // different.
    QSet<QString> names;
    for (LineKind k : lineKinds())
        names.insert(QString::fromLatin1(lineKindSpec(k).controlName));
    EXPECT_EQ(names.size(), kLineKindCount);
    EXPECT_EQ(QString::fromLatin1(lineKindSpec(LineKind::Rooms).controlName), QStringLiteral("Hotel"));
    EXPECT_EQ(QString::fromLatin1(lineKindSpec(LineKind::Seminar).controlName), QStringLiteral("Marketing"));
}

// The price field and the fields a contract copy empties, by the captions of
// the kind's grid (a name the kind's columns do not hold reads "(none)").
TEST(LineKindTable, PriceFieldAndCopyClearedFieldsNameTheKindsColumns) {
    // A null column name or a name columnOf cannot find both read "(none)". at() runs only when
    // the index is known to be valid.
    auto caption = [](const LineKindSpec &s, const char *column) {
        const int i = column ? s.columnOf(column) : -1;
        return i < 0 ? QStringLiteral("(none)") : QString::fromUtf8(s.columns.at(i).title);
    };
    const struct {
        LineKind kind;
        QString price;
        // Only Sports fetches the price on every exit from its cell.
        bool everyExit;
        QStringList cleared;
    } cases[] = {
        {LineKind::Rooms, QStringLiteral("객실타입코드"), false, {QStringLiteral("예약번호"), QStringLiteral("비고")}},
        {LineKind::Golf, QStringLiteral("(none)"), false, {QStringLiteral("예약번호"), QStringLiteral("비고")}},
        {LineKind::FoodBeverage, QStringLiteral("메뉴코드"), false, {}},
        {LineKind::Ancillary, QStringLiteral("메뉴코드"), false, {}},
        {LineKind::Sports, QStringLiteral("정상단가"), true, {}},
        {LineKind::Seminar, QStringLiteral("메뉴코드"), false, {}},
    };
    for (const auto &c : cases) {
        const LineKindSpec &s = lineKindSpec(c.kind);
        SCOPED_TRACE(s.pageCaption);
        // Golf has no price column, so its expected caption is "(none)".
        EXPECT_EQ(caption(s, s.priceFetchColumn), c.price);
        EXPECT_EQ(s.priceFetchedEveryExit, c.everyExit);
        QStringList cleared;
        // Rooms and Golf clear the reservation number and remarks; the other kinds list nothing.
        for (const char *column : s.copyClearedColumns)
            cleared << caption(s, column);
        EXPECT_EQ(cleared, c.cleared);
    }
}

// The code fields of each kind's edit panel as the line editor's look-up
// table names them (code and name captions, the list, its parameter, the
// look-up's title), the hidden remark field, the line date and the section
// note's caption in a refusal.
TEST(LineKindTable, EachKindNamesItsCodesRemarkDateAndSectionNote) {
    // Same lookup as in the test above: an absent or null column reads "(none)".
    auto caption = [](const LineKindSpec &s, const char *column) {
        const int i = column ? s.columnOf(column) : -1;
        return i < 0 ? QStringLiteral("(none)") : QString::fromUtf8(s.columns.at(i).title);
    };
    struct Code {
        QString code, name;
        CodeList list;
        QString listParam, paramCode, title;
        OwnList own;
        QString button;   // empty: the shape's own name
    };
    const struct {
        LineKind kind;
        QList<Code> codes;
        QString remarks, date, sectionNote;
    } cases[] = {
        {LineKind::Rooms,
         {{"호텔구분코드", "호텔구분", CodeList::Hotels, "10", "(none)", "호텔구분", OwnList::None, ""},
          {"객실타입코드", "객실타입", CodeList::RoomTypes, "", "호텔구분코드", "객실타입", OwnList::None, ""}},
         "edt_Hotel_Remarks", "입실일자", "객실 비고"},
        {LineKind::Golf,
         {{"코스코드", "코스", CodeList::CommonCodes, "C0101", "(none)", "코스구분", OwnList::None, ""},
          {"RoundCode", "Round", CodeList::CommonCodes, "H0002", "(none)", "라운드구분", OwnList::None, ""},
          {"요금코드", "요금구분", CodeList::CommonCodes, "B0003", "(none)", "요금구분", OwnList::None, ""}},
         "wEdit11", "내장일자", "골프장 비고"},
        {LineKind::FoodBeverage,
         {{"영업장코드", "영업장", CodeList::Outlets, "30", "(none)", "영업장", OwnList::DirectFoodOutlets, ""},
          {"메뉴코드", "메뉴명", CodeList::Menus, "", "영업장코드", "메뉴", OwnList::None, ""}},
         "wEdit16", "사용일자", "식음업장 비고"},
        {LineKind::Ancillary,
         {{"영업장코드", "영업장", CodeList::Outlets, "40", "(none)", "영업장", OwnList::AncillaryOutlets, ""},
          {"메뉴코드", "메뉴명", CodeList::Menus, "", "영업장코드", "메뉴", OwnList::None, ""}},
         "wEdit21", "사용일자", "부대업장 비고"},
        {LineKind::Sports,
         {{"영업장코드", "영업장", CodeList::Outlets, "50", "(none)", "영업장", OwnList::None, "bbt_Sprots_Upjang"},
          {"메뉴코드", "메뉴명", CodeList::Menus, "", "영업장코드", "메뉴", OwnList::ListedMenus, ""}},
         "wEdit26", "사용일자", "스포츠 비고"},
        {LineKind::Seminar,
         {{"영업장코드", "영업장", CodeList::Outlets, "60", "(none)", "영업장", OwnList::None, ""},
          {"메뉴코드", "메뉴명", CodeList::Menus, "", "영업장코드", "메뉴", OwnList::None, ""}},
         "wEdit31", "사용일자", "세미나 비고"},
    };
    // Gathers each kind's remark control name, so the check after the loop can prove that no two
    // kinds share one.
    QSet<QString> remarks;
    for (const auto &c : cases) {
        const LineKindSpec &s = lineKindSpec(c.kind);
        SCOPED_TRACE(s.pageCaption);
        // ASSERT so that the index loop never reads past the end of c.codes.
        ASSERT_EQ(s.codes.size(), c.codes.size());
        for (qsizetype i = 0; i < s.codes.size(); ++i) {
            const LineCodeSpec &got = s.codes[i];
            const Code &want = c.codes[i];
            SCOPED_TRACE(want.code.toStdString());
            EXPECT_EQ(caption(s, got.column), want.code);
            EXPECT_EQ(caption(s, got.nameColumn), want.name);
            // The code is kept hidden, its name shown beside it.
            EXPECT_TRUE(s.columns.value(s.columnOf(got.column)).hidden);
            EXPECT_FALSE(s.columns.value(s.columnOf(got.nameColumn)).hidden);
            EXPECT_EQ(got.list, want.list);
            EXPECT_EQ(QString::fromLatin1(got.listParam), want.listParam);
            // Empty in the expected data becomes "(none)", meaning the list takes no parameter
            // from another cell.
            EXPECT_EQ(caption(s, got.paramColumn), want.paramCode);
            // A list that depends on another code depends on a code of the same panel.
            if (got.paramColumn) {
                // codeOf returns null for a column outside the kind's code specs, so this fails if
                // the parameter points anywhere else.
                EXPECT_NE(s.codeOf(got.paramColumn), nullptr);
            }
            EXPECT_EQ(QString::fromUtf8(got.title), want.title);
            EXPECT_EQ(got.ownList, want.own);
            // A null button becomes an empty string, matching the empty expected value.
            EXPECT_EQ(QString::fromLatin1(got.button ? got.button : ""), want.button);
            // codeOf must map both the code column and its name column to the same spec object,
            // compared by address.
            EXPECT_EQ(s.codeOf(got.column), &got);
            EXPECT_EQ(s.codeOf(got.nameColumn), &got);
        }
        EXPECT_EQ(QString::fromLatin1(s.remarksControl), c.remarks);
        remarks.insert(QString::fromLatin1(s.remarksControl));
        // Each kind has a REMARKS column captioned 비고.
        EXPECT_EQ(caption(s, "REMARKS"), QStringLiteral("비고"));
        // The line date is the kind's first date, the first cell after 사용.
        EXPECT_EQ(s.firstColumnOf(CellType::Date), 2);
        // Index 2 holds a different caption per kind; for example, Golf's is 내장일자.
        EXPECT_EQ(QString::fromUtf8(s.columns.value(s.firstColumnOf(CellType::Date)).title), c.date);
        EXPECT_EQ(s.sectionRemarksCaption(), c.sectionNote);
        // KEY_SEQ is not a code column, so the lookup must find no spec.
        EXPECT_EQ(s.codeOf("KEY_SEQ"), nullptr);
    }
    EXPECT_EQ(remarks.size(), kLineKindCount) << "every kind's remark field has a name of its own";
}

} // namespace line_kind_test
