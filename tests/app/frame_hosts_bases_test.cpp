// The frame hosting a real input screen of the screen bases: the close
// protocol and the edit-mode question of a hand-over.
#include "tests/app/frame_fixture.h"
#include "tests/app/sample_screen.h"

#include <QPushButton>
#include <QTest>

using frame_test::FrameFixture;

TEST_F(FrameFixture, AnInputScreenOfTheBasesClosesThroughTheFrame) {
    m_registry.registerProgram(QStringLiteral("FAI010"), [](QWidget *p) { return new sample::TfrmFXI999(p); });
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("연회계약등록(&A)"), QStringLiteral("FAI010")));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("B"), id(1)));
    frame().pgcTabs->setCurrentIndex(0);
    QPointer<QWidget> s = frame().programScreen(0);
    ASSERT_TRUE(s);
    auto *screen = qobject_cast<sample::TfrmFXI999 *>(s.data());
    ASSERT_NE(screen, nullptr);
    screen->bbtClose->click();
    ASSERT_EQ(frame().programCount(), 1);
    EXPECT_EQ(frame().programId(0), id(1));
    expectTabsAndItemsAgree();
    flushDeletes();
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(FrameFixture, AHandOverAsksBeforeReplacingAnInputScreenInEditMode) {
    m_registry.registerProgram(QStringLiteral("FAS020"), [](QWidget *p) { return new sample::TfrmFXI999(p); });
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020")));
    QPointer<QWidget> s = frame().programScreen(0);
    auto *screen = qobject_cast<sample::TfrmFXI999 *>(s.data());
    ASSERT_NE(screen, nullptr);
    // In search mode it is replaced without a question.
    EXPECT_FALSE(screen->property("inEditMode").toBool());
    screen->bbtSearch->click();
    ASSERT_TRUE(screen->property("inEditMode").toBool());
    m_prompts.answerNo();
    EXPECT_FALSE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120001")));
    EXPECT_EQ(m_prompts.prompts().size(), 1);
    flushDeletes();
    EXPECT_TRUE(s);
    m_prompts.answerYes();
    EXPECT_TRUE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120001")));
    flushDeletes();
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(frame().programCount(), 1);
}
