// The group merge driven by keys and clicks on both engines: the flags saved,
// the dialog's standard group taken by a double click, every reference of
// the merged group moved (contracts with their versions raised, earnings
// added up, a repeated use number renumbered, key persons), the merged group
// gone from the lookups; refusals that change nothing; a merge saved while
// another workstation adds uses of the standard group; and the contact
// lookup whose panel follows the row.
#include "customers/ffi011_group_contacts.h"
#include "customers/ffi040_group_merge.h"

#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/row_version_check.h"

#include <QCheckBox>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

namespace ffi040_test {

using namespace customers_test;
using customers::TfrmFFI040;
using customers::TfrmFFI042;

// The save question. A full merge asks it twice, once on the list screen and once in the dialog,
// hence answerYes(2) and the two expected copies.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
// The kept group and the group folded into it. Both share the prefix 40001007 that the LIKE
// queries select on.
const QString kStandard = QStringLiteral("4000100701"), kMerged = QStringLiteral("4000100702");

class GroupMergeTest : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        // Adds a key person who points at the merged group, so the merge can be checked to move
        // FB090MS.QUOTATION_NO to kStandard.
        db().execute(QStringLiteral("INSERT INTO FB090MS (EMP_NO, SEQ_NO, QUOTATION_NO, KEYMAN_NAME) "
                                    "VALUES ('1010004000', '1', '4000100702', '문과장')"));
    }
    // Drives the dialog: the standard row double-clicked, then Save.
    static void merge(TfrmFFI042 &d, const QString &standard) {
        // Lets the dialog's grid fill before it is scanned.
        QTest::qWait(50);
        // Every row whose first column is the standard number gets a click and then a double click
        // on its second cell's centre; the double click is what takes the group. If no row
        // matches, Save is still clicked without a choice.
        for (int r = 0; r < d.rgrGrid->rowCount(); ++r)
            if (d.rgrGrid->cell(r, 0) == standard) {
                QTableView *view = d.rgrGrid->view();
                const QRect rect = view->visualRect(view->model()->index(r, 1));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
            }
        d.bbtSave->click();
    }
    // A short alias for value, used in the long SQL checks below.
    QString v(const QString &sql) { return value(sql); }
};

TEST_P(GroupMergeTest, EveryReferenceMovesToTheStandardGroupAndTheMergedOneLeavesTheLookups) {
    // The contract's version before the merge is needed twice: to show that the merge raised it,
    // and later as the stale version a second screen sends.
    const QString loadedVersion = v(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126080002'"));
    auto *s = show(new TfrmFFI040);
    retype(s->edt_member_name, QStringLiteral("세림"), false);
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    // Both flags are set already: "Y/N All Check" ticked once sends them again.
    QTest::mouseClick(s->ckbAllYn, Qt::LeftButton, {}, QPoint(8, s->ckbAllYn->height() / 2));
    bool opened = false;
    // The dialog hook is replaced. withModal runs the first lambda, which blocks in ShowModal, and
    // drives the open dialog through the second.
    s->openMergeDialog = [&](const QString &name) {
        EXPECT_EQ(name, QStringLiteral("세림"));
        modal_driver::withModal<TfrmFFI042>(
            [&] {
                TfrmFFI042 dialog(s);
                dialog.MemberName = name;
                dialog.ShowModal();
            },
            [&](TfrmFFI042 &d) {
                opened = true;
                EXPECT_EQ(d.rgrGrid->rowCount(), 2);
                merge(d, kStandard);
                EXPECT_EQ(d.wlbl_MemberName->text(), QStringLiteral("세림산업"));
            });
    };
    prompts.answerYes(2);
    hotKey(Qt::Key_F2);
    EXPECT_TRUE(opened);
    EXPECT_EQ(prompts.texts(), (QStringList{kSaveQuestion, kSaveQuestion}));

    // The contract now belongs to the standard group, and its row version went up.
    EXPECT_EQ(v(QStringLiteral("SELECT MEMBER_NO FROM FA010MS WHERE EVENT_NO = '4126080002'")), kStandard);
    EXPECT_GT(v(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126080002'")).toLongLong(),
              loadedVersion.toLongLong());
    // Both earnings rows now belong to the standard group. The merged group's row keeps its
    // EVENT_NO and amount.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT MEMBER_NO, EVENT_NO, POINT_AMT FROM FF010MS WHERE MEMBER_NO LIKE '40001007%' "
                                          "ORDER BY EVENT_NO")),
              (QStringList{QStringLiteral("4000100701|4126080001|120000"), QStringLiteral("4000100701|4126080002|30000")}));
    // The use number both held for the banquet: the merged one follows.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT MEMBER_NO, EVENT_NO, SEQ_NO, POINT_AMT FROM FF020MS "
                                          "WHERE MEMBER_NO LIKE '40001007%' ORDER BY SEQ_NO")),
              (QStringList{QStringLiteral("4000100701|4126080001|1|35000"), QStringLiteral("4000100701|4126080001|2|10000")}));
    // The key person added in SetUp now points at the standard group.
    EXPECT_EQ(v(QStringLiteral("SELECT QUOTATION_NO FROM FB090MS WHERE EMP_NO = '1010004000' AND SEQ_NO = '1'")), kStandard);
    EXPECT_EQ(v(QStringLiteral("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '4000100702'")), QStringLiteral("20261215"));
    // After the merge, neither group keeps its flag set.
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO LIKE '40001007%' AND SEX_CODE = 'Y'")),
              QStringLiteral("0"));
    // The balance is the sum: earned 150000, used 45000.
    EXPECT_EQ(v(QStringLiteral("SELECT SUM(POINT_AMT) FROM FF010MS WHERE MEMBER_NO = '4000100701'")), QStringLiteral("150000"));
    // FFI040 searched again: only the standard group is left.
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    // Re-searching lists only the standard group, so the merged one no longer appears.
    EXPECT_EQ(s->rgrGrid->cell(0, 0), kStandard);

    // A contract screen that loaded the merged group's contract before.
    db::StoredProc p(db(), QStringLiteral("PR_FA010MS_01"));
    // A contract save that still carries the merged group and the version loaded before the merge.
    p.setParam(QStringLiteral("AEVENT_NO"), QStringLiteral("4126080002"));
    p.setParam(QStringLiteral("AEVENT_NAME"), QStringLiteral("세림산업 영업팀 워크숍"));
    p.setParam(QStringLiteral("AMEMBER_NO"), kMerged);
    p.setParam(QStringLiteral("AROW_VERSION"), loadedVersion);
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
    // The refusal comes back in OUT_MESSAGE rather than as a DbError. The stored member stays the
    // standard group.
    p.exec();
    EXPECT_TRUE(p.outputText(QStringLiteral("OUT_MESSAGE")).contains(QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다")));
    EXPECT_EQ(v(QStringLiteral("SELECT MEMBER_NO FROM FA010MS WHERE EVENT_NO = '4126080002'")), kStandard);
}

// "Y/N All Check" puts every listed row into the change log, also a flag it
// leaves as it was: with the demo's groups flagged already, one tick and F2
// ask to save, send every row and open the merge dialog; a save with no tick
// says that nothing changed and opens nothing.
TEST_P(GroupMergeTest, AllCheckSendsEveryRowAndOpensTheMergeDialogEvenWhenTheFlagsWereSet) {
    ASSERT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO LIKE '40001007%' AND SEX_CODE = 'Y'")),
              QStringLiteral("2"));
    // Each case gives the number of ticks on the all-check box, the exact prompts expected,
    // whether the dialog opens, and the flags stored afterwards.
    const struct {
        const char *what;
        int clicks;
        QStringList boxes;
        bool dialog;
        QString flags;   // as stored after
    } cases[] = {
        {"no tick", 0, {QStringLiteral("변경된 자료가 없습니다.")}, false, QStringLiteral("Y,Y")},
        {"ticked: every flag Y as it was", 1, {kSaveQuestion}, true, QStringLiteral("Y,Y")},
        {"ticked and cleared", 2, {kSaveQuestion}, true, QStringLiteral("N,N")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All flags are reset to Y first, so each case starts from the same data.
        db().execute(QStringLiteral("UPDATE BA040MS SET SEX_CODE = 'Y' WHERE MEMBER_NO LIKE '40001007%'"));
        auto *s = show(new TfrmFFI040);
        retype(s->edt_member_name, QStringLiteral("세림"), false);
        hotKey(Qt::Key_F3);
        ASSERT_EQ(s->rgrGrid->rowCount(), 2);
        for (int i = 0; i < c.clicks; ++i)
            QTest::mouseClick(s->ckbAllYn, Qt::LeftButton, {}, QPoint(8, s->ckbAllYn->height() / 2));
        bool opened = false;
        s->openMergeDialog = [&](const QString &name) {
            opened = true;
            EXPECT_EQ(name, QStringLiteral("세림"));
        };
        // Every flag the save sends, as "number=flag".
        QStringList sent;
        // A copy of the registered procedure is made whose body records "number=flag" for each
        // call and then runs the original body. It is registered for this F2 only, and the
        // original is registered again right after.
        const db::ProcedureDef original = *db::ProcedureRegistry::global().findProcedure(QStringLiteral("PR_FFI040MS_01"));
        db::ProcedureDef recording = original;
        recording.body = [&](db::ProcedureCall &call) {
            sent << call.text(QStringLiteral("AMEMBER_NO")) + QLatin1Char('=') + call.text(QStringLiteral("ASEX_CODE"));
            original.body(call);
        };
        db::ProcedureRegistry::global().addProcedure(recording);
        prompts.clear();
        if (c.dialog)
            prompts.answerYes();
        s->rgrGrid->setFocus();
        hotKey(Qt::Key_F2);
        db::ProcedureRegistry::global().addProcedure(original);
        EXPECT_EQ(prompts.texts(), c.boxes);
        EXPECT_EQ(opened, c.dialog);
        // One tick sends Y and two ticks send N. The untouched case expects nothing sent, so its
        // flag is never compared.
        const QString flag = c.clicks == 1 ? QStringLiteral("Y") : QStringLiteral("N");
        EXPECT_EQ(sent, c.dialog ? QStringList({kStandard + QLatin1Char('=') + flag, kMerged + QLatin1Char('=') + flag})
                                 : QStringList());
        EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT SEX_CODE FROM BA040MS WHERE MEMBER_NO LIKE '40001007%' "
                                              "ORDER BY MEMBER_NO"))
                      .join(QLatin1Char(',')),
                  c.flags);
        // The screen is deleted here, so the fixture's pointer to it is cleared as well.
        delete s;
        shownScreen = nullptr;
    }
}

TEST_P(GroupMergeTest, AnUnlistedStandardAnEmptyNameAndARefusalMidwayChangeNothing) {
    // A snapshot of the groups, the contracts and the uses. Each refusal must leave it equal to
    // before.
    const auto snapshot = [&] {
        return rowsOf(db(), QStringLiteral("SELECT MEMBER_NO, USE_DATE_TO, SEX_CODE FROM BA040MS WHERE MEMBER_NO LIKE '40001007%' "
                                           "ORDER BY 1")) +
               rowsOf(db(), QStringLiteral("SELECT EVENT_NO, MEMBER_NO FROM FA010MS WHERE EVENT_NO LIKE '412608%' ORDER BY 1")) +
               rowsOf(db(), QStringLiteral("SELECT MEMBER_NO, EVENT_NO, SEQ_NO FROM FF020MS ORDER BY 1, 2, 3"));
    };
    const QStringList before = snapshot();
    // The cases are: a standard not in the list, an empty name, a nine-digit number, and a merged
    // group whose flag is cleared after the dialog listed it.
    const struct Case {
        const char *name, *standard, *message;
        bool clearFlagFirst;
    } cases[] = {
        {"세림", "4000100100", "기준 단체는 조회된 단체 중에서 선택하세요.", false},
        {"", "4000100701", "단체명을 입력하세요.", false},
        {"세림", "400010070", "기준단체번호를 선택하지 않았습니다.\r\n확인하시기 바랍니다.", false},
        // The merged group's flag was cleared elsewhere after the dialog listed it.
        {"세림", "4000100701", "자료를 저장하지 못했습니다.\r\r에러내용:\r통합 대상으로 선택되지 않은 단체입니다: 세림산업(주)(4000100702)",
         true},
    };
    for (const Case &c : cases) {
        prompts.clear();
        TfrmFFI042 d;
        d.MemberName = QString::fromUtf8(c.name);
        // d lives on this loop's stack, so the fixture's pointer to it is cleared right after
        // show.
        show(&d);
        shownScreen = nullptr;
        ASSERT_GE(d.rgrGrid->rowCount(), 2) << c.name;
        // The flag is cleared only after the list is loaded, and Yes is answered to the save
        // question, so the refusal comes from the procedure during the save. Y is restored
        // afterwards so the snapshot and the later cases match.
        if (c.clearFlagFirst) {
            db().execute(QStringLiteral("UPDATE BA040MS SET SEX_CODE = 'N' WHERE MEMBER_NO = '4000100702'"));
            prompts.answerYes();
        }
        retype(d.edt_MemberNo, QString::fromUtf8(c.standard), false);
        d.bbtSave->click();
        // lastText is used because the flag-cleared case shows the save question before its error.
        EXPECT_EQ(prompts.lastText(), QString::fromUtf8(c.message)) << c.standard;
        if (c.clearFlagFirst)
            db().execute(QStringLiteral("UPDATE BA040MS SET SEX_CODE = 'Y' WHERE MEMBER_NO = '4000100702'"));
        EXPECT_EQ(snapshot(), before) << c.standard;
    }
    // The procedures themselves: an unflagged group, an unknown standard, a bad flag.
    db::StoredProc m(db(), QStringLiteral("PR_FFI040DT_01"));
    // The procedures alone: a member that is not flagged, then a standard number that is not
    // stored, then the flag X. Each must throw and leave the snapshot intact.
    m.setParam(QStringLiteral("aSTANDARD_MEMBER"), kStandard);
    m.setParam(QStringLiteral("AMEMBER_NO"), QStringLiteral("4000100200"));
    EXPECT_THROW(m.exec(), db::DbError);
    m.setParam(QStringLiteral("aSTANDARD_MEMBER"), QStringLiteral("4000999999"));
    m.setParam(QStringLiteral("AMEMBER_NO"), kMerged);
    EXPECT_THROW(m.exec(), db::DbError);
    db::StoredProc f(db(), QStringLiteral("PR_FFI040MS_01"));
    f.setParam(QStringLiteral("AMEMBER_NO"), kMerged);
    f.setParam(QStringLiteral("ASEX_CODE"), QStringLiteral("X"));
    EXPECT_THROW(f.exec(), db::DbError);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(GroupMergeTest, TheContactLookupFindsGroupsByPartOfTheirNameAndItsPanelFollowsTheRow) {
    auto *s = show(new customers::TfrmFFI011);
    // The lookup screen cannot save or add; its field is read-only and its panel is only for
    // display.
    EXPECT_TRUE(s->bbtSave->isHidden());
    EXPECT_TRUE(s->bbtAdd->isHidden());
    retype(s->edt_member_name, QStringLiteral("세림"), false);
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(s->rgrGrid->cell(0, 1), QStringLiteral("세림산업"));
    EXPECT_EQ(s->edt_Office_Address2->text(), QStringLiteral("세림빌딩 5층"));
    EXPECT_EQ(s->edt_Remarks->text(), QStringLiteral("본사 총무팀"));
    EXPECT_TRUE(s->edt_Remarks->isReadOnly());
    // Selecting the second row replaces the panel's fields with that group's values, including an
    // empty address line.
    clickRow(s->rgrGrid, 1);
    EXPECT_EQ(s->edt_Office_Address2->text(), QString());
    EXPECT_EQ(s->edt_Fax->text(), QStringLiteral("02-777-0102"));
    // A part of another name; the ended club is not offered.
    hotKey(Qt::Key_F8);
    retype(s->edt_member_name, QStringLiteral("동호회"), false);
    hotKey(Qt::Key_F3);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
}

TEST_P(GroupMergeTest, ATypedBackslashIsAPlainCharacterOfTheNamesSearched) {
    // In the C++ literal, '\\' is a single backslash, so the stored name holds one backslash.
    db().execute(QStringLiteral("UPDATE BA040MS SET MEMBER_NAME = '세림\\산업' WHERE MEMBER_NAME = '세림산업'"));
    ASSERT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NAME = '세림\\산업'")), "1");
    auto *s = show(new customers::TfrmFFI011);
    const struct {
        const char *typed;
        int found;
    } cases[] = {{"림\\산", 1}, {"\\", 1}, {"세림\\산업", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        retype(s->edt_member_name, QString::fromUtf8(c.typed), false);
        hotKey(Qt::Key_F3);
        EXPECT_EQ(s->rgrGrid->rowCount(), c.found);
        if (c.found == 1) {
            EXPECT_EQ(s->rgrGrid->cell(0, 1), QStringLiteral("세림\\산업"));
        }
        // F8 returns to search mode so the next case can type a name.
        hotKey(Qt::Key_F8);
    }
}

// One workstation merges while another adds uses of the standard group at
// the banquet the merged group's use repeats a number of: both saves go
// through, in the transactions the screens begin, and every use keeps a
// number of its own.
TEST_P(GroupMergeTest, AMergeAndNewUsesOfTheStandardGroupSavedAtOnceKeepEveryUse) {
    const QString ev = QStringLiteral("4126080001");
    constexpr int kUses = 10;
    // Both workstations open their own connection and then wait here, so the two saves start
    // together.
    std::latch start(2);
    QString failures[2];
    // Any std::exception is stored in this thread's own slot in failures, and the slots are read
    // only after both joins.
    const auto station = [&](int i, const std::function<void(db::Connection &)> &save) {
        try {
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            save(c);
        } catch (const std::exception &e) {
            failures[i] = QString::fromUtf8(e.what());
        }
    };
    // Ten uses of the standard group at the same banquet, each committed in its own transaction.
    // The points 100 to 109 make each row recognisable.
    std::thread uses(station, 0, [&](db::Connection &c) {
        for (int n = 0; n < kUses; ++n) {
            db::Transaction t(c);
            db::StoredProc p(c, QStringLiteral("PR_FF020MS_01"));
            p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
            p.setParam(QStringLiteral("AMEMBER_NO"), kStandard);
            p.setParam(QStringLiteral("AEVENT_NO"), ev);
            p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("3001"));
            p.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("F1001"));
            p.setParam(QStringLiteral("APOINT_AMT"), QString::number(100 + n));
            p.exec();
            t.commit();
        }
    });
    std::thread merging(station, 1, [&](db::Connection &c) {
        // The whole merge runs in one transaction: the standard group is passed first, then the
        // merged one.
        db::Transaction t(c);
        db::StoredProc m(c, QStringLiteral("PR_FFI040DT_01"));
        m.setParam(QStringLiteral("aSTANDARD_MEMBER"), kStandard);
        for (const QString &member : {kStandard, kMerged}) {
            m.setParam(QStringLiteral("AMEMBER_NO"), member);
            m.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            m.exec();
        }
        t.commit();
    });
    uses.join();
    merging.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());

    // The expected rows are 2 moved by the merge plus the 10 new uses, 12 in all. Their SEQ_NO
    // values must run 1 to 12 with no gap or repeat.
    const QStringList stored = rowsOf(db(), QStringLiteral("SELECT SEQ_NO, POINT_AMT FROM FF020MS WHERE MEMBER_NO = '%1' "
                                                           "AND EVENT_NO = '%2' ORDER BY SEQ_NO")
                                                .arg(kStandard, ev));
    QStringList points, expected{QStringLiteral("35000"), QStringLiteral("10000")};
    for (int n = 0; n < kUses; ++n)
        expected << QString::number(100 + n);
    ASSERT_EQ(stored.size(), expected.size());
    for (int i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored.at(i).section(QLatin1Char('|'), 0, 0), QString::number(i + 1));
        points << stored.at(i).section(QLatin1Char('|'), 1, 1);
    }
    // Points are compared sorted because the order in which the two threads' rows were numbered is
    // not fixed.
    points.sort();
    expected.sort();
    EXPECT_EQ(points, expected);
    // No use is left under the merged group.
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM FF020MS WHERE MEMBER_NO = '%1'").arg(kMerged)), QStringLiteral("0"));
}

// Instantiates the TEST_P cases above with the parameters the macro supplies.
PILO_DB_TEST_SUITE(GroupMergeTest);

} // namespace ffi040_test
