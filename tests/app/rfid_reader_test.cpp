// The RFID reader through a pseudo-terminal pair.
#include "app/rfid_reader.h"
#include "app/running_values.h"
#include "tests/app/frame_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using frame_test::FrameFixture;
using frame_test::Log;
using frame_test::waitFor;

namespace rfid_test {

class Pty {
public:
    Pty() {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            slaveName = QString::fromLocal8Bit(name);
        // Raw line: what the reader sends arrives as it was sent.
        termios t {};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    ~Pty() {
        if (master >= 0)
            close(master);
        if (slave >= 0)
            close(slave);
    }
    void send(const QByteArray &bytes) const { ASSERT_EQ(write(master, bytes.constData(), bytes.size()), bytes.size()); }
    int master = -1;
    int slave = -1;
    QString slaveName;
};

class RfidFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        app::Running().RfidCardNo.clear();
        ASSERT_FALSE(m_pty.slaveName.isEmpty());
    }
    void usePty() {
        writeFile(QStringLiteral("pilo_f.ini"),
                  ("[RF15693]\nPORT=3\nDEVICE=" + m_pty.slaveName + "\n").toUtf8());
    }
    Pty m_pty;
};

} // namespace rfid_test

using rfid_test::RfidFixture;

TEST(RfidDevicePath, MapsThePortNumberThroughThePattern) {
    EXPECT_EQ(app::RfidDevicePath(QString(), 1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(app::RfidDevicePath(QStringLiteral("/dev/ttyS%1"), 3), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(app::RfidDevicePath(QStringLiteral("/dev/ttyUSB%2"), 2), QStringLiteral("/dev/ttyUSB2"));
    EXPECT_EQ(app::RfidDevicePath(QStringLiteral("/dev/pts/7"), 4), QStringLiteral("/dev/pts/7"));
}

TEST_F(RfidFixture, TwelveCharactersInOneDeliveryGiveTheFirstTenToTheActiveScreen) {
    usePty();
    EXPECT_EQ(frame().rfidPortNumber(), 3);
    EXPECT_TRUE(m_prompts.empty()) << m_prompts.lastText().toStdString();
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("B"), id(1)));
    m_pty.send("0123456789AB");
    waitFor([] { return !Log().cards.isEmpty(); });
    EXPECT_EQ(Log().cards, QStringList{QStringLiteral("0123456789")});
    EXPECT_EQ(app::Running().RfidCardNo, QStringLiteral("0123456789"));
}

TEST_F(RfidFixture, CharactersReceivedWithoutAnOpenTabLeaveTheCardNumberEmpty) {
    usePty();
    frame();
    app::Running().RfidCardNo = QStringLiteral("old");
    m_pty.send("0123456789");
    waitFor([] { return app::Running().RfidCardNo.isEmpty(); });
    EXPECT_TRUE(app::Running().RfidCardNo.isEmpty());
    EXPECT_TRUE(Log().cards.isEmpty());
}

TEST_F(RfidFixture, ShortDeliveriesReplaceEachOtherAndGiveNoNotice) {
    usePty();
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    m_pty.send("01234");
    waitFor([] { return app::Running().RfidCardNo == QLatin1String("01234"); });
    EXPECT_EQ(app::Running().RfidCardNo, QStringLiteral("01234"));
    QTest::qWait(50);
    m_pty.send("567");
    waitFor([] { return app::Running().RfidCardNo == QLatin1String("567"); });
    EXPECT_EQ(app::Running().RfidCardNo, QStringLiteral("567"));
    EXPECT_TRUE(Log().cards.isEmpty());
}

TEST_F(RfidFixture, AMissingDeviceGivesTheBoxWithItsNumberAndTheFrameGoesOn) {
    writeFile(QStringLiteral("pilo_f.ini"), "[RF15693]\nPORT=7\nDEVICE=/dev/pilo-no-such-port%2\n");
    frame();
    EXPECT_EQ(m_prompts.texts(),
              QStringList{QStringLiteral("RFID리더 포트(COM7)를 열 수 없습니다.\r해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다.")});
    EXPECT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
}

TEST_F(RfidFixture, NoPortOrPortZeroOpensNothingAndSaysNothing) {
    writeFile(QStringLiteral("pilo_f.ini"), "[RF15693]\nPORT=0\nDEVICE=/dev/pilo-no-such-port\n");
    EXPECT_EQ(frame().rfidPortNumber(), 0);
    EXPECT_TRUE(m_prompts.empty());
}
