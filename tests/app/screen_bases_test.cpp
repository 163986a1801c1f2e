// The embedded-screen and input-screen bases driven as a user would: keys,
// clicks, what the status bar and the boxes showed, what the frame was asked.
#include "app/running_values.h"
#include "app/zzi010_input_screen.h"
#include "db/db_error.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/app/bases_fixture.h"
#include "tests/app/sample_screen.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using bases_test::SettingsHome;
using bases_test::showActive;
using bases_test::TestHost;
using sample::TfrmFXI999;
using test_support::PromptRecorder;

namespace screen_bases_test {

class ScreenBases : public ::testing::Test {
protected:
    void SetUp() override {
        app::Running().LoginUserName = QStringLiteral("홍길동");
        recorderScope = std::make_unique<PromptRecorder::Scope>(recorder);
    }
    void TearDown() override {
        delete host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recorderScope.reset();
    }
    // The sample screen hosted in a stand-in frame, shown and active.
    TfrmFXI999 *embedded() {
        host = new TestHost;
        auto *s = new TfrmFXI999;
        host->host(s);
        EXPECT_TRUE(showActive(host));
        return s;
    }

    SettingsHome home;
    PromptRecorder recorder;
    std::unique_ptr<PromptRecorder::Scope> recorderScope;
    TestHost *host = nullptr;
};

// A plain embedded screen (no input-screen base), named like a program.
class PlainScreen : public app::TfrmZZI000 {
public:
    PlainScreen() {
        setObjectName(QStringLiteral("frmFAI010"));
        edit = new QLineEdit(panMain);
        wedit = new platform::TwEdit(panMain);
        wedit->move(0, 30);
        nedit = new platform::TwNumEdit(panMain);
        nedit->move(0, 60);
        ronly = new QLineEdit(panMain);
        ronly->setReadOnly(true);
        ronly->move(0, 90);
        combo = new QComboBox(panMain);
        combo->move(0, 120);
        memo = new QPlainTextEdit(panMain);
        memo->move(0, 150);
    }
    QLineEdit *edit, *ronly;
    platform::TwEdit *wedit;
    platform::TwNumEdit *nedit;
    QComboBox *combo;
    QPlainTextEdit *memo;
};

// A screen that records which of its fields were entered and left.
class FocusLogScreen : public app::TfrmZZI000 {
public:
    FocusLogScreen() {
        first = new QLineEdit(panMain);
        first->setObjectName(QStringLiteral("first"));
        second = new QLineEdit(panMain);
        second->setObjectName(QStringLiteral("second"));
        second->move(0, 30);
    }
    void edtEnter(QWidget *c) override {
        TfrmZZI000::edtEnter(c);
        log << QStringLiteral("enter ") + c->objectName();
    }
    void edtExit(QWidget *c) override {
        TfrmZZI000::edtExit(c);
        log << QStringLiteral("exit ") + c->objectName();
    }
    QLineEdit *first, *second;
    QStringList log;
};

QColor colourAfterEntering(QWidget *w) {
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return platform::fieldColor(w);
}

} // namespace screen_bases_test

using namespace screen_bases_test;

TEST_F(ScreenBases, StatusBarShowsProgramUserAndRole) {
    struct Case {
        QByteArray ini;
        QString panel3;
        QString *code, *name;
    };
    app::RunningValues &r = app::Running();
    r.RoleTeamCode = r.RoleTeamName = r.RoleSiteCode = r.RoleSiteName = QString();
    const Case cases[] = {
        {"[Role]\nType=2\nCode=T01\nName=영업1팀\n", QStringLiteral("팀 - 영업1팀"), &r.RoleTeamCode, &r.RoleTeamName},
        {"[ROLE]\ntype=1\ncode=S9\nname=리조트\n", QStringLiteral("사업장 - 리조트"), &r.RoleSiteCode, &r.RoleSiteName},
        {"[Role]\nType=3\nCode=3001\nName=라운지\n", QStringLiteral("영업장 - 라운지"), &r.RoleOutletCode,
         &r.RoleOutletName},
        {"[Role]\nType=2\nCode=T02\nName=\n", QString(), &r.RoleTeamCode, &r.RoleTeamName},
        {"[Role]\nType=7\nCode=X\nName=무시\n", QString(), nullptr, nullptr},
        {"", QString(), nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        home.writeModuleIni(c.ini);
        PlainScreen s;
        s.ensureCreated();
        EXPECT_EQ(s.stbMessage->panelText(0), QStringLiteral("FAI010"));
        EXPECT_EQ(s.stbMessage->panelText(2), QStringLiteral("사용자 : 홍길동"));
        EXPECT_EQ(s.stbMessage->panelText(3), c.panel3);
        const int w0 = s.stbMessage->textWidth(QStringLiteral("FAI010")) + 20;
        const int w2 = s.stbMessage->textWidth(QStringLiteral("사용자 : 홍길동")) + 20;
        const int w3 = c.panel3.isEmpty() ? 0 : s.stbMessage->textWidth(c.panel3) + 20;
        EXPECT_EQ(s.stbMessage->panelWidth(0), w0);
        EXPECT_EQ(s.stbMessage->panelWidth(2), w2);
        EXPECT_EQ(s.stbMessage->panelWidth(3), w3);
        EXPECT_EQ(s.stbMessage->panelWidth(1), s.width() - w0 - w2 - w3);
        if (c.code) {
            EXPECT_FALSE(c.code->isEmpty());
        }
    }
    EXPECT_EQ(r.RoleTeamCode, QStringLiteral("T02"));   // stored even when the name is empty
    EXPECT_EQ(r.RoleSiteName, QStringLiteral("리조트"));
    EXPECT_EQ(r.RoleOutletCode, QStringLiteral("3001"));
}

TEST_F(ScreenBases, FormNameGivesProgramIdAndLayout) {
    TfrmFXI999 s;
    s.ensureCreated();
    EXPECT_EQ(s.programId(), QStringLiteral("FXI999"));
    EXPECT_EQ(s.size(), QSize(1008, 670));
    EXPECT_EQ(s.panButtons->height(), 40);
    EXPECT_EQ(s.bbtClose->text(), QStringLiteral("종료(F12)"));
    EXPECT_EQ(s.bbtSave->text(), QStringLiteral("저장(F2)"));
    EXPECT_EQ(s.bbtCancel->text(), QStringLiteral("취소(F8)"));
    EXPECT_EQ(s.bbtSearch->text(), QStringLiteral("조회(F3)"));
    // Button order from the left: the screen's own, Save, Cancel, Close.
    s.show();
    QCoreApplication::processEvents();
    EXPECT_LT(s.bbtExtra->x(), s.bbtSave->x());
    EXPECT_LT(s.bbtSave->x(), s.bbtCancel->x());
    EXPECT_LT(s.bbtCancel->x(), s.bbtClose->x());
    EXPECT_EQ(s.panSearch->geometry().bottom() + 1, s.panMain->y());
    EXPECT_EQ(s.panSearch->height(), 40);
    s.hide();
}

TEST_F(ScreenBases, HotKeysFollowTheirButtons) {
    TfrmFXI999 *s = embedded();
    s->edtSearchNo->setFocus();
    // Search mode: Save and Cancel are disabled, their keys do nothing.
    QTest::keyClick(s->edtSearchNo, Qt::Key_F2);
    QTest::keyClick(s->edtSearchNo, Qt::Key_F8);
    EXPECT_EQ(s->saves, 0);
    EXPECT_EQ(s->cancels, 0);
    // F3 searches and switches to edit mode.
    QTest::keyClicks(s->edtSearchNo, QStringLiteral("4126010001"));
    QTest::keyClick(s->edtSearchNo, Qt::Key_F3);
    EXPECT_EQ(s->searches, 1);
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->edtName->text(), QStringLiteral("정기 총회 4126010001"));
    // F2 in edit mode saves, from any field of the screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(s->saves, 1);
    EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 정상적으로 저장했습니다."));
    // With bbtSave hidden, F2 does nothing and shows nothing; the status
    // message stays, since the guard ends the handler before anything else.
    s->bbtSave->hide();
    recorder.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(s->saves, 1);
    EXPECT_TRUE(recorder.empty());
    s->bbtSave->show();
    // In edit mode F3 does nothing (the search panel is disabled).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(s->searches, 1);
    // F8 cancels back to search mode, the focus in the first search field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_EQ(s->cancels, 1);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(QApplication::focusWidget(), s->edtSearchNo);
}

TEST_F(ScreenBases, GuardUsesTheButtonsOwnFlagsNotBeingOnScreen) {
    TfrmFXI999 s;   // never shown
    s.ensureCreated();
    s.EnterEditMode();
    EXPECT_FALSE(s.bbtSave->isVisible());
    EXPECT_TRUE(s.runHandler([&] { s.bbtSaveClick(); }));
    EXPECT_EQ(s.saves, 1);
    s.bbtSave->setHidden(true);
    EXPECT_FALSE(s.runHandler([&] { s.bbtSaveClick(); }));
    s.bbtSave->setHidden(false);
    s.bbtSave->setEnabled(false);
    EXPECT_FALSE(s.runHandler([&] { s.bbtSaveClick(); }));
    EXPECT_EQ(s.saves, 1);
    EXPECT_TRUE(recorder.empty());
}

TEST_F(ScreenBases, SearchAndEditModeFollowTheControlGroups) {
    TfrmFXI999 *s = embedded();
    struct Row {
        QWidget *w;
        bool inSearch, inEdit;
    };
    const Row rows[] = {
        {s->panSearch, true, false},   {s->edtSearchNo, true, false}, {s->bbtSearch, true, false},
        {s->edtName, false, true},     {s->nedAmount, false, true},   {s->cboKind, false, true},
        {s->bbtCode, false, true},     {s->edtDeep, false, true},     {s->panMain, true, true},
        {s->panButtons, true, true},   {s->bbtClose, true, true},     {s->bbtSave, false, true},
        {s->bbtCancel, false, true},   {s->bbtExtra, false, true},    {s->stbMessage, true, false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.w->isEnabled(), r.inSearch) << r.w->objectName().toStdString() << " in search mode";
    EXPECT_FALSE(s->property("inEditMode").toBool());
    // A click into a field of the working area cannot give it the focus.
    s->edtSearchNo->setFocus();
    QTest::mouseClick(s->edtName, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), s->edtName);

    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    for (const Row &r : rows)
        EXPECT_EQ(r.w->isEnabled(), r.inEdit) << r.w->objectName().toStdString() << " in edit mode";
    EXPECT_TRUE(s->property("inEditMode").toBool());   // the frame asks before replacing the tab
    QTest::mouseClick(s->edtDeep, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), s->edtDeep);   // usable however deep it sits

    // A search that finds nothing goes back to search mode.
    s->findNothing = true;
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->statusMessage(), QStringLiteral("조회된 자료가 없습니다."));
    for (const Row &r : rows)
        EXPECT_EQ(r.w->isEnabled(), r.inSearch) << r.w->objectName().toStdString();
}

// The sample screen with declared mode rules: a button not offered (with its
// hot key), a field always read-only, a button enabled only by a condition and
// a field and a list locked while a state holds.
class RuledScreen : public TfrmFXI999 {
public:
    RuledScreen() {
        bbtNotOffered = new QPushButton(QStringLiteral("계약금"));
        bbtNotOffered->setObjectName(QStringLiteral("bbtNotOffered"));
        insertButtonBefore(bbtSave, bbtNotOffered);
        bindButton(bbtNotOffered, [this] { notOfferedClick(); });
        addHotkey(QStringLiteral("popHotkeyDeposit"), QStringLiteral("계약금"), QKeySequence(Qt::Key_F7),
                  [this] { notOfferedClick(); });
        markNotOffered(bbtNotOffered);
        // A second rule on the same button never lifts the first one.
        enableOnlyWhen(bbtNotOffered, [this] { return extraAllowed; });
        readOnlyAlways(edtName);
        enableOnlyWhen(bbtExtra, [this] { return extraAllowed; });
        readOnlyWhen(edtCode, [this] { return locked; });
        readOnlyWhen(cboKind, [this] { return locked; });   // a list has no read-only state
    }
    void notOfferedClick() {
        app::guardButton(bbtNotOffered);
        ++notOfferedRuns;
    }
    QPushButton *bbtNotOffered = nullptr;
    int notOfferedRuns = 0;
    bool extraAllowed = false;
    bool locked = true;
};

TEST_F(ScreenBases, DeclaredModeRulesHoldThroughEverySwitch) {
    host = new TestHost;
    auto *s = new RuledScreen;
    host->host(s);
    ASSERT_TRUE(showActive(host));

    // What a user meets in each state: the not-offered button and the
    // read-only field never change, whatever the mode.
    auto expectRulesHold = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(s->bbtNotOffered->isEnabled());
        QTest::mouseClick(s->bbtNotOffered, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        EXPECT_EQ(s->notOfferedRuns, 0);
        EXPECT_TRUE(s->edtName->isReadOnly());
        EXPECT_EQ(s->edtName->isEnabled(), !s->isSearchMode());
        if (!s->isSearchMode()) {
            const QString shown = s->edtName->text();   // as the search loaded it
            s->edtName->setFocus();
            QTest::keyClicks(s->edtName, QStringLiteral("xyz"));
            EXPECT_EQ(s->edtName->text(), shown);
        }
    };
    expectRulesHold("search mode at the start");
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    ASSERT_FALSE(s->isSearchMode());
    expectRulesHold("edit mode");
    // The conditions: the extra button waits for its condition, the locked
    // field takes no typing and the list is disabled.
    EXPECT_FALSE(s->bbtExtra->isEnabled());
    EXPECT_TRUE(s->edtCode->isEnabled());
    EXPECT_TRUE(s->edtCode->isReadOnly());
    EXPECT_FALSE(s->cboKind->isEnabled());
    // A control the screen disabled by hand stays so when the rules are applied.
    s->bbtCode->setEnabled(false);

    s->extraAllowed = true;
    s->locked = false;
    s->applyModeRules();
    EXPECT_TRUE(s->bbtExtra->isEnabled());
    QTest::mouseClick(s->bbtExtra, Qt::LeftButton);
    EXPECT_EQ(s->extras, 1);
    EXPECT_FALSE(s->edtCode->isReadOnly());
    EXPECT_TRUE(s->cboKind->isEnabled());
    s->edtCode->setFocus();
    QTest::keyClicks(s->edtCode, QStringLiteral("A1"));
    EXPECT_EQ(s->edtCode->text(), QStringLiteral("A1"));
    EXPECT_FALSE(s->bbtCode->isEnabled());
    expectRulesHold("edit mode after the conditions changed");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_TRUE(s->isSearchMode());
    expectRulesHold("search mode after Cancel");
    EXPECT_FALSE(s->bbtExtra->isEnabled());   // the mode comes first
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    expectRulesHold("edit mode again");
    EXPECT_TRUE(s->bbtExtra->isEnabled());
    EXPECT_TRUE(s->cboKind->isEnabled());

    // Locked again: the rule restricts at once, and a switch keeps it so.
    s->locked = true;
    s->applyModeRules();
    EXPECT_TRUE(s->edtCode->isReadOnly());
    EXPECT_FALSE(s->cboKind->isEnabled());
    s->SetSearchMode(false);
    EXPECT_TRUE(s->edtCode->isReadOnly());
    EXPECT_FALSE(s->cboKind->isEnabled());
    EXPECT_TRUE(s->isNotOffered(s->bbtNotOffered));
    EXPECT_FALSE(s->isNotOffered(s->bbtExtra));
    EXPECT_TRUE(recorder.empty());
}

TEST_F(ScreenBases, FocusColoursPerBaseAndClass) {
    using platform::colors::clGray;
    using platform::colors::clInfoBk;
    using platform::colors::clWhite;
    using platform::colors::clWindow;
    using platform::colors::clYellow;
    {
        // TfrmZZI000: standard classes and TwNumEdit; TwEdit keeps its colour.
        PlainScreen s;
        ASSERT_TRUE(showActive(&s));
        const QColor untouched = platform::fieldColor(s.wedit);
        EXPECT_EQ(colourAfterEntering(s.edit), clInfoBk());
        EXPECT_EQ(colourAfterEntering(s.nedit), clInfoBk());
        EXPECT_EQ(platform::fieldColor(s.edit), clWhite());   // left
        EXPECT_EQ(colourAfterEntering(s.combo), clInfoBk());
        EXPECT_EQ(colourAfterEntering(s.memo), clInfoBk());
        EXPECT_EQ(colourAfterEntering(s.ronly), clGray());
        EXPECT_EQ(colourAfterEntering(s.wedit), untouched);
        EXPECT_EQ(platform::fieldColor(s.ronly), clGray());   // grey on leaving too
        s.hide();
    }
    {
        // TfrmFZI010: TwEdit and TwNumEdit yellow, the window colour on leaving,
        // a read-only TwEdit grey; standard fields keep the first rule.
        TfrmFXI999 *s = embedded();
        s->EnterEditMode();
        EXPECT_EQ(colourAfterEntering(s->edtName), clYellow());
        EXPECT_EQ(colourAfterEntering(s->nedAmount), clYellow());
        EXPECT_EQ(platform::fieldColor(s->edtName), clWindow());
        EXPECT_EQ(colourAfterEntering(s->edtReadOnly), clGray());
        EXPECT_EQ(colourAfterEntering(s->edtPlain), clInfoBk());
        EXPECT_EQ(platform::fieldColor(s->nedAmount), clWindow());
    }
}

TEST_F(ScreenBases, AnotherWindowTakingTheFocusDoesNotLeaveTheField) {
    FocusLogScreen s;
    ASSERT_TRUE(showActive(&s));
    s.first->setFocus();
    QCoreApplication::processEvents();
    s.log.clear();
    // A box or a lookup dialog of the screen takes the focus and gives it back.
    {
        QWidget dialog;
        auto *answer = new QLineEdit(&dialog);
        ASSERT_TRUE(showActive(&dialog));
        answer->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.log.isEmpty()) << s.log.join(QStringLiteral(", ")).toStdString();
    }
    ASSERT_TRUE(showActive(&s));
    s.first->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.log.isEmpty()) << s.log.join(QStringLiteral(", ")).toStdString();
    // Moving on inside the screen leaves the field as usual.
    s.second->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.log, (QStringList{QStringLiteral("exit first"), QStringLiteral("enter second")}));
}

TEST_F(ScreenBases, EnterMovesToTheNextField) {
    TfrmFXI999 *s = embedded();
    s->edtSearchNo->setFocus();
    QTest::keyClick(s->edtSearchNo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->edtSearchName);
    s->EnterEditMode();
    s->edtName->setFocus();
    QTest::keyClick(s->edtName, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), s->edtReadOnly);
    // Enter in the memo stays a line break.
    s->memRemark->setFocus();
    QTest::keyClick(s->memRemark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->memRemark);
    EXPECT_EQ(s->memRemark->toPlainText(), QStringLiteral("\n"));
}

TEST_F(ScreenBases, EnterWrapsFromTheLastFieldToTheFirst) {
    app::TfrmFZI010 s;
    auto *layout = new QVBoxLayout(s.panMain);
    platform::TwEdit *fields[3];
    for (auto *&f : fields) {
        f = new platform::TwEdit;
        layout->addWidget(f);
    }
    auto *combo = new platform::TwCombo;
    layout->addWidget(combo);
    for (QWidget *b : {static_cast<QWidget *>(s.bbtSave), static_cast<QWidget *>(s.bbtCancel),
                       static_cast<QWidget *>(s.bbtClose)})
        b->hide();
    ASSERT_TRUE(showActive(&s));
    s.EnterEditMode();
    EXPECT_EQ(QApplication::focusWidget(), fields[0]);
    QTest::keyClick(fields[0], Qt::Key_Return);
    QTest::keyClick(fields[1], Qt::Key_Return);
    QTest::keyClick(fields[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_Return);   // the last field of the tab order
    EXPECT_EQ(QApplication::focusWidget(), fields[0]);
}

TEST_F(ScreenBases, GridCellEditorsKeepTheirEnterAndColours) {
    app::TfrmFZI010 s;
    auto *layout = new QVBoxLayout(s.panMain);
    auto *before = new platform::TwEdit;
    auto *grid = new QTableWidget(2, 2);
    auto *after = new platform::TwEdit;
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    ASSERT_TRUE(showActive(&s));
    s.EnterEditMode();
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->setItem(0, 0, new QTableWidgetItem);
    grid->editItem(grid->item(0, 0));
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(grid->isAncestorOf(editor));
    const QColor editorColour = platform::fieldColor(editor);
    QTest::keyClicks(editor, QStringLiteral("12"));
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    EXPECT_EQ(platform::fieldColor(editor), editorColour);   // not one of the form's fields
    QTest::keyClick(editor, Qt::Key_Return);   // the grid commits the cell (queued)
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(ScreenBases, PlainInputScreenKeepsEnter) {
    app::TfrmZZI010 s;
    auto *a = new QLineEdit;
    auto *b = new QLineEdit;
    s.addSearchField(a);
    s.addSearchField(b);
    ASSERT_TRUE(showActive(&s));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST_F(ScreenBases, EmbeddedCloseAsksTheFrame) {
    TfrmFXI999 *s = embedded();
    QPointer<TfrmFXI999> guard(s);
    s->SetStatusMessage(QStringLiteral("앞의 메시지"));
    QTest::mouseClick(s->bbtClose, Qt::LeftButton);
    EXPECT_EQ(host->closeRequests, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ScreenBases, F12InATabReachesTheFrame) {
    TfrmFXI999 *s = embedded();
    QPointer<TfrmFXI999> guard(s);
    // The screen's own F12 is off in a tab, so the frame's item takes the key.
    s->bbtClose->hide();   // F12 in a tab is the frame's, whatever the button does
    QTest::keyClick(s->edtSearchNo, Qt::Key_F12);
    EXPECT_EQ(host->closeRequests, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ScreenBases, OnItsOwnTheScreenClosesAsAWindow) {
    auto *s = new TfrmFXI999;
    QPointer<TfrmFXI999> guard(s);
    ASSERT_TRUE(showActive(s));
    s->bbtClose->setEnabled(false);
    QTest::keyClick(s->edtSearchNo, Qt::Key_F12);   // guarded: nothing happens
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(s->isVisible());
    s->bbtClose->setEnabled(true);
    QTest::keyClick(s->edtSearchNo, Qt::Key_F12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ScreenBases, RequestOpenProgramReachesTheFrame) {
    TfrmFXI999 *s = embedded();
    s->RequestOpenProgram(QStringLiteral("연회계약등록"), QStringLiteral("FAI010"));
    ASSERT_EQ(host->openRequests.size(), 1);
    EXPECT_EQ(host->openRequests.first(), QStringLiteral("연회계약등록|FAI010"));
}

TEST_F(ScreenBases, CardReadByTheFrameReachesTheScreen) {
    TfrmFXI999 s;
    s.ensureCreated();
    platform::RfidCardEvent ev(QStringLiteral("E0040150ABCD1234"));
    QCoreApplication::sendEvent(&s, &ev);
    EXPECT_EQ(s.edtSearchNo->text(), QStringLiteral("E0040150ABCD1234"));
}

TEST_F(ScreenBases, ResizeMessageSetsTheSize) {
    TfrmFXI999 s;
    s.ensureCreated();
    platform::ResizeProgramEvent ev(QSize(900, 500));
    QCoreApplication::sendEvent(&s, &ev);
    EXPECT_EQ(s.size(), QSize(900, 500));
    EXPECT_EQ(s.stbMessage->panelWidth(1), 900 - s.stbMessage->panelWidth(0) - s.stbMessage->panelWidth(2) -
                                                s.stbMessage->panelWidth(3));
}

TEST_F(ScreenBases, NoErrorCrossesTheEventLoop) {
    TfrmFXI999 *s = embedded();
    s->EnterEditMode();
    struct Case {
        std::function<void()> raise;
        QString shown;   // empty: nothing shown
    };
    const Case cases[] = {
        {[] { throw db::DbError(QStringLiteral("ORA-00001: 무결성 제약 조건에 위배됩니다")); },
         QStringLiteral("ORA-00001: 무결성 제약 조건에 위배됩니다")},
        // A failure of a known kind shows the system's sentence, never the
        // engine's text.
        {[] { throw db::DbError(QStringLiteral("database is locked"), QStringLiteral("5")); },
         QStringLiteral("다른 작업장에서 이 자료를 사용하고 있습니다. 잠시 후 다시 시도하십시오.")},
        {[] { throw db::DbError(QStringLiteral("database or disk is full"), QStringLiteral("13")); },
         QStringLiteral("데이터베이스의 저장 공간이 부족합니다. 관리자에게 알리십시오.")},
        {[] { throw db::DbError(QStringLiteral("attempt to write a readonly database"), QStringLiteral("8")); },
         QStringLiteral("데이터베이스가 읽기 전용이어서 저장할 수 없습니다. 관리자에게 알리십시오.")},
        {[] {
             throw db::DbError(QStringLiteral("FATAL:  terminating connection due to administrator command"),
                               QStringLiteral("57P01"));
         },
         QStringLiteral("데이터베이스 연결이 끊어졌습니다. 다음 작업에서 다시 연결합니다.")},
        {[] { throw std::runtime_error("disk full"); }, QStringLiteral("disk full")},
        {[] { throw 42; }, QStringLiteral("알 수 없는 오류가 발생했습니다.")},
        {[] { app::silentAbort(); }, QString()},
    };
    int saves = 0;
    for (const Case &c : cases) {
        recorder.clear();
        s->onSave = c.raise;
        QTest::mouseClick(s->bbtSave, Qt::LeftButton);
        EXPECT_EQ(s->saves, ++saves);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(recorder.empty());
        } else {
            ASSERT_EQ(recorder.prompts().size(), 1);
            EXPECT_EQ(recorder.prompts().first().kind, platform::BoxKind::Error);
            EXPECT_EQ(recorder.lastText(), c.shown);
        }
        // The handler stopped where it threw.
        EXPECT_NE(s->statusMessage(), QStringLiteral("자료를 정상적으로 저장했습니다."));
    }
}
