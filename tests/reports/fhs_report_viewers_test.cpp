// The performance report tabs and pop-ups: one table of what the user types
// (or the opener hands over), the report the loopback server was asked for
// and the parameter string it received, exactly; empty filters pass "[]",
// a bracket in a value is refused and nothing is asked. Then FHS050's term
// and FHS090's month steps.
#include "app/program_registry.h"
#include "app/report_declaration.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_report_viewers.h"
#include "reports/reports_programs.h"
#include "tests/reports/performance_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace fhs_viewers_test {

using namespace reports;

// Report paths in the main and the second report folder; each expected string begins with one of
// them, then the file name, a space and the parameter string.
const QString M = QStringLiteral("/REPORT/단체관리/");
const QString S = QStringLiteral("/second/REPORT/단체관리/");

// One expected request: the screen or pop-up, what goes into it, and the exact path and parameter
// string; an empty asked means the inputs must be refused with an error box and no request.
struct Row {
    const char *id;                              // program ID of a tab, form ID of a pop-up
    QList<QPair<QString, QString>> inputs;       // field (or pop-up value) and what goes in
    QString asked;                               // path and parameter string; empty: refused
};

// The strings are compared exactly, so their spacing (one space, two spaces or none between
// brackets) is part of each report's expectation. Dates left alone are 20261216 here; FHS012's
// year defaults to 2026, FHS031's start to 20260101 and FHS090's to the first of the month.
QList<Row> table() {
    // m and s put the main or the second folder before a file and append its parameter string
    // after one space.
    const auto m = [](const char *file, const char *rp) { return M + QString::fromUtf8(file) + " " + rp; };
    const auto s = [](const char *file, const char *rp) { return S + QString::fromUtf8(file) + " " + rp; };
    // Several ids have more than one row, such as FHS050 with its default term, term 16 and the
    // unknown term 99, which sends both dates as empty brackets.
    return {
        // The tabs; dates left alone are today.
        {"FHS001", {}, m("마케팅매출현황.mrd", "/rp [20261216][20261216][][]")},
        {"FHS001", {{"_Emp_No", "1010001000"}, {"_Local_Office", "002"}},
         m("마케팅매출현황.mrd", "/rp [20261216][20261216][1010001000][002]")},
        {"FHS010", {{"_Member_No", "4000100100"}, {"_Sale_Date_From", "20261101"}},
         m("단체별매출실적조회.mrd", "/rp [4000100100][20261101][20261216][]")},
        {"FHS011", {{"_Member_No", "003"}}, m("업종별매출실적조회.mrd", "/rp [20261216] [20261216] [003]")},
        {"FHS012", {}, m("업종별년간매출실적조회.mrd", "/rp [2026]")},
        {"FHS012", {{"_year", "2025"}}, m("업종별년간매출실적조회.mrd", "/rp [2025]")},
        {"FHS013", {{"_Emp_No", "1010001000"}, {"_Sale_Date_From", "20261201"}},
         m("일자별연회매출실적조회.mrd", "/rp [1010001000] [20261201] [20261216]")},
        {"FHS016", {{"_MemberNo", "4000100100"}}, m("단체별객실매출실적.mrd", "/rp [20261216] [20261216] [4000100100]")},
        // Eight characters of a staff number name the staff member.
        {"FHS026", {{"_Staff_Gubun", "10100010"}},
         m("마케팅월별매출실적조회.mrd", "/rp [20261216] [20261216] [10100010] [박판촉]")},
        {"FHS026", {}, m("마케팅월별매출실적조회.mrd", "/rp [20261216] [20261216] [] []")},
        {"FHS027", {{"_Staff_Gubun", "2024001"}}, s("영업활동직원매출실적조회.mrd", "/rp [20261216] [20261216] [2024001]")},
        {"FHS030", {{"_Local_Office", "002"}}, m("세그먼트별매출실적조회.mrd", "/rp [20261216] [20261216] []  [002]")},
        {"FHS031", {{"_Emp_No", "1010001000"}, {"_Local_Office", "002"}},
         m("세그먼트별년간매출실적조회.mrd", "/rp [20260101]  [20261216]  [1010001000] [002] [서울영업소] [박판촉]")},
        {"FHS031", {}, m("세그먼트별년간매출실적조회.mrd", "/rp [20260101]  [20261216]  [] [] [] []")},
        {"FHS034", {{"_Event_Gubun", "002"}}, m("세그먼트연회별실적조회.mrd", "/rp [20261216] [20261216] [002]")},
        // FHS050 opens on term 17, whose period is 2026-12-01 to 2027-02-28.
        {"FHS050", {}, m("객실형요일별매출집계.mrd", "/rp [20261201]  [20270228]  []")},
        {"FHS050", {{"_upjang_code", "1002"}, {"_kisu", "16"}},
         m("객실형요일별매출집계.mrd", "/rp [20251201]  [20260228]  [1002]")},
        {"FHS050", {{"_kisu", "99"}}, m("객실형요일별매출집계.mrd", "/rp []  []  []")},
        {"FHS060", {}, m("마케팅영업장월별매출집계.mrd", "/rp [20261216][20261216]")},
        {"FHS070", {{"_Sale_Date_To", "20261220"}}, m("일자별외부발주현황.mrd", "/rp [20261216] [20261220]")},
        {"FHS090", {}, m("단체영업팀월일별매출현황.mrd", "/rp [20261201] [20261216]")},
        // A bracket typed into a filter is refused before the server is asked.
        {"FHS013", {{"_Emp_No", "100] [1"}}, {}},
        {"FHS034", {{"_Event_Gubun", "[x"}}, {}},
        // The pop-ups, with the values their openers hand over.
        {"FHR022", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aKind", "001"}, {"aOffice", ""}},
         m("판촉직원별객실매출실적조회.mrd", "/rp [20261201] [20261216] [001] []")},
        {"FHP023", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aKind", ""}, {"aOffice", "002"}},
         m("판촉직원별매출실적조회.mrd", "/rp [20261201] [20261216] [] [002]")},
        {"FHP024", {{"aYear", "2026"}, {"aKind", "001"}, {"aOffice", "001"}},
         m("판촉직원별년간매출실적조회.mrd", "/rp [2026] [001] [001]")},
        {"FHP025", {{"aStaff", "1010001000"}}, m("판촉직원별연회매출실적조회.mrd", "/rp [1010001000]")},
        {"FHP040", {{"aStaff", ""}, {"aYear", "2026"}, {"aMonth", ""}}, m("매출순위별연회실적조회.mrd", "/rp [] [2026] []")},
        {"FHH040", {{"aEventNo", "4126110701"}}, m("연회별매출세부실적조회.mrd", "/rp [4126110701]")},
        {"FHR014", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", ""}},
         s("연회기간별매출실적조회.mrd", "/rp [20261201] [20261216] []")},
        {"FHR033_1", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", "1010001000"}, {"aOffice", "002"}},
         m("시장구분1매출조회.mrd", "/rp [20261201] [20261216] [1010001000] [002] [] [] [] []")},
        {"FHR033_2", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", ""}, {"aOffice", ""}},
         m("시장구분2매출조회.mrd", "/rp [20261201] [20261216] [] [] [] [] [] []")},
        {"FHR033_3", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", ""}, {"aOffice", "003"}},
         m("행사구분매출조회.mrd", "/rp [20261201] [20261216] [] [003] [] [] [] []")},
        {"FIR010", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStay", "Y"}},
         s("패키지매출집계.mrd", "/rp [20261201] [20261216] [Y]")},
        {"FIR011", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStay", ""}, {"aPackage", "5300000001"}},
         s("패키지별매출세부집계.mrd", "/rp [20261201] [20261216] [] [5300000001]")},
        {"FIP010", {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStay", "N"}},
         m("객실패키지매출집계.mrd", "/rp [20261201] [20261216] [N]")},
        {"FHH040", {{"aEventNo", "4126[110701"}}, {}},
    };
}

// Runs one table row through the program registry or the pop-up factory and hands back the report
// viewer that the assertions inspect.
class PerformanceViewers : public performance_test::PerformanceTest {
protected:
    // Opens the row's screen as the user would, puts the inputs in and
    // presses Search (a pop-up: shows it); the viewer.
    platform::ReportViewer *run(const Row &row) {
        const QString id = QString::fromLatin1(row.id);
        // A non-null pop-up takes its values before it is shown, since showing it is what asks for
        // the report; no search button is pressed.
        if (PerformancePopup *popup = NewPerformancePopup(id)) {
            for (const auto &[key, value] : row.inputs)
                popup->setReportValue(key, value);
            show(popup);
            return popup->Rdviewer401;
        }
        // Otherwise the screen comes from a registry filled anew for this row, created without a
        // parent.
        app::ProgramRegistry registry;
        registerPrograms(registry);
        QWidget *screen = registry.create(id, nullptr);
        // An id the registry cannot create fails the row and returns null, which stops the
        // caller's ASSERT_NE.
        EXPECT_NE(screen, nullptr) << row.id;
        if (!screen)
            return nullptr;
        show(screen);
        app::DeclaredReport *report = nullptr;
        QPushButton *search = nullptr;
        platform::ReportViewer *viewer = nullptr;
        // Two screen kinds are known: tabs with bbtSearch and plain screens with bbSearch; any
        // other kind leaves the report null and fails the row.
        if (auto *tab = qobject_cast<app::TfrmZZS040 *>(screen)) {
            report = tab->declaredReport();
            search = tab->bbtSearch;
            viewer = tab->Rdviewer401;
        } else if (auto *plain = qobject_cast<app::TfrmFZS020 *>(screen)) {
            report = plain->declaredReport();
            search = plain->bbSearch;
            viewer = plain->Rdviewer401;
        }
        EXPECT_NE(report, nullptr);
        if (!report)
            return nullptr;
        // Each input goes into the edit that the declared report lists under that key; an unknown
        // key fails, but the other inputs are still typed.
        for (const auto &[key, value] : row.inputs) {
            QLineEdit *edit = report->fields().edit(key);
            EXPECT_NE(edit, nullptr) << key.toStdString();
            if (edit)
                typeInto(edit, value);
        }
        // search is set whenever report is, since both come from the same branch.
        QTest::mouseClick(search, Qt::LeftButton);
        return viewer;
    }
};

// Besides checking each row, collects the ids it visited so that the end can require a row for
// every known tab and pop-up.
TEST_P(PerformanceViewers, EachTabAndPopupAsksForItsReportWithItsExactString) {
    QStringList covered;
    for (const Row &row : table()) {
        SCOPED_TRACE(std::string(row.id) + " " + row.asked.toStdString());
        covered << QString::fromLatin1(row.id);
        // Requests and boxes from the previous row are dropped so that each row is judged on its
        // own.
        server.clearRequests();
        prompts.clear();
        platform::ReportViewer *viewer = run(row);
        ASSERT_NE(viewer, nullptr);
        // A refused row must send nothing and raise exactly one box, of kind Error.
        if (row.asked.isEmpty()) {
            EXPECT_TRUE(nothingAsked());
            ASSERT_EQ(prompts.prompts().size(), 1u);
            EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
            continue;
        }
        EXPECT_EQ(asked(), row.asked);
        EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
        // Each shown report is expected with auto adjust 0 and zoom 90.
        EXPECT_EQ(viewer->AutoAdjust(), 0);
        EXPECT_EQ(viewer->ZoomRatio(), 90);
    }
    // A tab or pop-up in the program lists without a table row fails here.
    for (const QString &id : PerformanceTabIds() + PerformancePopupIds())
        EXPECT_TRUE(covered.contains(id)) << id.toStdString() << " has no row";
}

TEST_P(PerformanceViewers, TheStaffPopupCarriesItsCaptionAndTheOthersTheirFormName) {
    // FHR022 has its own English caption; FHP024 shows its form name.
    auto *popup = show(NewPerformancePopup(QStringLiteral("FHR022")));
    EXPECT_EQ(popup->windowTitle(), "Indivisual Sales Daily Report");
    popup = show(NewPerformancePopup(QStringLiteral("FHP024")));
    EXPECT_EQ(popup->windowTitle(), "frmFHP024");
}

PILO_DB_TEST_SUITE(PerformanceViewers);

} // namespace fhs_viewers_test

namespace fhs_viewers_test {

using reports::TfrmFHS050;
using reports::TfrmFHS090;

class MonthAndTerm : public performance_test::PerformanceTest {};

TEST_P(MonthAndTerm, TheMonthStepsSetThePeriodFromTheDatabaseAndNeverPassToday) {
    auto *s = show<TfrmFHS090>();
    // Month, start and end as displayed, joined by spaces, so that each case compares all three at
    // once.
    const auto state = [&] { return s->medMonth->value() + " " + s->field(reports::filters::kFrom)->displayText() + " " +
                                    s->field(reports::filters::kTo)->displayText(); };
    EXPECT_EQ(state(), "202612 2026-12-01 2026-12-16") << "this month ends today";
    // The cases run in order on one form, each starting from the state the previous one left:
    // 202612 back to 202611, forward to 202612, which ends on the 16th, forward again refused,
    // then typed months stepped across year ends and into February 2024 with its 29 days.
    const struct {
        const char *month;   // typed first; nullptr keeps the field
        bool forward;
        const char *after;
        const char *box;     // the error box, or ""
    } cases[] = {
        {nullptr, false, "202611 2026-11-01 2026-11-30", ""},
        {nullptr, true, "202612 2026-12-01 2026-12-16", ""},
        {nullptr, true, "202612 2026-12-01 2026-12-16", "현재일자보다 년월입니다. 확인하시기 바랍니다."},
        {"202401", false, "202312 2023-12-01 2023-12-31", ""},
        {"202412", true, "202501 2025-01-01 2025-01-31", ""},
        {"202403", false, "202402 2024-02-01 2024-02-29", ""},
        {"2024", false, "2024 2024-02-01 2024-02-29", "일자가 잘못되었습니다."},
        {"2024", true, "2024 2024-02-01 2024-02-29", "일자가 잘못되었습니다."},
        {"", false, "202611 2026-11-01 2026-11-30", ""},
    };
    // A typed 2024 is not a month: the box is raised, the field keeps what was typed and the
    // period keeps 2024-02 from the case before; an empty field then steps back to 202611 without
    // a box.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.month ? c.month : "-") + (c.forward ? " +" : " -"));
        // Only the box of this step is counted.
        prompts.clear();
        // A nullptr month keeps whatever the field holds from the previous case.
        if (c.month)
            typeInto(s->medMonth, QString::fromLatin1(c.month));
        QTest::mouseClick(c.forward ? s->btnPlus : s->btnMinus, Qt::LeftButton);
        EXPECT_EQ(state(), QString::fromLatin1(c.after));
        // A non-empty box text requires exactly one Error box with that text; otherwise no box at
        // all may appear.
        if (*c.box) {
            ASSERT_EQ(prompts.prompts().size(), 1u);
            EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
            EXPECT_EQ(prompts.lastText(), QString::fromUtf8(c.box));
        } else {
            EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
        }
    }
    // Stepping only changes the fields; no report request is sent during the whole sequence.
    EXPECT_TRUE(nothingAsked()) << "a step opens no report";
}

TEST_P(MonthAndTerm, TheTermFillsThePeriodAndAnUnknownTermEmptiesIt) {
    auto *s = show<TfrmFHS050>();
    QLineEdit *term = s->field(reports::filters::kTerm);
    // The form opens on term 17; the label joins the term's start and end, 20261201 and 20270228,
    // with no separator.
    EXPECT_EQ(term->text(), "17");
    EXPECT_EQ(s->lbl_kisu_period->text(), "2026120120270228");
    EXPECT_EQ(s->field(reports::filters::kFrom)->displayText(), "2026-12-01");
    EXPECT_EQ(s->field(reports::filters::kTo)->displayText(), "2027-02-28");
    // Term 16 moves the period one year back, to 2025-12-01 through 2026-02-28.
    typeInto(term, "16");
    EXPECT_EQ(s->field(reports::filters::kFrom)->displayText(), "2025-12-01");
    EXPECT_EQ(s->field(reports::filters::kTo)->displayText(), "2026-02-28");
    // Term 99 is unknown: the label and both raw mask values become empty, matching the table's
    // row for it, which sends empty brackets.
    typeInto(term, "99");
    EXPECT_EQ(s->lbl_kisu_period->text(), "");
    EXPECT_EQ(qobject_cast<platform::TwMaskEdit *>(s->field(reports::filters::kFrom))->value(), "");
    EXPECT_EQ(qobject_cast<platform::TwMaskEdit *>(s->field(reports::filters::kTo))->value(), "");
    // The hotel's name follows its code.
    typeInto(s->field(reports::filters::kHotel), "1002");
    EXPECT_EQ(s->declaredReport()->fields().nameLabel(QLatin1String(reports::filters::kHotel))->text(), "콘도 동관");
}

PILO_DB_TEST_SUITE(MonthAndTerm);

} // namespace fhs_viewers_test
