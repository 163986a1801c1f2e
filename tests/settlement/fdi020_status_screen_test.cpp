// The sales and settlement status screen driven as a user would, on both
// engines: the list, its footer and the details against hand-worked values,
// the date and event bounds, the printed report read back, the Excel
// export, and the hand-over to an open settlement screen.
#include "app/common_routines.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdi020_status_screen.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/inquiry_screen_test.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/pdf_tools.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

namespace fdi020_status_test {

using namespace inquiry_fixture;
using settlement::TfrmFDI020;
using test_support::PromptRecorder;

// Writes every preview into a PDF.
class PdfPreview : public platform::print::PrintService {
public:
    // Each preview renders the report to the PDF at m_path and is counted; print only counts, and
    // writes nothing.
    explicit PdfPreview(QString path) : m_path(std::move(path)) {}
    void preview(platform::print::Report &report, QWidget *) override {
        ++previews;
        report.printToPdf(m_path);
    }
    void print(platform::print::Report &) override { ++prints; }
    int previews = 0, prints = 0;

private:
    QString m_path;
};

// open() shows a screen owned by m_screen, so it is freed with the fixture. search() and the grid
// readers give the test rows as joined text.
class Fdi020Status : public inquiry_screen_test::InquiryScreenTest {
protected:
    TfrmFDI020 *open() { return showOwn(m_screen); }
    // Types the bounds into the fields and presses Enter in the last date.
    void search(TfrmFDI020 *s, const QString &from, const QString &to, const QString &eventFrom = QString(),
                const QString &eventTo = QString()) {
        // The To date gets focus before its value and the Return, so the Enter goes to the last
        // date field, as the search expects.
        s->msk_Date_From.edit->setValue(from);
        s->edt_Event_No_From.edit->setText(eventFrom);
        s->edt_Event_No_To.edit->setText(eventTo);
        s->msk_Date_To.edit->setFocus();
        s->msk_Date_To.edit->setValue(to);
        QTest::keyClick(s->msk_Date_To.edit, Qt::Key_Return);
        settle();
    }
    // The main grid as "event|sale|direct|deferred|settled|remain|deposit".
    static QStringList list(TfrmFDI020 *s) {
        QStringList out;
        platform::Grid *g = s->rgr_Mkam_Info;
        // Columns 0 and 5 to 10. In "4125030001|600000|100000|500000|300000|200000|100000", sale
        // 600,000 = direct 100,000 + deferred 500,000, and remain 200,000 = deferred 500,000 −
        // settled 300,000.
        for (int r = 0; r < g->rowCount(); ++r)
            out << QStringList{g->cell(r, 0), g->cell(r, 5), g->cell(r, 6), g->cell(r, 7), g->cell(r, 8),
                               g->cell(r, 9), g->cell(r, 10)}
                       .join(QLatin1Char('|'));
        return out;
    }
    static QStringList gridRows(platform::Grid *g) {
        QStringList out;
        // Every cell of each row joined by '|', so a whole grid compares as one list.
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->rowCells(r).join(QLatin1Char('|'));
        return out;
    }
    std::unique_ptr<TfrmFDI020> m_screen;
};

TEST_P(Fdi020Status, ListsFooterAndBoundsAgainstHandWorkedValues) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // A travel agency's event whose only receipts count for groups alone
    // (paid at an outlet, charged to it, and its sale): never listed.
    contract(db(), QStringLiteral("4125030006"), QStringLiteral("바다 가을여행"), QStringLiteral("4200100300"),
             QStringLiteral("1010001000"), QStringLiteral("20250315"), QStringLiteral("20250315"),
             QStringLiteral("20250301"));
    // One 30,000 sale and two payments of 20,000 and 10,000 under pay codes 110 and 150; no case
    // lists this event.
    sale(db(), "20250315", "3002", 6, 1, QStringLiteral("4125030006"), QStringLiteral("4200100300"), "30020001", 1,
         30000, 30000);
    pay(db(), "20250315", "3002", 6, "110", 1, QStringLiteral("4125030006"), QStringLiteral("4200100300"), 20000);
    pay(db(), "20250315", "3002", 6, "150", 1, QStringLiteral("4125030006"), QStringLiteral("4200100300"), 10000);
    TfrmFDI020 *s = open();
    // The From date starts at today.
    EXPECT_EQ(s->msk_Date_From.edit->value(), app::TodayYmd());
    EXPECT_FALSE(s->bbtSave->isVisible()) << "마감(F2) is not shown";
    struct Case {
        const char *name, *from, *to, *eventFrom, *eventTo;
        QStringList expected;
    };
    // In "the month", 4125030003 has nothing deferred but 20,000 settled, so its remain is 0 −
    // 20,000 = −20,000.
    const QList<Case> cases = {
        {"the month", "20250301", "20250331", "", "",
         {"4125020004|0|0|0|0|0|200000", "4125030001|600000|100000|500000|300000|200000|100000",
          "4125030002|100000|0|100000|100000|0|100000", "4125030003|0|0|0|20000|-20000|0",
          "4125030005|80000|0|80000|0|80000|0"}},
        // One day: every event that ever took a deposit is there, with what it lacks as 0.
        {"one day", "20250310", "20250310", "", "",
         {"4125020004|0|0|0|0|0|200000", "4125030001|600000|100000|500000|0|500000|100000",
          "4125030002|0|0|0|0|0|100000", "4125030003|0|0|0|20000|-20000|0"}},
        {"typed event bounds", "20250301", "20250331", "4125030002", "4125030003",
         {"4125030002|100000|0|100000|100000|0|100000", "4125030003|0|0|0|20000|-20000|0"}},
        {"open dates", "", "", "4125030001", "4125030001",
         {"4125030001|600000|100000|500000|300000|200000|100000"}},
        // Another year: the deposits still list their events, with nothing else.
        {"another year", "20240101", "20240131", "4125030001", "4125030003",
         {"4125030001|0|0|0|0|0|100000", "4125030002|0|0|0|0|0|100000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // F8 before each case empties the list and returns to search mode.
        QTest::keyClick(s, Qt::Key_F8);
        search(s, QString::fromLatin1(c.from), QString::fromLatin1(c.to), QString::fromLatin1(c.eventFrom),
               QString::fromLatin1(c.eventTo));
        EXPECT_FALSE(s->isSearchMode());
        EXPECT_EQ(list(s), c.expected);
    }
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();

    // The month again: the footer counts the rows and sums sales and receipts.
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_EQ(s->rgr_Mkam_Info->rowCount(), 0);
    search(s, "20250301", "20250331");
    EXPECT_EQ(s->rgr_Mkam_Info->footerTitle(), "    건수 :");
    // Footer columns 5, 6 and 7 sum the month rows: sales 600,000 + 100,000 + 80,000 = 780,000;
    // direct 100,000; deferred 500,000 + 100,000 + 80,000 = 680,000.
    EXPECT_EQ(s->rgr_Mkam_Info->footerText(0), "5");
    EXPECT_EQ(s->rgr_Mkam_Info->footerText(5), "780000");
    EXPECT_EQ(s->rgr_Mkam_Info->footerText(6), "100000");
    EXPECT_EQ(s->rgr_Mkam_Info->footerText(7), "680000");
    EXPECT_EQ(s->rgr_Mkam_Info->cell(1, 1), "한빛 창립행사");
    EXPECT_EQ(s->rgr_Mkam_Info->cell(1, 3), "한빛상사");
    EXPECT_EQ(s->rgr_Mkam_Info->cell(1, 4), "박판촉");

    // The settled amount and the group's charge agree with the settlement screen's.
    for (int r = 0; r < s->rgr_Mkam_Info->rowCount(); ++r) {
        const QString event = s->rgr_Mkam_Info->cell(r, 0);
        const auto f = settlement::settlementFigures(db(), event);
        EXPECT_EQ(s->rgr_Mkam_Info->cell(r, 8).toLongLong(), f.settled) << event.toStdString();
    }
    // 500,000 charged − 300,000 settled.
    EXPECT_EQ(settlement::settlementFigures(db(), E1).remain, 200000);
}

TEST_P(Fdi020Status, ACardTypedInFromATerminalIsListedAsNotApprovedByTheServer) {
    // Copies the FA050MS rows of pay code 120 at outlet 3002 into IA030MS with an agreement number
    // and NORMAL_AGREE_YN 'N'. The 40,000 receipt line of row 1 then carries the extra wording,
    // where the next test shows plain "신용카드".
    db().execute(QStringLiteral(
        "INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, EVENT_NO, SALE_AMT, AGREE_NO, "
        "NORMAL_AGREE_YN) SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, EVENT_NO, SALE_AMT, '77001', 'N' "
        "FROM FA050MS WHERE UPJANG_CODE = '3002' AND PAY_CODE = '120'"));
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI020 *s = open();
    search(s, "20250301", "20250331");
    s->rgr_Mkam_Info->setFocus();
    // Down moves from row 0 to row 1; settle lets the detail grids reload for the new row.
    QTest::keyClick(s->rgr_Mkam_Info->view(), Qt::Key_Down);
    settle();
    ASSERT_EQ(s->rgr_Mkam_Info->currentRow(), 1);
    EXPECT_EQ(gridRows(s->rgr_Ipgum_Detail),
              (QStringList{"그랜드 연회장|신용카드 (수기, 서버미승인)|40000", "그랜드 연회장|단체후불|500000",
                           "커피숍(임대)|현금|60000", "판촉|현금|300000"}));
}

TEST_P(Fdi020Status, DetailsFollowTheCurrentRowAndAWrongDateStopsTheSearch) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI020 *s = open();
    search(s, "20250301", "20250331");
    // The first row (a deposit only) has no sales or receipts in the range.
    EXPECT_EQ(s->rgr_Sale_Detail->rowCount(), 0);
    s->rgr_Mkam_Info->setFocus();
    QTest::keyClick(s->rgr_Mkam_Info->view(), Qt::Key_Down);
    settle();
    ASSERT_EQ(s->rgr_Mkam_Info->currentRow(), 1);
    EXPECT_EQ(gridRows(s->rgr_Sale_Detail),
              (QStringList{"그랜드 연회장|연회 정식|10|30000|300000", "|음료 세트|20|12000|240000",
                           "커피숍(임대)|커피|10|6000|60000"}));
    // Receipts without the summary lines and without the deposit's own lines.
    EXPECT_EQ(gridRows(s->rgr_Ipgum_Detail),
              (QStringList{"그랜드 연회장|신용카드|40000", "그랜드 연회장|단체후불|500000", "커피숍(임대)|현금|60000",
                           "판촉|현금|300000"}));
    QTest::keyClick(s->rgr_Mkam_Info->view(), Qt::Key_Down);
    settle();
    // Row 2 is 4125030002: one 100,000 green fee, paid by a 100,000 deferred charge and a 100,000
    // line from the deposit.
    EXPECT_EQ(gridRows(s->rgr_Sale_Detail), QStringList{"골프장|그린피|1|100000|100000"});
    EXPECT_EQ(gridRows(s->rgr_Ipgum_Detail), (QStringList{"골프장|단체후불|100000", "판촉|선수금대체|100000"}));

    // F8, then a date that is no date: the box, nothing listed, still search mode.
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->rgr_Sale_Detail->rowCount(), 0);
    // 30 February is not a date, so the search stops at the message box; the list stays empty,
    // search mode stays and the weekday label is empty.
    search(s, "20250230", "20250331");
    EXPECT_EQ(prompts.lastText(), "일자가 잘못되었습니다.");
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->rgr_Mkam_Info->rowCount(), 0);
    EXPECT_TRUE(s->msk_Date_From.weekday->text().isEmpty());
}

TEST_P(Fdi020Status, ThePreviewPrintsTheSearchedEventsHighestFirstWithTheirSales) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    const QString pdf = home.filePath(QStringLiteral("fdp021.pdf"));
    PdfPreview printer(pdf);
    // The PDF service is installed only around the Shift+F11 preview and removed right after.
    platform::print::PrintService::install(&printer);
    TfrmFDI020 *s = open();
    // Typed bounds (no lookup): the report takes the values the list was searched with.
    search(s, "20250301", "20250331", E1, E2);
    ASSERT_EQ(s->rgr_Mkam_Info->rowCount(), 2);
    QTest::keyClick(s, Qt::Key_F11, Qt::ShiftModifier);
    platform::print::PrintService::install(nullptr);
    ASSERT_EQ(printer.previews, 1);
    const QSizeF page = test_support::pdfPageSizeMm(pdf);
    EXPECT_GT(page.width(), page.height()) << "landscape";
    const QString text = test_support::pdfText(pdf);
    EXPECT_TRUE(text.contains("연회매출/정산현황"));
    EXPECT_TRUE(text.contains("Id:2024001"));
    // In the printed text the higher event, 누리총회, comes before 한빛창립행사.
    EXPECT_LT(text.indexOf("누리총회"), text.indexOf("한빛창립행사")) << "highest event first";
    EXPECT_FALSE(text.contains(E3)) << "outside the searched bounds";
    EXPECT_FALSE(text.contains("4125020004"));
    // E1: 600000 sales, 100000 direct, 500000 charged, 300000 settled, 200000 left;
    // its sales lines follow its summary line.
    for (const char *t : {"한빛창립행사", "600000", "200000", "연회정식", "300000", "음료세트", "240000", "커피", "60000",
                          "누리총회", "그린피"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_LT(text.indexOf("누리총회"), text.indexOf("그린피"));
    EXPECT_LT(text.indexOf("한빛창립행사"), text.indexOf("연회정식"));
    // Amounts are printed without thousands separators.
    EXPECT_FALSE(text.contains("600,000")) << "plain numbers";

    // The report rows as the query gives them: summary first, blanks where the other kind has values.
    settlement::TfrmFDP021 form;
    form.load({E1, E1, "20250301", "20250331"});
    ASSERT_EQ(form.cdsQuery.rowCount(), 4);
    EXPECT_EQ(form.cdsQuery.value(0, "EVENT_LABEL").toString(), E1);
    EXPECT_EQ(form.cdsQuery.value(0, "SETTLE_AMT").toLongLong(), 300000);
    EXPECT_TRUE(form.cdsQuery.value(0, "MENU_NAME").isNull());
    EXPECT_TRUE(form.cdsQuery.value(1, "EVENT_LABEL").isNull());
    EXPECT_TRUE(form.cdsQuery.value(1, "SALE_AMT").isNull());
    qint64 lines = 0;
    for (int r = 1; r < 4; ++r)
        lines += form.cdsQuery.value(r, "LINE_AMT").toLongLong();
    EXPECT_EQ(lines, 600000) << "the sales lines add up to the summary's sales";
}

TEST_P(Fdi020Status, F1AndTheButtonOpenTheEventLookupIntoFieldAndLabel) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI020 *s = open();
    s->edt_Event_No_From.edit->setFocus();
    // withLookup runs the first lambda to open the event lookup and the second on the dialog.
    // Choosing an event fills the field with its number and the label with its name.
    lookup_driver::withLookup([&] { QTest::keyClick(s->edt_Event_No_From.edit, Qt::Key_F1); },
                              [&](app::TfrmFAH010 &d) {
                                  // The event lookup searches when asked: every event, by number.
                                  QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);
                                  // An empty search term in the lookup lists all five events,
                                  // ordered by number.
                                  EXPECT_EQ(lookup_driver::codes(d.grdR_Help),
                                            (QStringList{E4, E1, E2, E3, E5}));
                                  lookup_driver::choose(d, E2);
                              });
    settle();
    EXPECT_EQ(s->edt_Event_No_From.edit->text(), E2);
    EXPECT_EQ(s->edt_Event_No_From.label->text(), "누리 총회");
    // The To field's button opens the same lookup as F1.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->edt_Event_No_To.button, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  d.edtR_Help_Form->setText(QStringLiteral("바다"));
                                  QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);
                                  EXPECT_EQ(lookup_driver::codes(d.grdR_Help), QStringList{E3}) << "by name";
                                  lookup_driver::choose(d, E3);
                              });
    settle();
    EXPECT_EQ(s->edt_Event_No_To.edit->text(), E3);
    EXPECT_EQ(s->edt_Event_No_To.label->text(), "바다 단체관광");
}

TEST_P(Fdi020Status, ExcelOffersTheProgramIdAndWritesTheList) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI020 *s = open();
    search(s, "20250301", "20250331");
    const QString path = home.filePath(QStringLiteral("status.xls"));
    // The save dialog is answered with a path in the temporary home, and the question about
    // opening the file with no.
    prompts.answerSaveFile(path);
    prompts.answerNo();
    // Ctrl+F11 exports; the default file name offered starts with the program id.
    QTest::keyClick(s, Qt::Key_F11, Qt::ControlModifier);
    ASSERT_EQ(prompts.fileDialogDefaults().size(), 1);
    EXPECT_TRUE(prompts.fileDialogDefaults().first().startsWith("FDI020"));
    EXPECT_EQ(prompts.lastText(), "저장한 Excel 파일을 불러올까요?");
    EXPECT_GT(QFileInfo(path).size(), 0);
    // Opening was declined, so no file is opened.
    EXPECT_TRUE(prompts.opened().isEmpty());
}

TEST_P(Fdi020Status, ADoubleClickReplacesAnOpenSettlementTabWithTheChosenEvent) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // The frame knows how to build FDI020; FDI010 is opened first and searched on E2, so the
    // double-click must replace a tab that already shows another event.
    app::TfrmF0Main &f = frame({{QStringLiteral("FDI020"), [](QWidget *p) { return new TfrmFDI020(p); }}});
    ASSERT_TRUE(f.OpenProgram(QStringLiteral("연회정산"), QStringLiteral("FDI010")));
    auto *settle010 = tabScreen<settlement::TfrmFDI010>(QStringLiteral("FDI010"));
    ASSERT_NE(settle010, nullptr);
    settle010->wedt_Event_No->setText(E2);
    QTest::keyClick(settle010->wedt_Event_No, Qt::Key_Return);
    settle();
    ASSERT_TRUE(f.OpenProgram(QStringLiteral("연회 매출/정산 현황"), QStringLiteral("FDI020")));
    auto *s = tabScreen<TfrmFDI020>(QStringLiteral("FDI020"));
    ASSERT_NE(s, nullptr);
    // An entry for E1 is already queued before the double-click, and the list is empty at the end.
    // So after the double-click at most one entry for that event is queued, and the new tab takes
    // it.
    app::HandOverList().append(QStringLiteral("FDI010"), E1, app::HandOverTag);
    search(s, "20250301", "20250331");
    QTableView *view = s->rgr_Mkam_Info->view();
    const QRect at = view->visualRect(view->model()->index(1, 1));
    // A single click first makes row 1 current, then the double-click on the same cell acts on it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center());
    settle();
    // Deletions posted for later are run now, so the replaced screen is gone before the tabs are
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tabs(), (QStringList{"FDI020", "FDI010"}));
    settle010 = tabScreen<settlement::TfrmFDI010>(QStringLiteral("FDI010"));
    ASSERT_NE(settle010, nullptr);
    EXPECT_EQ(settle010->wedt_Event_No->text(), E1);
    EXPECT_FALSE(settle010->isSearchMode()) << "searched at once";
    // E1's settled amount, 300,000, shows the new tab searched the handed-over event.
    EXPECT_EQ(settle010->nl_Calcu->value(), 300000);
    EXPECT_EQ(app::HandOverList().size(), 0) << "one entry for the event, taken";

    // An empty list: a double-click does nothing.
    QTest::keyClick(s, Qt::Key_F8);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_EQ(tabs(), (QStringList{"FDI020", "FDI010"}));
}

PILO_DB_TEST_SUITE(Fdi020Status);

} // namespace fdi020_status_test
