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

// A pseudo-terminal pair: the test writes to the master end and the reader opens the slave end by
// its name. If openpty fails, slaveName stays empty and the fixture's SetUp stops the test.
class Pty {
public:
    Pty() {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            slaveName = QString::fromLocal8Bit(name);
        // Raw line: what the reader sends arrives as it was sent.
        termios t {};
        tcgetattr(slave, &t);
        // cfmakeraw turns off echo, line buffering and character translation, so a carriage return
        // is not turned into a newline before the reader sees it.
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    ~Pty() {
        if (master >= 0)
            close(master);
        if (slave >= 0)
            close(slave);
    }
    // Sends the whole piece in one write call; the assert fails when fewer bytes were written.
    void send(const QByteArray &bytes) const { ASSERT_EQ(write(master, bytes.constData(), bytes.size()), bytes.size()); }
    int master = -1;
    int slave = -1;
    QString slaveName;
};

class RfidFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Running() is shared across tests, so a card number left over from an earlier test is
        // cleared.
        app::Running().RfidCardNo.clear();
        ASSERT_FALSE(m_pty.slaveName.isEmpty());
    }
    // Points the reader at the slave end with PORT=3 and a DEVICE holding no placeholder, which
    // RfidDevicePath returns unchanged.
    void usePty() {
        writeFile(QStringLiteral("pilo_f.ini"),
                  ("[RF15693]\nPORT=3\nDEVICE=" + m_pty.slaveName + "\n").toUtf8());
    }
    Pty m_pty;
};

} // namespace rfid_test

using rfid_test::RfidFixture;

// The pattern defaults to /dev/ttyS%1, where %1 takes the port number less one, so port 3 gives
// /dev/ttyS2. %2 takes the number as it is, and a path with neither placeholder is used as is.
TEST(RfidDevicePath, MapsThePortNumberThroughThePattern) {
    EXPECT_EQ(app::RfidDevicePath(QString(), 1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(app::RfidDevicePath(QStringLiteral("/dev/ttyS%1"), 3), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(app::RfidDevicePath(QStringLiteral("/dev/ttyUSB%2"), 2), QStringLiteral("/dev/ttyUSB2"));
    EXPECT_EQ(app::RfidDevicePath(QStringLiteral("/dev/pts/7"), 4), QStringLiteral("/dev/pts/7"));
}

// Twelve characters in one write give one notice with the first ten. The notice goes to B, the tab
// opened last, and the same ten characters are stored in RfidCardNo.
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

// With no tab open, the reader clears the old card number and notifies no screen.
TEST_F(RfidFixture, CharactersReceivedWithoutAnOpenTabLeaveTheCardNumberEmpty) {
    usePty();
    frame();
    app::Running().RfidCardNo = QStringLiteral("old");
    m_pty.send("0123456789");
    waitFor([] { return app::Running().RfidCardNo.isEmpty(); });
    EXPECT_TRUE(app::Running().RfidCardNo.isEmpty());
    EXPECT_TRUE(Log().cards.isEmpty());
}

// What the reader writes to the line, piece by piece with a pause after
// each, and what the screen and RfidCardNo get of it.
TEST_F(RfidFixture, TheCharactersOfOneCardAreAssembledAcrossReads) {
    struct Piece {
        QByteArray bytes;
        int pauseMs;
    };
    // Pauses are set against the reader's idle gap, so the cases stay valid if IdleGapMs changes.
    const int gap = app::RfidReader::IdleGapMs;
    // Ten characters make a card notice. A shorter read, whether ended by a terminator or by the
    // line going idle, only sets RfidCardNo. In the idle case the pause of four gaps after "01234"
    // makes "567" a new read, and "567" ends up as RfidCardNo.
    const struct {
        const char *name;
        QList<Piece> pieces;
        QStringList cards;      // notices to the active screen, in order
        QString cardNo;         // RfidCardNo at the end
    } cases[] = {
        {"two reads within the gap", {{"01234", 10}, {"56789", 0}}, {QStringLiteral("0123456789")},
         QStringLiteral("0123456789")},
        {"three reads, the last with the terminator", {{"012", 5}, {"3456", 5}, {"789\r", 0}},
         {QStringLiteral("0123456789")}, QStringLiteral("0123456789")},
        {"STX/ETX framing", {{"\x02" "01234", 5}, {"56789\x03", 0}}, {QStringLiteral("0123456789")},
         QStringLiteral("0123456789")},
        {"two cards in one read", {{"0123456789\r\n9876543210\r\n", 0}},
         {QStringLiteral("0123456789"), QStringLiteral("9876543210")}, QStringLiteral("9876543210")},
        {"pieces after an idle line are a new read", {{"01234", gap * 4}, {"567", 0}}, {}, QStringLiteral("567")},
        {"a terminator ends a short read", {{"0123\r", 10}, {"456789", 0}}, {}, QStringLiteral("456789")},
    };
    usePty();
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Log().cards.clear();
        app::Running().RfidCardNo.clear();
        for (const Piece &p : c.pieces) {
            m_pty.send(p.bytes);
            if (p.pauseMs > 0)
                QTest::qWait(p.pauseMs);
        }
        // Everything sent has been read once the line has been idle longer
        // than the gap.
        waitFor([&] { return app::Running().RfidCardNo == c.cardNo; });
        // Waits two more gaps after the card number arrives, so a late notice would still show in
        // the log.
        QTest::qWait(gap * 2);
        EXPECT_EQ(app::Running().RfidCardNo, c.cardNo);
        EXPECT_EQ(Log().cards, c.cards);
    }
}

TEST_F(RfidFixture, AMissingDeviceGivesTheBoxWithItsNumberAndTheFrameGoesOn) {
    // The missing device is named through a %2 pattern with PORT=7, and the box names the port as
    // COM7.
    writeFile(QStringLiteral("pilo_f.ini"), "[RF15693]\nPORT=7\nDEVICE=/dev/pilo-no-such-port%2\n");
    frame();
    EXPECT_EQ(m_prompts.texts(),
              QStringList{QStringLiteral("RFID리더 포트(COM7)를 열 수 없습니다.\r해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다.")});
    // The failed port does not stop the frame from opening a program.
    EXPECT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
}

TEST_F(RfidFixture, NoPortOrPortZeroOpensNothingAndSaysNothing) {
    // PORT=0 opens nothing, so the missing DEVICE raises no box.
    writeFile(QStringLiteral("pilo_f.ini"), "[RF15693]\nPORT=0\nDEVICE=/dev/pilo-no-such-port\n");
    EXPECT_EQ(frame().rfidPortNumber(), 0);
    EXPECT_TRUE(m_prompts.empty());
}
