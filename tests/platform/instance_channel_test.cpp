// The single-instance lock, the per-user local channels, the version block
// and the resource library.
#include "platform/file_version.h"
#include "platform/instance_lock.h"
#include "platform/local_channel.h"
#include "platform/resource_library.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// This test program's own version block.
PILO_DEFINE_VERSION_BLOCK(1, 2, 3, 4);

namespace channel_test {

// Each test of this fixture points PILO_RUNTIME_DIR at its own fresh temporary folder, so locks
// and socket files of one test never meet those of another or of a running program; later tests
// show userRuntimeFolder() returning that variable's folder with a '/' added.
class RuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // An invalid temporary folder ends the test here, before the variable is set to a path
        // that does not exist.
        qputenv("PILO_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override { qunsetenv("PILO_RUNTIME_DIR"); }
    QTemporaryDir m_dir;
};

// Polls done() and processes events in slices of at most 20 ms until it holds or ms have passed;
// it reports neither outcome, so callers check their condition again afterwards.
void waitUntil(const std::function<bool()> &done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace channel_test

using channel_test::RuntimeFolder;
using channel_test::waitUntil;

// Locks are per name: a second holder of the same name is refused, a different name is
// independent, and release() frees the name at once for a lock that failed before.
TEST_F(RuntimeFolder, SecondLockOfTheSameNameIsRefusedUntilTheFirstIsReleased) {
    platform::InstanceLock first(QStringLiteral("Pilo_F"));
    platform::InstanceLock second(QStringLiteral("Pilo_F"));
    platform::InstanceLock other(QStringLiteral("Other"));
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(other.tryAcquire());
    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

// The child writes one byte through the pipe once it has tried its lock, so the parent tests only
// after the lock is surely held.
TEST_F(RuntimeFolder, LockOfAKilledProcessIsFreeAgain) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::InstanceLock held(QStringLiteral("Pilo_F"));
        const char c = held.tryAcquire() ? '1' : '0';
        (void)!write(ready[1], &c, 1);
        // The child waits for its signal here and never returns into the test program's own code.
        for (;;)
            pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    platform::InstanceLock mine(QStringLiteral("Pilo_F"));
    EXPECT_FALSE(mine.tryAcquire());
    // SIGKILL runs no destructor in the child, so the second tryAcquire() succeeds only if the
    // lock comes free when its process ends; waitpid makes sure the child is gone first.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.tryAcquire());
    close(ready[0]);
    close(ready[1]);
}

// With both overrides unset, the default folder is used; XDG_RUNTIME_DIR is put back before any
// assertion can end the test early.
TEST(RuntimeFolderDefault, OwnFolderIsPrivateToTheUser) {
    qunsetenv("PILO_RUNTIME_DIR");
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = platform::userRuntimeFolder();
    if (!saved.isEmpty())
        qputenv("XDG_RUNTIME_DIR", saved);
    ASSERT_FALSE(folder.isEmpty());
    struct stat st {};
    // lstat, not stat, so a symbolic link to a directory does not pass as the folder; the mask
    // 0077 demands that group and others have no permission bits at all.
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(RuntimeFolder, EndpointReceivesMessagesAndASecondOwnerIsRefused) {
    // Only one endpoint of a window class listens at a time; the rival is refused while the first
    // is alive.
    platform::WindowEndpoint endpoint(QStringLiteral("Tfrm_0Main"));
    QList<int> got;
    QObject::connect(&endpoint, &platform::WindowEndpoint::messageReceived, [&got](int m) { got << m; });
    ASSERT_TRUE(endpoint.listen());
    platform::WindowEndpoint rival(QStringLiteral("Tfrm_0Main"));
    EXPECT_FALSE(rival.listen());

    EXPECT_TRUE(platform::sendWindowMessage(QStringLiteral("Tfrm_0Main"), 1924));
    EXPECT_TRUE(platform::sendWindowMessage(QStringLiteral("Tfrm_0Main"), 6));
    // Both messages arrive in the order they were sent.
    waitUntil([&] { return got.size() == 2; });
    EXPECT_EQ(got, (QList<int>{1924, 6}));

    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(platform::windowChannelPath(QStringLiteral("Tfrm_0Main"))).constData(), &st), 0);
    // The socket file itself, like its folder, may carry no group or other permission bits.
    EXPECT_EQ(st.st_mode & 0077, 0u) << "the socket must be the user's own";
}

// What a peer sends, as it arrives: lines split over writes, several in one,
// junk between them; a peer that sends a long line without an end is cut
// off. Qt's own local socket is the peer (as a second start of an earlier
// version of the module is).
TEST_F(RuntimeFolder, EndpointTakesWholeLinesFromAnyPeerAndCutsOffALongOne) {
    platform::WindowEndpoint endpoint(QStringLiteral("Tfrm_0Main"));
    QList<int> got;
    QObject::connect(&endpoint, &platform::WindowEndpoint::messageReceived, [&got](int m) { got << m; });
    ASSERT_TRUE(endpoint.listen());
    const QString path = platform::windowChannelPath(QStringLiteral("Tfrm_0Main"));
    const struct {
        // writes are sent one at a time; messages are the numbers expected in order; cutOff says
        // whether the endpoint must drop the peer.
        QList<QByteArray> writes;
        QList<int> messages;
        bool cutOff;
    } cases[] = {
        {{"6\n"}, {6}, false},
        {{"19", "24\n"}, {1924}, false},
        {{"1\n2\n", "3\n"}, {1, 2, 3}, false},
        {{" 7 \nabc\n\n8\n"}, {7, 8}, false},
        {{"9"}, {}, false},   // no end: never a message
        {{QByteArray(70, '1')}, {}, true},
        {{QByteArray(70, '2') + "\n5\n"}, {5}, false},   // a long line with its end is passed over
    };
    // Each case gets a fresh connection, so a cut-off or a half line from one case cannot spill
    // into the next.
    for (const auto &c : cases) {
        got.clear();
        QLocalSocket peer;
        peer.connectToServer(path);
        ASSERT_TRUE(peer.waitForConnected(1000));
        for (const QByteArray &w : c.writes) {
            peer.write(w);
            ASSERT_TRUE(peer.waitForBytesWritten(1000));
            // Events run for 30 ms after each write, so each write reaches the endpoint on its own
            // and a line split over two writes must be joined there.
            waitUntil([] { return false; }, 30);
        }
        // Waits up to 300 ms for the expected count while the peer is still connected; " 7 " reads
        // as 7, while "abc" and the empty line give nothing.
        waitUntil([&] { return got.size() == c.messages.size() && peer.state() == QLocalSocket::ConnectedState; }, 300);
        EXPECT_EQ(got, c.messages) << c.writes.join("|").left(80).toStdString();
        if (c.cutOff) {
            // Only the 70-byte line without an end gets its peer dropped; the same length followed
            // by '\n' is skipped and the peer stays, as the next case checks.
            waitUntil([&] { return peer.state() != QLocalSocket::ConnectedState; });
            EXPECT_NE(peer.state(), QLocalSocket::ConnectedState) << "the long line's peer is cut off";
        } else {
            EXPECT_EQ(peer.state(), QLocalSocket::ConnectedState);
        }
        // abort() drops the connection without waiting for pending data.
        peer.abort();
    }
    // The endpoint still listens after all of them.
    got.clear();
    EXPECT_TRUE(platform::sendWindowMessage(QStringLiteral("Tfrm_0Main"), 6));
    waitUntil([&] { return !got.isEmpty(); });
    EXPECT_EQ(got, QList<int>{6});
}

TEST_F(RuntimeFolder, TheSocketGoesWithItsEndpointAndAClosedOneIsNotReached) {
    const QString path = platform::windowChannelPath(QStringLiteral("Tfrm_0Main"));
    {
        // The endpoint lives only in this block; leaving it must remove the socket file, so a
        // later send has nothing to reach.
        platform::WindowEndpoint endpoint(QStringLiteral("Tfrm_0Main"));
        ASSERT_TRUE(endpoint.listen());
        EXPECT_TRUE(QFile::exists(path));
        QLocalSocket peer;
        peer.connectToServer(path);
        EXPECT_TRUE(peer.waitForConnected(1000));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(platform::sendWindowMessage(QStringLiteral("Tfrm_0Main"), 6, 200));
    // A window class too long for a socket's address has no channel.
    platform::WindowEndpoint tooLong(QString(200, QLatin1Char('T')));
    EXPECT_FALSE(tooLong.listen());
    EXPECT_FALSE(platform::sendWindowMessage(QString(200, QLatin1Char('T')), 6, 200));
}

TEST_F(RuntimeFolder, NothingIsSentWhenNoWindowListens) {
    EXPECT_FALSE(platform::sendWindowMessage(QStringLiteral("Tfrm_0Main"), 1924, 200));
}

TEST_F(RuntimeFolder, StaleSocketOfADeadOwnerIsReplaced) {
    {
        platform::WindowEndpoint gone(QStringLiteral("TfrmF0Main"));
        ASSERT_TRUE(gone.listen());
    }
    // A file left behind (as after a kill).
    QFile stale(platform::windowChannelPath(QStringLiteral("TfrmF0Main")));
    // If destroying the endpoint already removed the file, an ordinary file is made in its place,
    // so a listen() always meets a leftover file of that name.
    if (!stale.exists()) {
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    platform::WindowEndpoint again(QStringLiteral("TfrmF0Main"));
    EXPECT_TRUE(again.listen());
}

TEST(FileVersion, OwnBlockReadsAsFourDecimalParts) {
    // Reads the block from this test program's own file, as the macro at the top defined it.
    const auto block = platform::ReadFileVersionBlock(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(platform::FormatFileVersion(*block), QStringLiteral("1.2.3.4"));
    // The third field holds 10 and 200 in its high and low 16 bits, the fourth 3000 and 40000;
    // 40000 is above 32767, so the halves must be read unsigned to print as 40000.
    platform::FileVersionBlock big{platform::FileVersionSignature, 0x10000u, (10u << 16) | 200u, (3000u << 16) | 40000u};
    EXPECT_EQ(platform::FormatFileVersion(big), QStringLiteral("10.200.3000.40000"));
}

TEST(FileVersion, FilesWithoutABlockGiveNothing) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with the ELF magic byte followed by "ELF" but is no real ELF file, so the reader must
    // reject it rather than find a block.
    f.write("\x7f" "ELF but not really");
    f.close();
    EXPECT_FALSE(platform::ReadFileVersionBlock(text).has_value());
    EXPECT_FALSE(platform::ReadFileVersionBlock(dir.filePath(QStringLiteral("missing"))).has_value());
    // A real ELF file without the section.
    EXPECT_FALSE(platform::ReadFileVersionBlock(QStringLiteral("/bin/true")).has_value());
}

TEST(ResourceLibrary, RoundTripsNamedImagesAndRejectsDamagedFiles) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // build() takes name and byte pairs; "X" holds bytes that are no picture, so it must give a
    // null image, as must the absent name SMASK.
    const QByteArray bytes = platform::ResourceLibrary::build({{QStringLiteral("SPLASH"), png}, {QStringLiteral("X"), "x"}});
    const auto lib = platform::ResourceLibrary::parse(bytes);
    ASSERT_TRUE(lib.has_value());
    EXPECT_EQ(lib->bitmap(QStringLiteral("SPLASH")).size(), QSize(4, 3));
    EXPECT_TRUE(lib->bitmap(QStringLiteral("SMASK")).isNull());
    EXPECT_TRUE(lib->bitmap(QStringLiteral("X")).isNull());
    // Cuts at 0, inside the start and one byte short of the end are all rejected, so parse()
    // checks the whole length and not just a header.
    for (int cut : {0, 5, 12, 20, int(bytes.size()) - 1})
        EXPECT_FALSE(platform::ResourceLibrary::parse(bytes.left(cut)).has_value()) << cut;
    EXPECT_FALSE(platform::ResourceLibrary::parse("MZ\x90\x00 a windows file").has_value());
}

// The runtime folder is made the user's own or refused with its name.
TEST(RuntimeFolderOverride, IsMadePrivateOrRefusedNamingTheFolder) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // The missing folder is two levels below existing ones and must be made with all its parents;
    // loose exists with mode 0755 and must be narrowed.
    const QString missing = base.filePath(QStringLiteral("a/b/run"));
    const QString loose = base.filePath(QStringLiteral("loose"));
    ASSERT_TRUE(QDir().mkpath(loose));
    ASSERT_EQ(chmod(QFile::encodeName(loose).constData(), 0755), 0);
    const QString file = base.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString link = base.filePath(QStringLiteral("link"));
    ASSERT_EQ(symlink(QFile::encodeName(loose).constData(), QFile::encodeName(link).constData()), 0);
    const QString foreign = base.filePath(QStringLiteral("foreign"));
    ASSERT_TRUE(QDir().mkpath(foreign));
    // Only root can give the folder to uid 65534; without that the folder stays the user's own and
    // counts as usable.
    const bool canChown = geteuid() == 0 && chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;
    const struct {
        QString folder;
        bool usable;
    } cases[] = {{missing, true}, {loose, true}, {file, false}, {link, false}, {foreign, !canChown}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        qputenv("PILO_RUNTIME_DIR", QFile::encodeName(c.folder));
        QString problem;
        const QString got = platform::userRuntimeFolder(&problem);
        // The lock uses the same runtime folder, so it must succeed exactly when the folder is
        // usable, and on failure report the very same problem text.
        platform::InstanceLock lock(QStringLiteral("Pilo_F"));
        const bool acquired = lock.tryAcquire();
        // The variable is unset before any assertion, so a failure here does not leave it set for
        // later tests.
        qunsetenv("PILO_RUNTIME_DIR");
        if (c.usable) {
            EXPECT_EQ(got, c.folder + QLatin1Char('/'));
            EXPECT_TRUE(problem.isEmpty());
            struct stat st {};
            ASSERT_EQ(lstat(QFile::encodeName(c.folder).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0077, 0u);
            EXPECT_TRUE(acquired);
        } else {
            EXPECT_TRUE(got.isEmpty());
            // The message names the refused folder, so a user can tell which path to fix.
            EXPECT_TRUE(problem.contains(c.folder)) << problem.toStdString();
            EXPECT_FALSE(acquired);
            EXPECT_EQ(lock.problem(), problem);
        }
    }
}

// The library's pictures decode to the pixels Qt's own reader gives, in the
// format the splash uses without converting: grey for grey pictures (a
// mask), 32-bit RGB, with alpha only when the picture has one.
TEST(ResourceLibrary, DecodesPicturesToTheirPixelsInTheFormatTheyNeed) {
    auto encode = [](const QImage &img) {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        return bytes;
    };
    // An odd width of 37 gives grey and mono rows that do not fill whole 32-bit words, which
    // QImage pads, so row padding must be handled in decoding.
    QImage rgb(37, 11, QImage::Format_RGB32);
    QImage argb(37, 11, QImage::Format_ARGB32);
    QImage mono(37, 11, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x) {
            // Channels stay below 256: x*7 is at most 36*7 = 252, y*23 at most 10*23 = 230, and
            // the alpha (x+y)*5 at most 46*5 = 230.
            rgb.setPixel(x, y, qRgb(x * 7, y * 23, (x * y) % 256));
            argb.setPixel(x, y, qRgba(x * 7, y * 23, 90, (x + y) * 5));
            // Every third diagonal is white, so the mono picture has both palette entries and a
            // pattern that shows shifted rows.
            mono.setPixel(x, y, (x + y) % 3 == 0);
        }
    const QImage deep = rgb.convertToFormat(QImage::Format_RGBX64);
    const struct {
        const char *name;
        QImage image;
        QImage::Format format;
    } cases[] = {{"opaque colour", rgb, QImage::Format_RGB32},
                 {"colour with alpha", argb, QImage::Format_ARGB32},
                 {"grey mask", mono.convertToFormat(QImage::Format_Grayscale8), QImage::Format_Grayscale8},
                 {"two-colour palette", mono, QImage::Format_RGB32},
                 // 16 bits a channel: as Qt's own reader gives it.
                 {"16-bit colour", deep, QImage::fromData(encode(deep), "PNG").format()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = encode(c.image);
        const auto lib = platform::ResourceLibrary::parse(platform::ResourceLibrary::build({{QStringLiteral("P"), png}}));
        ASSERT_TRUE(lib.has_value());
        const QImage got = lib->bitmap(QStringLiteral("P"));
        ASSERT_FALSE(got.isNull());
        EXPECT_EQ(got.format(), c.format);
        // Both sides are converted to ARGB32 before comparing, so only pixels count here; the
        // format is checked separately above.
        const QImage want = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(got.convertToFormat(QImage::Format_ARGB32), want);
    }
    // A damaged picture is no picture.
    QByteArray broken = encode(rgb);
    // Half a PNG still builds into a library that parses; only the picture itself must fail to
    // decode.
    broken.truncate(broken.size() / 2);
    const auto lib = platform::ResourceLibrary::parse(platform::ResourceLibrary::build({{QStringLiteral("P"), broken}}));
    ASSERT_TRUE(lib.has_value());
    EXPECT_TRUE(lib->bitmap(QStringLiteral("P")).isNull());
}
