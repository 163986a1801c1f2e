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

namespace {

// A screen on the bases that reads hand-overs: the value becomes its search
// number and it searches, as a screen opened with a number does.
class HandOverReader : public sample::TfrmFXI999 {
public:
    explicit HandOverReader(QWidget *parent) : TfrmFXI999(parent) {
        onHandOver([this](const QString &value) {
            received << value;
            edtSearchNo->setText(value);
            bbtSearchClick();
        });
    }
    QStringList received;
};

} // namespace

TEST_F(FrameFixture, AValueHandedOverByTheBaseCallArrivesOnceAtTheAddressedScreenOnly) {
    m_registry.registerProgram(id(0), [](QWidget *p) { return new sample::TfrmFXI999(p); });
    m_registry.registerProgram(id(1), [](QWidget *p) { return new HandOverReader(p); });
    m_registry.registerProgram(QStringLiteral("FAS020"), [](QWidget *p) { return new HandOverReader(p); });
    m_registry.registerProgram(QStringLiteral("FFI020"), [](QWidget *p) { return new QWidget(p); });
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("견본"), id(0)));
    QPointer<sample::TfrmFXI999> writer = qobject_cast<sample::TfrmFXI999 *>(frame().programScreen(0));
    ASSERT_TRUE(writer);

    EXPECT_TRUE(writer->HandOverProgram(QStringLiteral("FAS020"), QStringLiteral("4124120001"), QStringLiteral("단체 계약서")));
    ASSERT_EQ(frame().programCount(), 2);
    EXPECT_EQ(frame().activeProgram(), 1);
    EXPECT_EQ(frame().pgcTabs->tabText(1), QStringLiteral("단체 계약서"));
    auto *reader = dynamic_cast<HandOverReader *>(frame().programScreen(1));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->received, QStringList{QStringLiteral("4124120001")});
    EXPECT_EQ(reader->searches, 1);
    EXPECT_FALSE(reader->isSearchMode());
    EXPECT_TRUE(app::HandOverList().isEmpty());

    // Back to the front, the reader reads nothing again.
    frame().pgcTabs->setCurrentIndex(0);
    frame().pgcTabs->setCurrentIndex(1);
    EXPECT_EQ(reader->received.size(), 1);

    // A value for a program that does not read it never reaches another reader.
    EXPECT_TRUE(writer->HandOverProgram(QStringLiteral("FFI020"), QStringLiteral("4124120002"), QStringLiteral("직원/딜러 등록")));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("다른 화면"), id(1)));
    auto *other = dynamic_cast<HandOverReader *>(frame().programScreen(frame().programCount() - 1));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->received.isEmpty());
    EXPECT_EQ(other->searches, 0);
    EXPECT_EQ(reader->received.size(), 1);
    ASSERT_EQ(app::HandOverList().size(), 1);
    EXPECT_EQ(app::HandOverList().entries()[0].programId, QStringLiteral("FFI020"));

    // Handed to an open reader in search mode: its tab is replaced by one that
    // takes the new value; without a caption (and no menu naming it) the tab
    // shows the program ID.
    EXPECT_TRUE(writer->HandOverProgram(id(1), QStringLiteral("4124120003")));
    auto *fresh = dynamic_cast<HandOverReader *>(frame().programScreen(frame().programCount() - 1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, other);
    EXPECT_EQ(fresh->received, QStringList{QStringLiteral("4124120003")});
    EXPECT_EQ(frame().pgcTabs->tabText(frame().programCount() - 1), id(1));
    EXPECT_EQ(reader->received.size(), 1);

    // Not granted: nothing is opened and the call says so.
    frame().setGrantedPrograms({id(0)});
    EXPECT_FALSE(writer->HandOverProgram(QStringLiteral("FAS020"), QStringLiteral("4124120004")));
    EXPECT_EQ(m_prompts.texts(), QStringList{QStringLiteral("[FAS020] 프로그램을 실행할 권한이 없습니다.")});
    EXPECT_EQ(reader->received.size(), 1);
}
