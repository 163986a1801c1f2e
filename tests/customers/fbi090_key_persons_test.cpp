// The key persons on both engines, driven as a user would: a candidate
// ticked in FBI090 leaves it and is listed by FBS092, new rows numbered per
// staff member, the protected columns stored protected and shown readable,
// FBS091's Excel file read back, and the preview windows' parameter strings
// as the loopback report server received them.
#include "app/fah010_lookup_dialog.h"
#include "customers/fbi090_key_persons.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/protect.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/modal_driver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace fbi090_test {

using namespace customers_test;
using customers::KeymanScreen;
using customers::TfrmFBI090;
using customers::TfrmFBR091;
using customers::TfrmFBR092;
using customers::TfrmFBS091;
using customers::TfrmFBS092;

// Status text the screen shows after a successful save; both save tests compare statusMessage()
// against it.
const QString kSaved = QStringLiteral("자료를 저장했습니다.");

// Each test starts logged in as staff member 2024001. Screens are opened and searched with F3, and
// grid cells are read and typed by field name rather than by index. Saving answers the
// confirmation with Yes, and stored rows of FB090MS are read straight from the database.
class KeyPersonsTest : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        // Returns early when the base fixture has skipped the test, so no login is attempted.
        if (IsSkipped())
            return;
        login(QStringLiteral("2024001"));
    }
    template <class Screen> Screen *open() {
        // F3 runs the screen's search, so the grid already holds rows when the screen is returned.
        auto *s = show(new Screen);
        hotKey(Qt::Key_F3);
        return s;
    }
    // Collects the cell text of every row under the named field, top to bottom; the tests compare
    // these lists in order.
    static QStringList column(KeymanScreen *s, const char *name) {
        QStringList out;
        const int c = s->columnOf(name);
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << s->rgrGrid->cell(r, c);
        return out;
    }
    static void type(KeymanScreen *s, int row, const char *name, const QString &text) {
        // The cell is made current before the edit, so the row being typed into is also the grid's
        // current row.
        s->rgrGrid->setCurrentCell(row, s->columnOf(name));
        s->rgrGrid->editCell(row, s->columnOf(name), text);
    }
    void save() {
        // The Yes answer is queued before F2 so the confirmation that the save raises is answered.
        prompts.answerYes();
        hotKey(Qt::Key_F2);
    }
    QString stored(const QString &emp, const QString &seq, const QString &expr) {
        // The arguments are pasted into the SQL text, so expr may be a whole expression. The
        // result is the raw stored value, which is why protected columns can be checked with
        // schema::isProtected.
        return value(QStringLiteral("SELECT %1 FROM FB090MS WHERE EMP_NO = '%2' AND SEQ_NO = '%3'").arg(expr, emp, seq));
    }
    // The report server named in the settings; the key's file stays.
    void startReportServer() {
        // An ASSERT inside a void helper ends only this helper; the calling test goes on.
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        // Any path the viewer asks for is answered with this small page.
        server.setFallback(page);
        // The settings file points the report URL at the loopback server's baseUrl, so every
        // preview request reaches this fixture.
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Security]\nPasswordKey=demo-key\n[Server]\nReportServerUrl=%1\n")
                      .arg(server.baseUrl())
                      .toUtf8());
    }
    // What the server was asked since the last call: path and parameter string.
    QStringList asked(int expected) {
        server.waitForRequests(expected);
        // qWait processes events, so a request beyond the expected count that arrives in these 20
        // ms is still listed and makes the comparison fail.
        QTest::qWait(20);
        QStringList out;
        for (const auto &r : server.requests())
            out << r.path + QLatin1Char(' ') + r.query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
        // Cleared so that the next call sees only the requests made after this one.
        server.clearRequests();
        return out;
    }
    test_support::HttpServer server;
};

TEST_P(KeyPersonsTest, ATickedCandidateMovesToTheRegisteredListAndNewRowsAreNumberedAndProtected) {
    auto *s = open<TfrmFBI090>();
    // The staff field shows the login id followed by "00": 2024001 gives 202400100 here, and
    // 1010001 gives 101000100 in the next test.
    EXPECT_EQ(s->edt_Emp_No->text(), "202400100");
    EXPECT_EQ(s->wlbl_Emp_No->text(), "홍길동");
    // The staff number and its lookup button are locked to the logged-in user.
    EXPECT_FALSE(s->edt_Emp_No->isEnabled());
    EXPECT_FALSE(s->bbt_Emp_No->isEnabled());
    EXPECT_EQ(column(s, "COMPANY_NAME"), (QStringList{"가람건설", "미래금융"}));
    EXPECT_EQ(column(s, "KEYMAN_TEL"), (QStringList{"02-321-4500", "02-888-9100"}));
    // The second candidate has no ID_NO, so its cell reads as an empty string.
    EXPECT_EQ(column(s, "ID_NO"), (QStringList{"2148654321", ""}));
    // These columns are hidden, yet column() still reads them, as the SEQ_NO check after the save
    // shows.
    EXPECT_FALSE(s->rgrGrid->column(s->columnOf("SEQ_NO")).visible);
    EXPECT_FALSE(s->rgrGrid->column(s->columnOf("QUOTATION_NO")).visible);

    // Ticked and a new candidate typed in: both stored, the new one numbered
    // after the staff member's highest, its personal columns protected.
    type(s, 0, "REGIST_YN", QStringLiteral("Y"));
    type(s, 0, "KEYMAN_HANDPHONE", QStringLiteral("010-9999-0000"));
    // F4 sent to the focused grid adds a row and makes it current, after the two loaded rows, at
    // index 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    const int fresh = s->rgrGrid->currentRow();
    ASSERT_EQ(fresh, 2);
    type(s, fresh, "COMPANY_NAME", QStringLiteral("새누리상사"));
    type(s, fresh, "ID_NO", QStringLiteral("1234567891"));
    type(s, fresh, "KEYMAN_NAME", QStringLiteral("문대리"));
    type(s, fresh, "KEYMAN_TEL", QStringLiteral("02-123-4567"));
    type(s, fresh, "KEYMAN_EMAIL", QStringLiteral("moon@saenuri.example"));
    s->rgrGrid->setCurrentRow(0);
    save();
    EXPECT_EQ(s->statusMessage(), kSaved) << prompts.texts().join(" / ").toStdString();
    // After the save the grid is reloaded and the ticked row 0 is gone, because it is now
    // registered.
    EXPECT_EQ(column(s, "COMPANY_NAME"), (QStringList{"미래금융", "새누리상사"})) << "the registered one has left";
    // The ticked row was 102, which is read back below. The staff member's highest number was 103,
    // so the new row gets 104.
    EXPECT_EQ(column(s, "SEQ_NO"), (QStringList{"103", "104"}));
    EXPECT_EQ(column(s, "KEYMAN_TEL"), (QStringList{"02-888-9100", "02-123-4567"}));
    // Each personal column of the new row is stored in protected form.
    for (const char *c : {"ID_NO", "KEYMAN_TEL", "KEYMAN_EMAIL"})
        EXPECT_TRUE(schema::isProtected(stored("202400100", "104", QString::fromLatin1(c)))) << c;
    EXPECT_TRUE(schema::isProtected(stored("202400100", "102", "KEYMAN_HANDPHONE")));
    // One query joins REGIST_YN with the phone and ID passed through FN_ZA010MS_04. "Y",
    // "010-9999-0000" and "2148654321" come back as one readable string.
    EXPECT_EQ(stored("202400100", "102", "REGIST_YN || FN_ZA010MS_04(KEYMAN_HANDPHONE) || FN_ZA010MS_04(ID_NO)"),
              "Y010-9999-00002148654321");

    // FBS092: the registered key persons of every staff member, read-only.
    auto *r = show(new TfrmFBS092);
    // FBS092 opens with no staff number, so its F3 search covers every staff member.
    EXPECT_EQ(r->edt_Emp_No->text(), QString());
    hotKey(Qt::Key_F3);
    // The row just registered appears second, among the other registered rows.
    EXPECT_EQ(column(r, "SALES_EMP_NAME"), (QStringList{"홍길동", "홍길동", "김영희"}));
    EXPECT_EQ(column(r, "COMPANY_NAME"), (QStringList{"한빛전자", "가람건설", "푸른여행사"}));
    EXPECT_EQ(column(r, "KEYMAN_HANDPHONE"), (QStringList{"010-5551-1200", "010-9999-0000", "010-4440-1000"}));
    EXPECT_EQ(column(r, "ID_NO"), (QStringList{"1208112345", "2148654321", "1058677777"}));
    EXPECT_EQ(r->rgrGrid->column(0).title, "관리담당직원");
    // The screen is read-only: grid editing is off, the save, add and delete buttons are hidden,
    // and the filter fields are disabled.
    EXPECT_FALSE(r->rgrGrid->options().editing);
    for (QPushButton *b : {r->bbtSave, r->bbtAdd, r->bbtDelete})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QWidget *f : {static_cast<QWidget *>(r->edt_company), static_cast<QWidget *>(r->edt_email),
                       static_cast<QWidget *>(r->edt_Emp_No)})
        EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
}

TEST_P(KeyPersonsTest, AStaffMemberWithoutCandidatesGetsOneEmptyRowThatIsNotSaved) {
    login(QStringLiteral("1010001"));
    auto *s = open<TfrmFBI090>();
    EXPECT_EQ(s->edt_Emp_No->text(), "101000100");
    // Without candidates the grid still gets one empty row.
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    prompts.clear();
    // No Yes is queued: the untouched empty row counts as no change, so the only prompt is the
    // "nothing changed" message and no row is written.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"변경된 자료가 없습니다."});
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB090MS WHERE EMP_NO = '101000100'"), "0");
}

TEST_P(KeyPersonsTest, Fbs091ListsTheUsersRowsAndItsExcelFileMasksAResidentNumber) {
    // A person's registration number instead of a business number.
    db::Query(db(), QStringLiteral("UPDATE FB090MS SET ID_NO = NULL WHERE EMP_NO = '202400100' AND SEQ_NO = '103'")).exec();
    auto *s = open<TfrmFBS091>();
    // FBS091 lists only the logged-in user's rows, registered or not, which is why a row FBS092
    // showed as registered appears here too.
    EXPECT_EQ(column(s, "COMPANY_NAME"), (QStringList{"한빛전자", "가람건설", "미래금융"}));
    EXPECT_FALSE(s->rgrGrid->column(s->columnOf("REGIST_YN")).visible);
    EXPECT_TRUE(s->bbtDelete->isHidden());
    EXPECT_FALSE(s->edt_company->isEnabled());
    type(s, 2, "ID_NO", QStringLiteral("8505051234567"));
    s->rgrGrid->setCurrentRow(0);
    save();
    EXPECT_EQ(s->statusMessage(), kSaved) << prompts.texts().join(" / ").toStdString();
    EXPECT_TRUE(schema::isProtected(stored("202400100", "103", "ID_NO")));
    // After the save and reload, the owner's grid shows the stored number in full.
    EXPECT_EQ(column(s, "ID_NO"), (QStringList{"1208112345", "2148654321", "8505051234567"})) << "readable to its owner";

    const QString path = home.filePath(QStringLiteral("FBS091.xls"));
    prompts.clear();
    // The file dialog is answered with the path, and the following question about opening the file
    // is answered No.
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts().last(), "저장한 Excel 파일을 불러올까요?");
    ASSERT_TRUE(QFile::exists(path));
    QProcess p;
    // python3 with xlrd reads the .xls and prints every cell as a string, one JSON array per sheet
    // row; the test needs both on the machine.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys,xlrd\nb=xlrd.open_workbook(sys.argv[1])\n"
                            "s=b.sheet_by_index(0)\nprint(json.dumps([[str(s.cell(r,c).value) for c in range(s.ncols)] "
                            "for r in range(s.nrows)]))\n"),
             path});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 6) << "title, bands, titles and three rows";
    EXPECT_EQ(rows.at(0).toArray().at(0).toString(), s->windowTitle());
    const int id = s->columnOf("ID_NO");
    // Sheet columns line up with grid column indexes, and data rows start at sheet row 3. Grid row
    // 2 is therefore sheet row 5.
    EXPECT_EQ(rows.at(2).toArray().at(id).toString(), "사업자번호");
    EXPECT_EQ(rows.at(3).toArray().at(id).toString(), "1208112345");
    // In the file the resident number keeps its first seven digits with a dash after the sixth,
    // and the rest are starred: 8505051234567 becomes 850505-1******.
    EXPECT_EQ(rows.at(5).toArray().at(id).toString(), "850505-1******");
    EXPECT_EQ(rows.at(5).toArray().at(s->columnOf("KEYMAN_TEL")).toString(), "02-888-9100");
    EXPECT_EQ(s->rgrGrid->cell(2, id), "8505051234567") << "the grid keeps the number";
}

TEST_P(KeyPersonsTest, ThePreviewsSendTheNineFieldsInTheirOwnOrder) {
    startReportServer();
    auto *s = open<TfrmFBS091>();
    // Filter text lands at fixed places in rp. In FBR091 the staff number is first, the company
    // second, the mobile seventh and the phone eighth. FBS092 below puts the phone seventh and the
    // mobile eighth.
    s->edt_company->setText(QStringLiteral("한빛"));
    s->edt_handphone->setText(QStringLiteral("010"));
    s->edt_tel->setText(QStringLiteral("02"));
    bool shown = false;
    // FBR091 opens as a modal window; the checks run while it is open, and it is closed from
    // inside.
    modal_driver::withModal<TfrmFBR091>([&] { QTest::mouseClick(s->bbtPreview, Qt::LeftButton); },
                                        [&](TfrmFBR091 &w) {
                                            shown = true;
                                            EXPECT_EQ(w.Rdviewer401->ZoomRatio(), 90);
                                            // Exactly one request is expected while the FBR091
                                            // window is open.
                                            EXPECT_EQ(asked(1), QStringList{"/REPORT/단체관리/행사담당자등록조회.mrd "
                                                                            "/rp [202400100] [한빛] [] [] [] [] [010] [02] []"});
                                            w.close();
                                        });
    EXPECT_TRUE(shown);

    auto *r = open<TfrmFBS092>();
    r->edt_tel->setText(QStringLiteral("02"));
    r->edt_handphone->setText(QStringLiteral("010"));
    // Counts the FBR092 windows currently visible among the top-level widgets.
    const auto windows = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<TfrmFBR092 *>(w) && w->isVisible() ? 1 : 0;
        return n;
    };
    QTest::mouseClick(r->bbtPreview, Qt::LeftButton);
    QTest::mouseClick(r->bbtPreview, Qt::LeftButton);
    // The FBS092 preview does not block, so each press adds a window.
    EXPECT_EQ(windows(), 2) << "a window per press, none waited for";
    const QString rp = QStringLiteral("/REPORT/단체관리/키맨등록리스트.mrd /rp [] [] [] [] [] [] [02] [010] []");
    EXPECT_EQ(asked(2), (QStringList{rp, rp}));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmFBR092 *>(w))
            w->close();
}

PILO_DB_TEST_SUITE(KeyPersonsTest);

} // namespace fbi090_test
