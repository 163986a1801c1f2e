// The daily sales reports on the demo database of both engines (today
// 2026-12-15): who sees which rows and writes which comment, the seven
// lists of the current staff member, saves that keep what others wrote,
// Cancel, the prints at a loopback report server, and what PR_FBI050MS_01
// refuses.
#include "customers/fbi050_daily_reports.h"

#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/sales_report_fixture.h"

#include <QPushButton>
#include <QTabWidget>

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace fbi050_test {

using namespace customers_test;
using customers::DailyReportScreen;
using customers::TfrmFBI050;
using customers::TfrmFBI051;

class DailyReports : public SalesReportTest {
protected:
    // The report pop-ups are top-level windows and are not deleted with the screen. Without this
    // they would outlive the test and be counted by the next one.
    void TearDown() override {
        // The report pop-ups are windows of their own.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<app::TfrmFZP010 *>(w))
                delete w;
        SalesReportTest::TearDown();
    }
    // login is this function's parameter name, so it hides the fixture's login function here, and
    // login_ is called instead.
    template <class Screen> Screen *searched(const QString &login, const QString &day = QStringLiteral("20261215")) {
        login_(login);
        auto *s = show(new Screen);
        s->edt_Sale_Date->setValue(day);
        hotKey(Qt::Key_F3);
        return s;
    }
    // A static wrapper, so the fixture's login stays callable where a parameter of that name hides
    // it.
    static void login_(const QString &empNo) { login(empNo); }
    static QStringList staffOf(DailyReportScreen *s) {
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << s->rgrGrid->cell(r, 0);
        return out;
    }
    // The visible comment columns that can be typed into.
    static QStringList editable(DailyReportScreen *s) {
        QStringList out;
        for (int c = 0; c < 6; ++c)
            if (s->rgrGrid->column(c).visible && !s->rgrGrid->column(c).readOnly)
                out << s->rgrGrid->column(c).title;
        return out;
    }
    // Rows are joined with " / " and cells with "|". The cells are cut to the grid's column count,
    // because rowCells may hold more.
    static QString listed(platform::Grid *g) {
        QStringList rows;
        for (int r = 0; r < g->rowCount(); ++r)
            rows << g->rowCells(r).mid(0, g->columnCount()).join(QLatin1Char('|'));
        return rows.join(QStringLiteral(" / "));
    }
    // Returns -1 when the staff number is not listed.
    static int rowOf(DailyReportScreen *s, const QString &staff) { return staffOf(s).indexOf(staff); }
    // No Tab is sent, so the edit stays open in the editor. Each test posts it, moves to another
    // row, or abandons it.
    void typeComment(DailyReportScreen *s, int row, int column, const QString &text) {
        s->rgrGrid->setFocus();
        ASSERT_TRUE(s->rgrGrid->setCurrentCell(row, column));
        auto *line = qobject_cast<QLineEdit *>(s->rgrGrid->openEditor());
        ASSERT_TRUE(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        // Hangul arrives as the input method commits it.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(line, &commit);
    }
    // The yes is queued before F2, because the save asks its question at once.
    void save() {
        prompts.answerYes();
        hotKey(Qt::Key_F2);
    }
    // COALESCE is needed because in SQL || with a NULL yields NULL, so one missing comment would
    // blank the whole result.
    QString comments(const QString &staff) {
        return value(QStringLiteral("SELECT COALESCE(ORDER_0, '') || '|' || COALESCE(ORDER_1, '') || '|' || "
                                    "COALESCE(ORDER_2, '') FROM FB050MS WHERE SALE_DATE = '20261215' AND EMP_NO = '%1'")
                         .arg(staff));
    }
    // The fixed date, edit status 1 and address are set first and the case's params after, so a
    // case can pass its own AEDITSTATUS, as the new-row case does.
    QString call(db::Connection &c, const QList<QPair<QString, QString>> &params) {
        db::StoredProc p(c, QStringLiteral("PR_FBI050MS_01"));
        p.setParam(QStringLiteral("ASALE_DATE"), QStringLiteral("20261215"));
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.9.9.9"));
        for (const auto &[k, v] : params)
            p.setParam(k, v);
        // A refusal comes back as the DbError's message, and an empty string means the procedure
        // accepted the call.
        try {
            p.exec();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    }
};

TEST_P(DailyReports, EachUserSeesTheRowsAndWritesTheCommentOfTheirLevel) {
    // The last day of a staff row still counts.
    db().execute(QStringLiteral("UPDATE AD010MS SET END_DATE = '20261215' WHERE SALES_EMP_NO = '1010001000'"));
    // who labels each case in failures, rows are the staff numbers listed, editable the comment
    // column titles, dept the user's department.
    const struct {
        const char *who;
        const char *login;
        QStringList rows;
        QStringList editable;
        const char *dept;
    } users[] = {
        {"team head", "2024001", {"1010001000", "202400100"}, {"Partjang Opinion"}, "판촉A파트"},
        {"part head", "20240080", {"2024008000", "2024009000"}, {"Partjang Opinion"}, "판촉B파트"},
        {"staff", "10100010", {"1010001000"}, {"Individual Opinion"}, "판촉A파트"},
        {"no staff row", "10100040", {}, {"Individual Opinion"}, ""},
    };
    for (const auto &u : users) {
        SCOPED_TRACE(u.who);
        auto *s = searched<TfrmFBI051>(QString::fromLatin1(u.login));
        EXPECT_EQ(staffOf(s), u.rows);
        EXPECT_EQ(editable(s), u.editable);
        EXPECT_EQ(s->userDept(), QString::fromUtf8(u.dept));
        // The staff and part prints are enabled only when there are rows.
        EXPECT_EQ(s->bbtPrint->isEnabled(), !u.rows.isEmpty()) << "prints only with rows";
        EXPECT_EQ(s->bbtPrint_Part->isEnabled(), !u.rows.isEmpty());
        if (u.rows.isEmpty()) {
            // A user with no staff row gets an empty list and this message.
            EXPECT_EQ(s->statusMessage(), "조회할 내용이 없습니다.");
        }
    }
    // The team screen: every row of the day by department and staff number,
    // only the team head's comment.
    auto *t = searched<TfrmFBI050>(QStringLiteral("2024001"));
    EXPECT_EQ(staffOf(t), (QStringList{"1010001000", "202400100", "2024008000", "2024009000"}));
    EXPECT_EQ(editable(t), QStringList{"Teamjang Opinion"});
    // Columns 3 and 4 are hidden on the team screen, and rows cannot be added or deleted.
    EXPECT_FALSE(t->rgrGrid->column(3).visible);
    EXPECT_FALSE(t->rgrGrid->column(4).visible);
    EXPECT_TRUE(t->bbtAdd->isHidden());
    EXPECT_TRUE(t->bbtDelete->isHidden());
}

// Every title of the day's lists is read whole (the team's attendance
// titles are long ones).
TEST_P(DailyReports, EveryTitleOfTheDaysListsFitsItsColumn) {
    // Every visible column of every sub list must be at least its title's width plus 8 pixels,
    // using the header's own font metrics.
    const auto check = [](DailyReportScreen *s) {
        for (platform::Grid *g : s->subLists()) {
            const QHeaderView *header = g->view()->horizontalHeader();
            for (int c = 0; c < g->columnCount(); ++c) {
                if (!g->column(c).visible)
                    continue;
                EXPECT_GE(g->view()->columnWidth(c), header->fontMetrics().horizontalAdvance(g->column(c).title) + 8)
                    << g->objectName().toStdString() << " " << g->column(c).title.toStdString();
            }
        }
    };
    check(searched<TfrmFBI050>(QStringLiteral("2024001")));
    check(searched<TfrmFBI051>(QStringLiteral("2024001")));
}

TEST_P(DailyReports, ARowChangeShowsOnlyTheNewStaffMembersDay) {
    // Attendance and a leave balance of 1.5 for December are inserted for 20240090, the attendance
    // number paired with staff 2024009000.
    db().execute(QStringLiteral("INSERT INTO QB040MS (EMP_NO, WORK_DATE, WORK_KIND, WORK_REM) VALUES "
                                "('20240090', '20261215', '07', '강릉 기업 연수 상담')"));
    db().execute(QStringLiteral("INSERT INTO QB100MS (EMP_NO, WORK_MONT, R_ACCU_HOLI) VALUES ('20240090', '202612', 1.5)"));
    auto *s = searched<TfrmFBI050>(QStringLiteral("2024001"));
    ASSERT_EQ(s->currentStaffNo(), "1010001000");
    EXPECT_EQ(s->currentDept(), "판촉A파트");
    // The production list is the tab shown first.
    EXPECT_EQ(s->pgcQuotation->currentWidget(), s->rgrProduction) << "production shown first";
    EXPECT_EQ(listed(s->rgrSalesCall), "0930|Cold Call|Tel|(주)한빛전자|김과장|02-555-1234|신년 워크숍 문의");
    EXPECT_EQ(listed(s->rgrVisitPlan), "1100|Courtesy Call|Visit|대한연수원|이부장|031-777-5678|연수 단체 객실 확인");
    EXPECT_EQ(listed(s->rgrSchedule), "1500|Function Consult|E-mail|서울상사|박대리|02-333-9012|송년회 현장 답사 일정");
    ASSERT_EQ(s->rgrQuotation->rowCount(), 3) << "the quotations from today on";
    EXPECT_EQ(s->rgrQuotation->rowCells(0).mid(0, 11).join('|'),
              "2026120001|신년 워크숍|20270114|20270116|12000000|1520000|4400000|0|0|0|17920000");
    // The sums run 2000000 + 1500000 + 700000 = 4200000.
    EXPECT_EQ(listed(s->rgrProduction), "4125119951|한빛전자 추계 워크숍|20261124|20261125|2000000|0|1500000|0|0|700000|4200000")
        << "the settlement's summary line (151) is not counted";
    EXPECT_EQ(listed(s->rgrCancel), "4125119952|서울상사 송년회|20261222|20261223|8800000|확정|행사 취소: 일정 변경")
        << "the cancelled contract that has begun is left out";
    EXPECT_EQ(listed(s->rgrkuntae), "10100010|정상근무|3.5|");

    // Clicking another row reloads every sub list for that member; 2024009000 has only attendance.
    clickRow(s->rgrGrid, rowOf(s, QStringLiteral("2024009000")));
    EXPECT_EQ(s->currentStaffNo(), "2024009000");
    EXPECT_EQ(s->currentDept(), "판촉B파트");
    for (platform::Grid *g : {s->rgrSalesCall, s->rgrVisitPlan, s->rgrSchedule, s->rgrQuotation, s->rgrProduction, s->rgrCancel})
        EXPECT_EQ(g->rowCount(), 0) << g->objectName().toStdString();
    // The attendance list is keyed by an eight-digit number: 2024009000 lists 20240090, and
    // 1010001000 lists 10100010.
    EXPECT_EQ(listed(s->rgrkuntae), "20240090|출장|1.5|강릉 기업 연수 상담");

    clickRow(s->rgrGrid, rowOf(s, QStringLiteral("1010001000")));
    // Back on the first member, each list holds one row, not one row plus the previous member's.
    EXPECT_EQ(s->rgrSalesCall->rowCount(), 1) << "never the previous staff member's rows appended";
    EXPECT_EQ(s->rgrCancel->rowCount(), 1);
}

TEST_P(DailyReports, TheLeaveBalanceMonthTurnsOnTheSixteenth) {
    const struct {
        // Up to the 15th a day's balance is that month's; from the 16th it is the next month's, so
        // 20261216 gives 202701 and December rolls into the next year.
        const char *day, *month;
    } days[] = {{"20261215", "202612"}, {"20261216", "202701"}, {"20261231", "202701"}, {"20260116", "202602"},
                {"20261201", "202612"}};
    for (const auto &d : days)
        EXPECT_EQ(DailyReportScreen::LeaveMonthOf(QString::fromLatin1(d.day)), QString::fromLatin1(d.month)) << d.day;
    // Adds a report row and an annual leave entry for the 16th, and sets January's balance to 2.5.
    db().execute(QStringLiteral("INSERT INTO FB050MS (SALE_DATE, EMP_NO, DEPT_NAME, EMP_NAME) VALUES "
                                "('20261216', '1010001000', '판촉A파트', '박판촉')"));
    db().execute(QStringLiteral("INSERT INTO QB040MS (EMP_NO, WORK_DATE, WORK_KIND) VALUES ('10100010', '20261216', '02')"));
    db().execute(QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = 2.5 WHERE EMP_NO = '10100010' AND WORK_MONT = '202701'"));
    auto *s = searched<TfrmFBI050>(QStringLiteral("2024001"), QStringLiteral("20261216"));
    EXPECT_EQ(listed(s->rgrkuntae), "10100010|연차|2.5|") << "the next month's balance from the 16th";
}

TEST_P(DailyReports, TwoHeadsSavingOneRowKeepBothCommentsAndACancelledEditIsNeverSent) {
    auto *s = searched<TfrmFBI050>(QStringLiteral("2024001"));
    const int r = rowOf(s, QStringLiteral("1010001000"));
    // Meanwhile a part head answers the same row at another workstation.
    std::unique_ptr<db::Connection> other = database().openAnother();
    {
        db::Transaction t(*other);
        EXPECT_EQ(call(*other, {{"AEMP_NO", "1010001000"}, {"AORDER_1", "객실 블록 확인 완료"}, {"AU_EMP_NO", "20240080"}}),
                  QString());
        t.commit();
    }
    // Column 5 is the team head's comment column.
    typeComment(s, r, 5, QStringLiteral("잘했습니다"));
    // Moving to another row posts the open edit before the save.
    s->rgrGrid->setCurrentRow(r == 0 ? 1 : 0);
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(comments("1010001000"), "연수 단체 견적 제출|객실 블록 확인 완료|잘했습니다");
    // U_EMP_NO records the team head as the last writer.
    EXPECT_EQ(value("SELECT U_EMP_NO FROM FB050MS WHERE SALE_DATE = '20261215' AND EMP_NO = '1010001000'"), "2024001");

    // An edit cancelled (nothing asked) and a new search: nothing to save.
    typeComment(s, r, 5, QStringLiteral("지울 말"));
    prompts.clear();
    hotKey(Qt::Key_F8);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    for (platform::Grid *g : s->subLists())
        EXPECT_EQ(g->rowCount(), 0) << g->objectName().toStdString();
    EXPECT_TRUE(s->edt_Sale_Date->hasFocus());
    hotKey(Qt::Key_F3);
    // After a fresh search nothing has changed, so the save refuses with no question.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), "변경된 자료가 없습니다.");
    EXPECT_EQ(comments("1010001000"), "연수 단체 견적 제출|객실 블록 확인 완료|잘했습니다");

    // A staff member writes the own comment in FBI051; the heads' stay.
    auto *own = searched<TfrmFBI051>(QStringLiteral("10100010"));
    ASSERT_EQ(staffOf(own), QStringList{"1010001000"});
    // Column 3 is the staff member's own comment. post() commits the editor, since no row change
    // does it here.
    typeComment(own, 0, 3, QStringLiteral("내일 재방문"));
    own->rgrGrid->post();
    save();
    EXPECT_EQ(comments("1010001000"), "내일 재방문|객실 블록 확인 완료|잘했습니다");
}

TEST_P(DailyReports, TheProcedureWritesOnlyWhatItMayIntoRowsThatExist) {
    using P = QList<QPair<QString, QString>>;
    const QString before = comments("1010001000");
    const struct {
        const char *what;
        P params;
        QString refusal;
    } cases[] = {
        {"someone else's own comment", {{"AEMP_NO", "1010001000"}, {"AORDER_0", "x"}, {"AU_EMP_NO", "2024001"}},
         "본인의 의견만 저장할 수 있습니다."},
        {"a part comment by staff", {{"AEMP_NO", "1010001000"}, {"AORDER_1", "x"}, {"AU_EMP_NO", "20240090"}},
         "파트장 의견을 저장할 권한이 없습니다."},
        {"a row that is not there", {{"AEMP_NO", "1010005000"}, {"AORDER_2", "x"}, {"AU_EMP_NO", "2024001"}},
         "일일보고 자료가 없습니다: 20261215 1010005000"},
        {"a new row", {{"AEMP_NO", "1010001000"}, {"AORDER_2", "x"}, {"AU_EMP_NO", "2024001"}, {"AEDITSTATUS", "2"}},
         "일일보고는 의견만 저장할 수 있습니다."},
        {"a long comment", {{"AEMP_NO", "1010001000"}, {"AORDER_2", QString(51, QLatin1Char('x'))}, {"AU_EMP_NO", "2024001"}},
         "의견은 50자까지 입력할 수 있습니다."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(call(db(), c.params), c.refusal) << c.what;
    // Every refused call leaves the comments and the row count, four, as they were.
    EXPECT_EQ(comments("1010001000"), before);
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB050MS"), "4");
    // Fifty characters of Hangul fit; an emptied comment is stored empty.
    EXPECT_EQ(call(db(), {{"AEMP_NO", "1010001000"}, {"AORDER_2", QString(50, QChar(0xD55C))}, {"AU_EMP_NO", "2024001"}}),
              QString());
    // An emptied part comment is stored empty, which shows as nothing between the two bars.
    EXPECT_EQ(call(db(), {{"AEMP_NO", "1010001000"}, {"AORDER_1", ""}, {"AU_EMP_NO", "20240080"}}), QString());
    EXPECT_EQ(comments("1010001000"), "연수 단체 견적 제출||" + QString(50, QChar(0xD55C)));
}

TEST_P(DailyReports, ThePrintsAskForTheirReportsWithTheExactStrings) {
    auto *s = searched<TfrmFBI050>(QStringLiteral("2024001"));
    clickRow(s->rgrGrid, rowOf(s, QStringLiteral("2024009000")));
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    // The staff print sends the staff number, the day and the next day.
    EXPECT_EQ(asked(), "/second" + kFolder + "DailySalesReport.mrd /rp [2024009000] [20261215] [20261216]");
    QTest::mouseClick(s->bbtPrint_Part, Qt::LeftButton);
    EXPECT_EQ(asked(), "/second" + kFolder + "DailySalesReport_Part.mrd /rp [20261215] [판촉B파트]");
    QTest::mouseClick(s->bbtPrint_Team, Qt::LeftButton);
    EXPECT_EQ(asked(), kFolder + "DailySalesReport_Team.mrd /rp [20261215]");
    // Counts the visible report windows: three presses give three windows.
    int popups = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        popups += qobject_cast<app::TfrmFZP010 *>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(popups, 3) << "each press opens its own window";

    auto *own = searched<TfrmFBI051>(QStringLiteral("10100010"));
    // The staff screen has no team print button at all.
    EXPECT_EQ(own->bbtPrint_Team, nullptr);
    QTest::mouseClick(own->bbtPrint, Qt::LeftButton);
    EXPECT_EQ(asked(), "/second" + kFolder + "DailySalesReport.mrd /rp [1010001000] [20261215] [20261216]");
    QTest::mouseClick(own->bbtPrint_Part, Qt::LeftButton);
    EXPECT_EQ(asked(), "/second" + kFolder + "DailySalesReport_Part.mrd /rp [20261215] [판촉A파트]");
}

TEST_P(DailyReports, ADiarySaveCreatesTheDaysReportRowOnce) {
    // Each diary entry is written through the diary procedure in its own committed transaction,
    // saved by 20240090.
    auto diary = [&](const char *staff, const char *day, const char *status, const char *seq) {
        db::StoredProc p(db(), QStringLiteral("PR_FBI030MS_01"));
        for (const auto &[k, v] : QList<QPair<const char *, const char *>>{
                 {"AEMP_NO", staff}, {"ASALE_DATE", day}, {"ASALE_TIME", "1000"}, {"AUPMU_GUBUN", "1"},
                 {"ACONTENTS_GUBUN", "1"}, {"ACONSULT_WAY", "3"}, {"ACOMPANY_NAME", "상담처"}, {"AREPORT_GUBUN", "Y"},
                 {"AKEY_SEQ", seq}, {"AU_EMP_NO", "20240090"}, {"AU_IP", "10.1.2.3"}, {"AEDITSTATUS", status}})
            p.setParam(QString::fromLatin1(k), QString::fromUtf8(v));
        db::Transaction t(db());
        p.exec();
        t.commit();
    };
    // Two new entries, then an update of entry 1, on a day with no report row, create that day's
    // row once, with its department and name filled and no comments.
    diary("2024009000", "20261216", "2", "");
    diary("2024009000", "20261216", "2", "");
    diary("2024009000", "20261216", "1", "1");
    EXPECT_EQ(rowsOf(db(), "SELECT EMP_NO, DEPT_NAME, EMP_NAME, COALESCE(ORDER_0, '') || COALESCE(ORDER_1, '') || "
                           "COALESCE(ORDER_2, '') FROM FB050MS WHERE SALE_DATE = '20261216'"),
              QStringList{"2024009000|판촉B파트|오판촉|"});
    // A day that has its row keeps it as it stands.
    const QString before = comments("2024009000");
    // A diary save on a day that already has its row leaves that row's comments untouched, and the
    // day still has four rows.
    diary("2024009000", "20261215", "2", "");
    EXPECT_EQ(comments("2024009000"), before);
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB050MS WHERE SALE_DATE = '20261215'"), "4");
    // The part head lists the new row.
    auto *s = searched<TfrmFBI051>(QStringLiteral("20240080"), QStringLiteral("20261216"));
    EXPECT_EQ(staffOf(s), QStringList{"2024009000"});
    // Two entries: the update with key 1 added no third.
    EXPECT_EQ(s->rgrSalesCall->rowCount(), 2);
}

PILO_DB_TEST_SUITE(DailyReports);

} // namespace fbi050_test
