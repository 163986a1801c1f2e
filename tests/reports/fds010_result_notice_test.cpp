// The banquet result notice driven as a user would: the number typed and F3,
// the cells of the demo banquet against a table written by hand, the
// section rule's edge cases, Cancel, the header of a contract whose staff
// are missing, an unknown number, a failing query, the look-up, and the
// print and preview read back from PDF.
#include "app/money_rule.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "reports/fdp010_result_notice_print.h"
#include "reports/fds010_result_notice.h"
#include "reports/reports_programs.h"
#include "reports/result_notice_queries.h"
#include "schema/schema.h"
#include "tests/support/all_kinds_contract.h"
#include "tests/support/db_fixture.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace fds010_test {

using reports::TfrmFDS010;
using reports::TfrmFDP010;

// Each test runs the TfrmFDS010 screen in a fixture that first installs a fixed clock, the demo
// database, a login identity, the registered programs and a PDF-writing print service, and removes
// them again in TearDown. show() and search() act as the user; cells() and header() read back what
// the screen placed. sectionCells() rebuilds a section's expected cell strings from the placement
// rule, so each expected table is written from row values alone. freshEvent() inserts small
// contracts for the edge cases. Print and preview go through PdfPrinter, so their output can be
// read back as text and page counts.
const QString kDemo = QStringLiteral("4126110701");

// Writes every print and preview into a PDF of its own.
class PdfPrinter : public platform::print::PrintService {
public:
    // The folder is fixed at construction; every file this printer writes goes there.
    explicit PdfPrinter(QString folder) : m_folder(std::move(folder)) {}
    // The counter is raised before writing, so the file name's number already counts this call.
    void preview(platform::print::Report &report, QWidget *) override {
        ++previews;
        write(report, QStringLiteral("preview"));
    }
    void print(platform::print::Report &report) override {
        ++prints;
        write(report, QStringLiteral("print"));
    }
    // Tests read these counters to see which path a button or key took; last holds the path of the
    // most recent PDF.
    int previews = 0, prints = 0;
    QString last;

private:
    void write(platform::print::Report &report, const QString &kind) {
        // The number is previews + prints after the increment, so each call gets a new name: a
        // print, then two previews, give print-1.pdf, preview-2.pdf and preview-3.pdf. The ASSERT
        // only leaves write(); the failure is still recorded for the test.
        last = QStringLiteral("%1/%2-%3.pdf").arg(m_folder, kind).arg(previews + prints);
        ASSERT_TRUE(report.printToPdf(last));
    }
    QString m_folder;
};

class ResultNoticeTest : public test_support::DbTest {
protected:
    // When DbTest::SetUp skips this parameter, nothing else is installed; TearDown then only
    // resets what is already null.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // The same fixed clock goes to the application and to the database dialect, so dates from
        // both sides agree.
        platform::Clock::install(&m_clock);
        db::dialect::installDatabaseClock(&m_clock);
        // The home folder points at this test's temporary directory, so files the screen writes
        // stay inside it.
        qputenv("PILO_HOME", home.path().toUtf8());
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        // Cleared so that search text left by an earlier test's look-up cannot reach this one.
        r.LookupSearchText.clear();
        reports::registerPrograms(app::ProgramRegistry::instance());
        // From here on, every print and preview is written to a PDF by this fixture's printer.
        platform::print::PrintService::install(&printer);
    }
    // The screen is deleted first, while the database and print service are still installed.
    // Posted deferred deletes are then flushed so no widget outlives them.
    void TearDown() override {
        delete screen;
        screen = nullptr;
        platform::print::PrintService::install(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        qunsetenv("PILO_HOME");
        DbTest::TearDown();
    }
    // Three rounds of event processing let events queued by other queued events run before the
    // test reads the screen.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The query's result is not checked; a failing statement shows up only in later expectations.
    void exec(const QString &sql) {
        db::Query q(db(), sql);
        q.exec();
    }
    // The height is fixed at 746; only the width varies between tests. The window must be active
    // before any key click, or F3 and F11 would not reach the screen.
    TfrmFDS010 *show(int width = 1024) {
        screen = new TfrmFDS010;
        screen->resize(width, 746);
        screen->show();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        settle();
        return screen;
    }
    // Types the number into the field and presses F3 there.
    void search(const QString &eventNo) {
        // search() creates a screen at the default width when a test has not shown one.
        if (!screen)
            show();
        // Select-all then Delete clears the number from an earlier search before the new one is
        // typed.
        screen->edt_Event_No->setFocus();
        screen->edt_Event_No->selectAll();
        QTest::keyClick(screen->edt_Event_No, Qt::Key_Delete);
        QTest::keyClicks(screen->edt_Event_No, eventNo);
        // F3 is pressed on the field itself, as a user would press it.
        QTest::keyClick(screen->edt_Event_No, Qt::Key_F3);
        settle();
    }
    // Every cell as "x,y wxh caption", in the order placed.
    QStringList cells() const {
        // The strings keep the screen's placement order, so a list comparison also checks the
        // order.
        QStringList out;
        for (const platform::TwLabel *l : screen->cells())
            out << QStringLiteral("%1,%2 %3x%4 %5")
                       .arg(l->x())
                       .arg(l->y())
                       .arg(l->width())
                       .arg(l->height())
                       .arg(l->text());
        return out;
    }
    QString header(const char *name) const {
        // A header value is the label whose object name is "wlbl_" plus the given name. An unknown
        // name fails the test and returns an empty string.
        for (const platform::TwLabel *l : screen->valueLabels())
            if (l->objectName() == QStringLiteral("wlbl_") + QLatin1String(name))
                return l->text();
        ADD_FAILURE() << name;
        return QString();
    }
    // A contract of its own with the given food lines and nothing else.
    void freshEvent(const QString &no, int foodLines, const QString &extra = QString()) {
        // The contract has a stored total of 1,000,000, nothing paid in advance, and the same
        // member and staff as the demo banquet.
        exec(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, "
                            "EMP_CONTRACT_NO, EMP_FACING_NO, CONTRACT_TOT_AMT, PRE_ACCEPT_AMT) VALUES ('%1', "
                            "'시험 연회', '4000100100', '20261201', '20261202', '1010001000', '1010002000', 1000000, "
                            "0)")
                 .arg(no));
        // Each food line is 50,000 for 10 people, so it shows as 500,000. KEY_SEQ runs from 1 to
        // foodLines.
        for (int i = 1; i <= foodLines; ++i)
            exec(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, "
                                "START_TIME, UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES ('%1', '1', %2, "
                                "'Y', '20261201', '1830', '3002', 'F2001', 50000, 10)")
                     .arg(no)
                     .arg(i));
        // The extra statement runs after the inserts, so it can change the rows just added.
        if (!extra.isEmpty())
            exec(extra);
    }

    // Members are built in declaration order: home must come before printer, which takes
    // home.path(). promptScope must come after the recorder it scopes.
    QTemporaryDir home;
    platform::FixedClock m_clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope promptScope{prompts};
    PdfPrinter printer{home.path()};
    TfrmFDS010 *screen = nullptr;
};

// A section's cells as the section rule places them: the title, the header
// row from the captions, the rows under it.
QStringList sectionCells(int left, int top, int titleWidth, const QString &title, const QList<int> &widths,
                         const QStringList &captions, const QList<QStringList> &rows) {
    // The title spans the header row plus one row per data row: two rows give a height of 20 * 3 =
    // 60.
    QStringList out;
    out << QStringLiteral("%1,%2 %3x%4 %5").arg(left).arg(top).arg(titleWidth).arg(20 * (rows.size() + 1)).arg(title);
    QList<int> lefts;
    // Header cells start right of the title and move right by each width. With left 15, a title
    // width of 47 and widths 30 and 70, they sit at x 62 and 92.
    int x = left + titleWidth;
    for (int i = 0; i < captions.size(); ++i) {
        out << QStringLiteral("%1,%2 %3x20 %4").arg(x).arg(top).arg(widths[i]).arg(captions[i]);
        lefts << x;
        x += widths[i];
    }
    // Data rows reuse the header cells' x positions and sit 20 below one another under the header.
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < captions.size(); ++i)
            out << QStringLiteral("%1,%2 %3x20 %4").arg(lefts[i]).arg(top + 20 * (r + 1)).arg(widths[i]).arg(rows[r][i]);
    return out;
}

// The food, ancillary and sports sections share these seven captions and widths.
const QStringList kLineCaptions = {QStringLiteral("순번"), QStringLiteral("사용일자"), QStringLiteral("시간"),
                                   QStringLiteral("영업장"), QStringLiteral("메뉴"),     QStringLiteral("인원"),
                                   QStringLiteral("판매금액")};
const QList<int> kLineWidths = {30, 70, 40, 80, 80, 40, 60};
const QStringList kSalesCaptions = {QStringLiteral("일자"),     QStringLiteral("업장코드"), QStringLiteral("업장명"),
                                    QStringLiteral("직영여부"), QStringLiteral("현장직불"), QStringLiteral("단체후불")};
const QList<int> kSalesWidths = {80, 80, 80, 80, 70, 70};
// Thirteen captions, matching the thirteen widths given for the settlement block in the demo test.
const QStringList kSettlementCaptions = {
    QStringLiteral("계약총액"), QStringLiteral("계약금"), QStringLiteral("사용액"),   QStringLiteral("현장직불"),
    QStringLiteral("단체후불"), QStringLiteral("정산액"), QStringLiteral("현금"),     QStringLiteral("카드"),
    QStringLiteral("카드대체"), QStringLiteral("상품권"), QStringLiteral("외상"),     QStringLiteral("예금"),
    QStringLiteral("선수금대체")};

TEST_P(ResultNoticeTest, DemoBanquetCellsAndHeaderAreTheHandWrittenNotice) {
    show();
    const int w = screen->pan_Detail->width();
    // The title width is a tenth of half the detail panel, truncated. It is taken before the
    // search, so it comes from the width the screen was shown at.
    const int tw = static_cast<int>((w / 2) * 0.1);
    search(kDemo);
    ASSERT_TRUE(prompts.empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(screen->isResultMode());
    EXPECT_FALSE(screen->panSearch->isEnabled());
    EXPECT_TRUE(screen->bbtPrint->isEnabled());

    // Left-column sections start at x 15, and each starts where the one above ends. Rooms with two
    // rows take 60, so food starts at 100. The right-hand sales column starts at x 485.
    QStringList want;
    // Rooms by their line total (rooms x nights); only the lines in use, so
    // that the contract sections add up to 계약총액; amounts with separators.
    want << sectionCells(15, 40, tw, QStringLiteral("객 실"), {30, 70, 80, 80, 40, 40, 60},
                         {QStringLiteral("순번"), QStringLiteral("입실일자"), QStringLiteral("호텔구분"),
                          QStringLiteral("객실타입"), QStringLiteral("객실수"), QStringLiteral("박수"),
                          QStringLiteral("판매금액")},
                         {{"1", "20261120", "콘도 동관", "디럭스", "10", "2", "3,000,000"},
                          {"2", "20261120", "콘도 동관", "패밀리", "5", "2", "1,800,000"}});
    // The cancelled lunch is no longer in the contract.
    want << sectionCells(15, 100, tw, QStringLiteral("식음료"), kLineWidths, kLineCaptions,
                         {{"1", "20261120", "1830", "그랜드 연회장", "연회 뷔페", "42", "2,100,000"},
                          {"3", "20261121", "1900", "한식당", "한정식 B코스", "42", "1,260,000"}});
    want << sectionCells(15, 160, tw, QStringLiteral("부대업장"), kLineWidths, kLineCaptions,
                         {{"1", "20261120", "2100", "커피숍(임대)", "커피 브레이크", "42", "336,000"}});
    want << sectionCells(15, 200, tw, QStringLiteral("스포츠"), kLineWidths, kLineCaptions,
                         {{"1", "20261121", "0900", "스키장", "리프트 1일권", "20", "1,100,000"}});
    want << sectionCells(15, 240, tw, QStringLiteral("판 촉"), {30, 70, 40, 60, 100, 40, 60},
                         {QStringLiteral("순번"), QStringLiteral("사용일자"), QStringLiteral("시간"),
                          QStringLiteral("시간"), QStringLiteral("강의장"), QStringLiteral("인원"),
                          QStringLiteral("판매금액")},
                         {{"1", "20261120", "1400", "1800", "벨타 1세미나실", "42", "1,200,000"}});
    want << sectionCells(485, 40, tw, QStringLiteral("객 실"), kSalesWidths, kSalesCaptions,
                         {{"20261122", "1002", "콘도 동관", "직영", "0", "2,400,000"}});
    want << sectionCells(485, 80, tw, QStringLiteral("식음료"), kSalesWidths, kSalesCaptions,
                         {{"20261120", "3002", "그랜드 연회장", "직영", "0", "2,100,000"},
                          {"20261121", "3001", "한식당", "직영", "260,000", "1,000,000"}});
    want << sectionCells(485, 140, tw, QStringLiteral("부대업장"), kSalesWidths, kSalesCaptions,
                         {{"20261120", "4001", "커피숍(임대)", "임대", "368,000", "0"}});
    want << sectionCells(485, 180, tw, QStringLiteral("스포츠"), kSalesWidths, kSalesCaptions,
                         {{"20261121", "5001", "스키장", "직영", "1,100,000", "0"}});
    // The counter's receipts settle the event: no outlet's sale, so the
    // promotion outlets have no sales section (its lines would add to more
    // than the use).
    // The settlement block under the scroll box, 6 from the top of its panel.
    // The pay kinds add up to 정산액: 1,000,000 + 2,200,000 + 300,000 + 200,000 + 1,000,000 + 0
    // + the deposit applied 2,000,000 = 6,700,000.
    want << sectionCells(15, 6, static_cast<int>(w * 0.1), QStringLiteral("정 산"),
                         QList<int>{76, 66, 72, 72, 72, 72, 64, 64, 64, 64, 64, 64, 72},
                         kSettlementCaptions,
                         {{"10,796,000", "2,000,000", "8,428,000", "1,728,000", "5,500,000", "6,700,000", "1,000,000",
                           "2,200,000", "300,000", "200,000", "1,000,000", "0", "2,000,000"}});
    // The index loop names only the first differing cell. QStringList::value returns an empty
    // string past the end, so a length difference is reported as well.
    const QStringList shown = cells();
    EXPECT_EQ(shown, want);
    for (qsizetype i = 0; i < std::max(shown.size(), want.size()); ++i)
        if (shown.value(i) != want.value(i)) {
            ADD_FAILURE() << "first difference at cell " << i << ": shown \"" << shown.value(i).toStdString()
                          << "\", wanted \"" << want.value(i).toStdString() << "\"";
            break;
        }

    // The sales sections add up to the block's 현장직불 and 단체후불, and
    // with 정산액 to every counted payment.
    {
        const auto notice = reports::result_notice::readNotice(db(), kDemo);
        qint64 direct = 0, deferred = 0;
        // Columns 4 and 5 of a sales row are 현장직불 and 단체후불. Columns 3 and 4 of the settlement row
        // hold the same two amounts.
        for (const auto &section : notice.sales)
            for (const QStringList &row : section.rows) {
                direct += row.value(4).toLongLong();
                deferred += row.value(5).toLongLong();
            }
        ASSERT_EQ(notice.settlement.rows.size(), 1);
        EXPECT_EQ(direct, notice.settlement.rows[0].value(3).toLongLong());
        EXPECT_EQ(deferred, notice.settlement.rows[0].value(4).toLongLong());
    }

    // The block agrees with the module's one money rule.
    const app::money::Settled settled = app::money::settledAmount(db(), kDemo);
    // The total is 13,928,000: on-site, deferred and settled amounts added together.
    EXPECT_EQ(1728000 + 5500000 + 6700000, settled.total);
    EXPECT_EQ(5500000, settled.deferred);

    // An empty expected value means the label must be blank, not missing; header() fails on a
    // missing one.
    const QList<QPair<const char *, QString>> head = {
        {"Event_No", kDemo},
        {"Confirm_Date", QStringLiteral("2026-11-05")},
        {"Change_Date", QStringLiteral("2026-11-10")},
        {"Event_Name", QStringLiteral("한빛전자 송년 워크숍")},
        {"Cnt", QStringLiteral("42")},
        {"Member_No", QStringLiteral("4000100100")},
        {"Member_Name", QStringLiteral("한빛전자")},
        {"Cust_Buseo_Name", QStringLiteral("인사팀")},
        {"Cust_Emp_Name", QStringLiteral("정과장")},
        {"Cust_Tel_No", QString()},
        {"Cust_Mobile_No", QStringLiteral("010-2345-6789")},
        {"Date_From", QStringLiteral("2026-11-20")},
        {"Date_To", QStringLiteral("2026-11-22")},
        {"Emp_Contract_No", QStringLiteral("1010001000")},
        {"Emp_Facing_No", QStringLiteral("1010002000")},
        {"Remarks", QStringLiteral("송년회 바비큐 추가, 석식 1회 취소")}};
    for (const auto &h : head)
        EXPECT_EQ(header(h.first), h.second) << h.first;
    // The staff's office telephones, decoded.
    EXPECT_FALSE(header("Contract_No").isEmpty());
    EXPECT_FALSE(header("Contract_No").startsWith(QLatin1String("P1:")));
}

TEST_P(ResultNoticeTest, SectionRuleEdgeCases) {
    // No rooms: food starts the left column at 40; three lines span 80; the
    // settlement stands in its panel under the scroll box.
    freshEvent(QStringLiteral("4126100711"), 3);
    show();
    const int w = screen->pan_Detail->width();
    const int tw = static_cast<int>((w / 2) * 0.1);
    search(QStringLiteral("4126100711"));
    QStringList got = cells();
    ASSERT_FALSE(got.isEmpty());
    // With three lines, the title is 20 * 4 = 80 high.
    EXPECT_EQ(got.first(), QStringLiteral("15,40 %1x80 식음료").arg(tw));
    // A one-row settlement block has a title 40 high. Its title is a tenth of the full panel
    // width, not of half.
    EXPECT_TRUE(got.contains(QStringLiteral("15,6 %1x40 정 산").arg(static_cast<int>(w * 0.1))))
        << got.join(QLatin1Char('\n')).toStdString();

    // Cancel: cells gone, header cleared, the number kept, search mode.
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    settle();
    EXPECT_TRUE(screen->cells().isEmpty());
    EXPECT_EQ(header("Event_No"), QString());
    EXPECT_EQ(screen->edt_Event_No->text(), QStringLiteral("4126100711"));
    EXPECT_TRUE(screen->panSearch->isEnabled());
    EXPECT_FALSE(screen->bbtCancel->isEnabled());

    // A smaller banquet then shows only its own cells.
    freshEvent(QStringLiteral("4126100712"), 1);
    search(QStringLiteral("4126100712"));
    got = cells();
    // The count is 42: the food title, 7 captions and 7 values of its one line, then the
    // settlement title, 13 captions and 13 values.
    EXPECT_EQ(got.size(), 1 + 7 + 7 + 1 + 13 + 13) << got.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(got.first(), QStringLiteral("15,40 %1x40 식음료").arg(tw));

    // A wider screen widens the title cells only.
    delete screen;
    screen = nullptr;
    show(1400);
    const int wide = screen->pan_Detail->width();
    ASSERT_GT(wide, w);
    search(QStringLiteral("4126100712"));
    const QStringList wider = cells();
    ASSERT_EQ(wider.size(), got.size());
    EXPECT_EQ(wider.first(), QStringLiteral("15,40 %1x40 식음료").arg(static_cast<int>((wide / 2) * 0.1)));
    // Cell 1 is the food section's first header cell. Its width stays at 30 while its x moves with
    // the wider title.
    const platform::TwLabel *firstColumn = screen->cells().at(1);
    EXPECT_EQ(firstColumn->width(), 30);
    EXPECT_EQ(firstColumn->x(), 15 + static_cast<int>((wide / 2) * 0.1));
}

// A banquet whose columns run far below the first screenful at the frame's
// smallest size: the settlement block is in view all the same, whole, and
// the columns scroll above it.
TEST_P(ResultNoticeTest, TheSettlementBlockIsInViewHoweverLongTheColumns) {
    // With one line and with forty, the numbers are 4126100701 and 4126100740, each a contract of
    // its own.
    for (const int lines : {1, 40}) {
        SCOPED_TRACE(lines);
        const QString no = QStringLiteral("41261007%1").arg(lines, 2, 10, QLatin1Char('0'));
        freshEvent(no, lines);
        // Each round gets a new screen at the default width; deleting null on the first round does
        // nothing.
        delete screen;
        show();
        search(no);
        ASSERT_TRUE(screen->isResultMode()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        // Only labels whose parent is the settlement panel belong to the block.
        QList<platform::TwLabel *> block;
        for (platform::TwLabel *l : screen->cells())
            if (l->parentWidget() == screen->pan_Settlement)
                block << l;
        ASSERT_EQ(block.size(), 1 + 13 + 13);
        EXPECT_EQ(block.first()->text(), QStringLiteral("정 산"));
        const QRect window = screen->rect();
        for (const platform::TwLabel *l : block) {
            const QRect at(l->mapTo(screen, QPoint(0, 0)), l->size());
            // A label counts as fully seen if it lies inside the window and its visible region is
            // its whole rect, so nothing clips it.
            EXPECT_TRUE(l->isVisible() && window.contains(at) && l->visibleRegion().boundingRect() == l->rect())
                << l->text().toStdString() << " at " << at.x() << "," << at.y();
        }
        // The long banquet's columns are taller than their box: they scroll.
        EXPECT_EQ(screen->detailContent()->height() > screen->pan_Detail->viewport()->height(), lines == 40);
    }
}

TEST_P(ResultNoticeTest, MissingStaffUnknownNumberAndFailingQuery) {
    // The facing staff member and the contract one's office are missing: the
    // header is still shown.
    freshEvent(QStringLiteral("4126100713"), 1,
               QStringLiteral("UPDATE FA010MS SET EMP_FACING_NO = '9999999999', EMP_CONTRACT_NO = '8888888888' "
                              "WHERE EVENT_NO = '4126100713'"));
    search(QStringLiteral("4126100713"));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(header("Event_Name"), QStringLiteral("시험 연회"));
    EXPECT_EQ(header("Member_Name"), QStringLiteral("한빛전자"));
    EXPECT_EQ(header("Emp_Facing_No"), QStringLiteral("9999999999"));
    // The facing staff member is not found, so their telephone is blank, yet no prompt is raised.
    EXPECT_EQ(header("Facing_Tel_No"), QString());
    EXPECT_FALSE(screen->cells().isEmpty());
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);

    // An unknown number: the message, no cells, still in search mode.
    search(QStringLiteral("4199999999"));
    // The recorder holds exactly this one message, so no second prompt came with it.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("조회할 내용이 없습니다.")});
    EXPECT_TRUE(screen->cells().isEmpty());
    EXPECT_TRUE(screen->panSearch->isEnabled());
    EXPECT_FALSE(screen->bbtPrint->isEnabled());

    // A query that fails after the contract sections were read: the error
    // box, no cell, search mode.
    prompts.clear();
    // Renaming the table makes a later query of the search fail. It is renamed back at the end of
    // the test.
    exec(QStringLiteral("ALTER TABLE FA050MS RENAME TO FA050MS_AWAY"));
    search(kDemo);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(screen->cells().isEmpty());
    EXPECT_EQ(header("Event_No"), QString());
    EXPECT_TRUE(screen->panSearch->isEnabled());
    exec(QStringLiteral("ALTER TABLE FA050MS_AWAY RENAME TO FA050MS"));
}

TEST_P(ResultNoticeTest, LookupPutsTheChosenNumberIntoTheField) {
    show();
    // The first callback opens the look-up dialog. The second runs on the open dialog, searches,
    // checks the demo contract is listed, and chooses it.
    lookup_driver::withLookup([&] { QTest::mouseClick(screen->bbt_event, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                  EXPECT_TRUE(lookup_driver::codes(d.grdR_Help).contains(kDemo));
                                  lookup_driver::choose(d, kDemo);
                              });
    settle();
    EXPECT_EQ(screen->edt_Event_No->text(), kDemo);
}

TEST_P(ResultNoticeTest, PrintAndPreviewGiveTheSamePagesWithTheSettlement) {
    search(kDemo);
    QTest::mouseClick(screen->bbtPrint, Qt::LeftButton);
    settle();
    ASSERT_EQ(printer.prints, 1);
    const QString printed = printer.last;
    // F11 previews.
    QTest::keyClick(screen, Qt::Key_F11);
    settle();
    ASSERT_EQ(printer.previews, 1);
    const QString previewed = printer.last;
    QTest::mouseClick(screen->bbtPreview, Qt::LeftButton);
    settle();
    EXPECT_EQ(printer.previews, 2);
    EXPECT_EQ(printer.prints, 1);
    ASSERT_TRUE(prompts.empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();

    const QString text = test_support::pdfText(printed);
    // The printed and the previewed PDFs must hold the same text; each is a file of its own.
    EXPECT_EQ(text, test_support::pdfText(previewed));
    EXPECT_EQ(test_support::pdfPageCount(printed), 1);
    for (const char *want : {"연회결과통보서", "한빛전자송년워크숍", "2026-11-05", "2026-11-10", "1010001000",
                             "계약사항", "실행사항", "사용시간", "2026-11-20", "3,000,000", "정산", "10,796,000",
                             "8,428,000", "1,728,000", "5,500,000", "6,700,000", "2,200,000", "FDP010", "1/1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
}

// Each line amount is SALE_AMT times the 10 people: 29 * 500,000 = 14,500,000, and 122,006,789 *
// 10 = 1,220,067,890, together 1,234,567,890.
TEST_P(ResultNoticeTest, PrintWritesBillionsWholeAndCutsLongNoticesBetweenRows) {
    // 29 lines of 500,000 and one of 1,220,067,890: a contract of 1,234,567,890.
    freshEvent(QStringLiteral("4126100714"), 30,
               QStringLiteral("UPDATE FA013MS SET SALE_AMT = 122006789 WHERE EVENT_NO = '4126100714' AND KEY_SEQ = 30"));
    search(QStringLiteral("4126100714"));
    QTest::mouseClick(screen->bbtPrint, Qt::LeftButton);
    settle();
    ASSERT_EQ(printer.prints, 1);
    const QString pdf = printer.last;
    // Thirty food lines do not fit on one page. The total and the settlement must fall on page 2,
    // with the page marks 1/2 and 2/2.
    ASSERT_EQ(test_support::pdfPageCount(pdf), 2);
    const QString page1 = test_support::pdfText(pdf, 1), page2 = test_support::pdfText(pdf, 2);
    EXPECT_TRUE(page1.contains(QLatin1String("1/2"))) << page1.toStdString();
    EXPECT_TRUE(page2.contains(QLatin1String("2/2"))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QLatin1String("1,234,567,890"))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("정산"))) << page2.toStdString();

    // The form's layout: every row of a 20-pixel grid, the settlement 40
    // below the food section, which spans 20 x 31.
    TfrmFDP010 form;
    form.ensureCreated();
    form.qrl_Event_No->text = QStringLiteral("4126100714");
    EXPECT_EQ(form.prepare(), 2);
    const QList<TfrmFDP010::Cell> &laid = form.layoutCells();
    ASSERT_FALSE(laid.isEmpty());
    EXPECT_EQ(laid.first().text, QStringLiteral("식음료"));
    // Thirty lines plus the header row give 20 * 31 = 620. The settlement title then sits at 620 +
    // 40 = 660.
    EXPECT_EQ(laid.first().height, 20 * 31);
    bool settlement = false;
    for (const TfrmFDP010::Cell &c : laid)
        if (c.text == QStringLiteral("정 산")) {
            settlement = true;
            EXPECT_EQ(c.y, 20 * 31 + 40);
            EXPECT_EQ(c.width, 70);
        }
    EXPECT_TRUE(settlement);
}

TEST_P(ResultNoticeTest, ContractLinesOfAllKindsGolfIncludedAddUpToTheContractTotal) {
    test_support::insertAllKindsContract(db());
    show();
    search(test_support::kAllKinds.eventNo);
    ASSERT_TRUE(prompts.empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    const QList<platform::TwLabel *> placed = screen->cells();
    // Walks the left column section by section: title, header row, rows; the
    // amount is each section's last column.
    QMap<QString, qint64> byTitle;
    QStringList titles, golfHeader, golfRow;
    int i = 0;
    const auto number = [](const QString &text) { return QString(text).remove(QLatin1Char(',')).toLongLong(); };
    while (i < placed.size() && placed[i]->x() == 15 && placed[i]->text() != QStringLiteral("정 산")) {
        const QString title = placed[i]->text();
        // Rows come from the title's height: 40 means one row, because one 20 is the header row.
        const int rows = placed[i]->height() / 20 - 1;
        int columns = 0;
        // The columns are the cells that follow the title on the title's own y, which is the
        // header row.
        while (i + 1 + columns < placed.size() && placed[i + 1 + columns]->y() == placed[i]->y())
            ++columns;
        titles << title;
        for (int r = 0; r < rows; ++r) {
            // Row r starts after the title, the header row and r earlier rows; its last cell is
            // the amount. A one-row, six-column golf section moves i on by 1 + 6 * 2 = 13.
            const int first = i + 1 + columns * (r + 1);
            byTitle[title] += number(placed[first + columns - 1]->text());
            if (title == QStringLiteral("골 프"))
                for (int c = 0; c < columns; ++c)
                    golfRow << placed[first + c]->text();
        }
        if (title == QStringLiteral("골 프"))
            for (int c = 0; c < columns; ++c)
                golfHeader << placed[i + 1 + c]->text();
        i += 1 + columns * (rows + 1);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("객 실"), QStringLiteral("골 프"), QStringLiteral("식음료"),
                                   QStringLiteral("부대업장"), QStringLiteral("스포츠"), QStringLiteral("판 촉")}));
    EXPECT_EQ(golfHeader, (QStringList{QStringLiteral("순번"), QStringLiteral("일자"), QStringLiteral("티업시간"),
                                       QStringLiteral("코스"), QStringLiteral("인원"), QStringLiteral("판매금액")}));
    ASSERT_EQ(golfRow.size(), 6) << "the withdrawn golf line is not listed";
    EXPECT_EQ(golfRow.value(0), QStringLiteral("1"));
    EXPECT_EQ(golfRow.value(4), QStringLiteral("4"));
    EXPECT_EQ(golfRow.value(5), QStringLiteral("700,000"));
    EXPECT_EQ(byTitle.value(QStringLiteral("객 실")), test_support::kAllKinds.rooms);
    EXPECT_EQ(byTitle.value(QStringLiteral("골 프")), test_support::kAllKinds.golf);
    EXPECT_EQ(byTitle.value(QStringLiteral("판 촉")), test_support::kAllKinds.seminar);
    qint64 listed = 0;
    for (qint64 v : byTitle)
        listed += v;
    // The settlement block's first value is 계약총액: the lines' total by the
    // one rule, not the stale stored figure.
    const QList<platform::TwLabel *> rest = placed.mid(i);
    ASSERT_GE(rest.size(), 1 + 13 + 13);
    EXPECT_EQ(rest[0]->text(), QStringLiteral("정 산"));
    EXPECT_EQ(rest[1]->text(), QStringLiteral("계약총액"));
    EXPECT_EQ(rest[14]->text(), QStringLiteral("7,210,000"));
    EXPECT_EQ(number(rest[14]->text()), test_support::kAllKinds.total);
    // The sections' amounts, added up, must equal that value.
    EXPECT_EQ(listed, test_support::kAllKinds.total);

    // The print lists the same golf section and total.
    QTest::mouseClick(screen->bbtPrint, Qt::LeftButton);
    settle();
    ASSERT_EQ(printer.prints, 1);
    const QString text = test_support::pdfText(printer.last);
    for (const char *want : {"골프", "티업시간", "700,000", "1,600,000", "720,000", "7,210,000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
}

PILO_DB_TEST_SUITE(ResultNoticeTest);

} // namespace fds010_test
