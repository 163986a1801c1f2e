// The splash: the mask region, the version text and the resource library.
#include "app/zzc010_splash.h"
#include "platform/file_version.h"
#include "platform/prompts.h"
#include "platform/resource_library.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <utility>

#include <sys/stat.h>
#include <gtest/gtest.h>

// This test program's own version block.
PILO_DEFINE_VERSION_BLOCK(1, 2, 3, 4);

namespace {

// A mask from rows of '#' (black, part of the window) and '.' (white).
QImage maskOf(const QStringList &rows) {
    QImage img(static_cast<int>(rows.first().size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == QLatin1Char('#'))
                img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

QByteArray png(const QImage &img) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

} // namespace

TEST(BuildMaskRegion, RowsAreReadWithSixteenPixelAlignment) {
    const struct {
        int width;
        int bytes;
    } cases[] = {{1, 2}, {10, 2}, {16, 2}, {17, 4}, {32, 4}, {537, 68}};
    for (const auto &c : cases)
        EXPECT_EQ(app::MaskRowBytes(c.width), c.bytes) << c.width;
    // Ten black pixels: the widened columns are white.
    const QByteArray bits = app::MaskBits(maskOf({QStringLiteral("##########")}));
    ASSERT_EQ(bits.size(), 2);
    EXPECT_EQ(uchar(bits[0]), 0x00);
    EXPECT_EQ(uchar(bits[1]), 0x3F);
    // Sixteen: not widened, nothing added.
    const QByteArray full = app::MaskBits(maskOf({QStringLiteral("################")}));
    ASSERT_EQ(full.size(), 2);
    EXPECT_EQ(uchar(full[0]), 0x00);
    EXPECT_EQ(uchar(full[1]), 0x00);
}

TEST(BuildMaskRegion, RunsOfBlackPixelsBecomeOnePixelHighRectangles) {
    const struct {
        QStringList rows;
        int formHeight;
        QList<QRect> want;
    } cases[] = {
        // width 10 (widened to 16): a run at the right edge ends at the first added column
        {{QStringLiteral("..###....#")}, 10, {QRect(2, 0, 3, 1), QRect(9, 0, 1, 1)}},
        // width 16 (not widened): a run reaching the right edge belongs to the window
        {{QStringLiteral("################")}, 10, {QRect(0, 0, 16, 1)}},
        {{QStringLiteral("#..............#")}, 10, {QRect(0, 0, 1, 1), QRect(15, 0, 1, 1)}},
        // width 20 over two 16-pixel words
        {{QStringLiteral("...............###..")}, 10, {QRect(15, 0, 3, 1)}},
        // rows top to bottom; an all-white row adds nothing
        {{QStringLiteral("##.."), QStringLiteral("...."), QStringLiteral(".##.")}, 10,
         {QRect(0, 0, 2, 1), QRect(1, 2, 2, 1)}},
        // rows at or below the form's height count as white
        {{QStringLiteral("##.."), QStringLiteral("####"), QStringLiteral("####")}, 2,
         {QRect(0, 0, 2, 1), QRect(0, 1, 4, 1)}},
        {{QStringLiteral("....")}, 10, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(app::BuildMaskRegion(maskOf(c.rows), c.formHeight), c.want) << c.rows.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(app::BuildMaskRegion(QImage(), 100).isEmpty());
}

TEST(BuildMaskRegion, AShortBitStringLeavesTheRestWhite) {
    // Two rows of 16 pixels; only the first row's bits are given.
    const QByteArray bits("\x00\xFF", 2);
    EXPECT_EQ(app::BuildMaskRegion(16, 2, bits, 2), (QList<QRect>{QRect(0, 0, 8, 1)}));
}

TEST(GetFileVersionText, ReadsTheExecutablesVersionBlock) {
    EXPECT_EQ(app::GetFileVersionText(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(app::GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(app::GetFileVersionText(QStringLiteral("/bin/true")), QString());
}

TEST(Splash, WithoutTheLibraryItHasNoPictureNoShapeAndShowsNothing) {
    QTemporaryDir dir;
    app::TfrmZZC010 splash(dir.filePath(QStringLiteral("MainImg.dll")));
    EXPECT_FALSE(splash.hasPicture());
    EXPECT_TRUE(splash.windowRegion().isEmpty());
    splash.showSplash();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(537, 284));
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("1.2.3.4"));
    const app::SplashPictures pictures = app::ReadSplashPictures(dir.filePath(QStringLiteral("MainImg.dll")));
    EXPECT_TRUE(pictures.picture.isNull());
    EXPECT_TRUE(pictures.mask.isNull());
    EXPECT_TRUE(pictures.rects.isEmpty());
}

TEST(Splash, TakesPictureAndShapeFromTheLibrary) {
    QTemporaryDir dir;
    QImage picture(537, 284, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QImage mask(537, 284, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        p.fillRect(QRect(10, 20, 500, 200), Qt::black);
    }
    const QString path = dir.filePath(QStringLiteral("MainImg.dll"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::ResourceLibrary::build({{QStringLiteral("SPLASH"), png(picture)}, {QStringLiteral("SMASK"), png(mask)}}));
    f.close();

    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    app::TfrmZZC010 splash(path);
    EXPECT_TRUE(splash.hasPicture());
    EXPECT_EQ(splash.windowRegion().boundingRect(), QRect(10, 20, 500, 200));
    EXPECT_TRUE(splash.windowRegion().xored(QRegion(QRect(10, 20, 500, 200))).isEmpty());
    EXPECT_EQ(splash.lblProjectName->text(), QStringLiteral("단체 관리"));
    EXPECT_EQ(splash.lblProjectNameShadow->text(), QStringLiteral("단체 관리"));
    EXPECT_EQ(splash.lblProjectNameShadow->geometry(), splash.lblProjectName->geometry().translated(1, 1));
    splash.showSplash();
    EXPECT_TRUE(splash.isVisible());

    // The pictures read before the window (as the start reads them, while
    // the font list is read) make the same window.
    const app::SplashPictures pictures = app::ReadSplashPictures(path);
    EXPECT_EQ(pictures.picture.size(), QSize(537, 284));
    EXPECT_EQ(pictures.picture.pixel(0, 0), QColor(Qt::darkBlue).rgb());
    EXPECT_EQ(pictures.rects, app::BuildMaskRegion(mask, 284));
    EXPECT_EQ(pictures.rects.size(), 200);
    app::TfrmZZC010 early(pictures);
    EXPECT_TRUE(early.hasPicture());
    EXPECT_EQ(early.windowRegion(), splash.windowRegion());
    EXPECT_EQ(early.lblProjectName->text(), QStringLiteral("단체 관리"));
}

// The start shows the splash as the last start drew it while fontconfig is
// still reading its configuration: it must look as the splash drawn now.
TEST(Splash, TheKeptSplashLooksAsTheDrawnOneAndKeepsItsShape) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cache/pilo_f/splash.bin"));
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    const QString library = QStringLiteral(PILO_MAINIMG_PATH);
    const app::SplashPictures pictures = app::ReadSplashPictures(library);
    ASSERT_FALSE(pictures.picture.isNull());
    const QString key = app::SplashKey(library);
    EXPECT_TRUE(app::ReadKeptSplash(key, path).isNull()) << "nothing kept yet";
    ASSERT_TRUE(app::KeepSplash(pictures, key, path));

    // The user's alone: the folder 0700, the file 0600.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const app::KeptSplash kept = app::ReadKeptSplash(key, path);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept.rects, pictures.rects);

    auto look = [](app::TfrmZZC010 &splash) { return splash.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    app::TfrmZZC010 drawn(pictures);
    app::TfrmZZC010 fromKept(kept);
    EXPECT_FALSE(drawn.showsKeptPicture());
    EXPECT_TRUE(fromKept.showsKeptPicture());
    EXPECT_TRUE(fromKept.hasPicture());
    EXPECT_EQ(fromKept.windowRegion(), drawn.windowRegion());
    EXPECT_EQ(fromKept.geometry(), drawn.geometry());
    const QImage expected = look(drawn);
    EXPECT_NE(expected, pictures.picture.convertToFormat(QImage::Format_RGB32)) << "the texts are drawn";
    EXPECT_EQ(look(fromKept), expected) << "pixel for pixel";
    // The labels keep their texts (nothing else shows them).
    for (auto [label, keptLabel] : {std::pair{drawn.lblProjectName, fromKept.lblProjectName},
                                    std::pair{drawn.lblVersion, fromKept.lblVersion},
                                    std::pair{drawn.lblNotice, fromKept.lblNotice}}) {
        EXPECT_EQ(keptLabel->text(), label->text());
        EXPECT_TRUE(keptLabel->isHidden());
    }
    // On the screen as well.
    drawn.showSplash();
    fromKept.showSplash();
    EXPECT_TRUE(fromKept.isVisible());
    EXPECT_EQ(look(fromKept), look(drawn));
}

// What the kept splash was drawn from, changed: it is not shown (the splash
// is drawn again) until it is kept anew.
TEST(Splash, AKeptSplashIsNotShownOnceAnythingItWasDrawnFromChanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("splash.bin"));
    const QString library = dir.filePath(QStringLiteral("MainImg.dll"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PILO_MAINIMG_PATH), library));
    // fontconfig's user configuration in a folder of the test's own.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    const app::SplashPictures pictures = app::ReadSplashPictures(library);
    const QString key = app::SplashKey(library);
    ASSERT_TRUE(app::KeepSplash(pictures, key, path));
    ASSERT_FALSE(app::ReadKeptSplash(key, path).isNull());

    // A changed text: another key.
    platform::setApplicationTitle(QStringLiteral("단체 관리 (시험)"));
    const QString otherTitle = app::SplashKey(library);
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    EXPECT_NE(otherTitle, key);
    EXPECT_TRUE(app::ReadKeptSplash(otherTitle, path).isNull()) << "a changed title";
    EXPECT_FALSE(app::ReadKeptSplash(key, path).isNull()) << "the same title again";

    // Another version, resource library, device pixel ratio or Qt: other
    // lines of the key.
    for (const char *line : {"version text 1.2.3.4", "library ", "ratio ", "qt ", "platform ", "notice text ",
                             "title 바탕,NanumMyeongjo,serif 24 px", "small 굴림,NanumGothic,sans-serif 11 px"})
        EXPECT_TRUE(key.contains(QString::fromUtf8(line))) << line;

    // The resource library rewritten (its time changes): another key.
    {
        QFile f(library);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        f.seek(0);
        f.write(bytes);
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    EXPECT_NE(app::SplashKey(library), key);
    EXPECT_TRUE(app::ReadKeptSplash(app::SplashKey(library), path).isNull()) << "a changed library";

    // A user's fontconfig file made since: the same key, not shown.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config/fontconfig"))));
    {
        QFile conf(dir.filePath(QStringLiteral("config/fontconfig/fonts.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<fontconfig/>\n");
    }
    EXPECT_TRUE(app::ReadKeptSplash(key, path).isNull()) << "a new fontconfig file";
    // Kept anew, it is shown again.
    ASSERT_TRUE(app::KeepSplash(pictures, key, path));
    EXPECT_FALSE(app::ReadKeptSplash(key, path).isNull());

    // A damaged byte anywhere before the pixels: no crash, and either not
    // shown or the same size (a damaged pixel or a rectangle's number).
    {
        QFile valid(path);
        ASSERT_TRUE(valid.open(QIODevice::ReadOnly));
        const QByteArray bytes = valid.readAll();
        valid.close();
        const qsizetype header = bytes.size() - 537 * 284 * 4;
        ASSERT_GT(header, 0);
        const QString damaged = dir.filePath(QStringLiteral("damaged.bin"));
        // Every byte of the magic, the key's length, the count of files and
        // the first file's, then every 29th up to the pixels.
        const qsizetype count = 8 + 2 * key.size();
        auto next = [count](qsizetype at) { return at < 8 || (at >= count && at < count + 40) ? at + 1 : at + 29; };
        int shown = 0;
        int tried = 0;
        for (qsizetype at = 0; at < header; at = next(at)) {
            ++tried;
            for (const char value : {char(0xFF), char(0x80)}) {
                QByteArray copy = bytes;
                copy[at] = static_cast<char>(copy[at] ^ value);
                QFile out(damaged);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(copy);
                out.close();
                const app::KeptSplash k = app::ReadKeptSplash(key, damaged);
                if (!k.isNull()) {
                    ++shown;
                    EXPECT_EQ(k.look.size(), QSize(537, 284)) << at;
                }
            }
        }
        EXPECT_LT(shown, tried) << "most damage is seen";
    }

    // A file cut short or not a kept splash at all: not shown.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.resize(size - 1);
    file.close();
    EXPECT_TRUE(app::ReadKeptSplash(key, path).isNull()) << "cut short";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_TRUE(app::ReadKeptSplash(key, path).isNull()) << "another file";
    EXPECT_TRUE(app::ReadKeptSplash(key, dir.filePath(QStringLiteral("none.bin"))).isNull()) << "no file";

    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
}

TEST(Splash, TheBuiltLibraryHoldsBothBitmapsOfTheSplashSize) {
    const auto lib = platform::ResourceLibrary::load(QStringLiteral(PILO_MAINIMG_PATH));
    ASSERT_TRUE(lib.has_value()) << PILO_MAINIMG_PATH;
    EXPECT_EQ(lib->bitmap(QStringLiteral("SPLASH")).size(), QSize(537, 284));
    EXPECT_EQ(lib->bitmap(QStringLiteral("SMASK")).size(), QSize(537, 284));
    app::TfrmZZC010 splash(QStringLiteral(PILO_MAINIMG_PATH));
    EXPECT_FALSE(splash.windowRegion().isEmpty());
    EXPECT_TRUE(splash.windowRegion().boundingRect().contains(QPoint(268, 142)));
    EXPECT_FALSE(splash.windowRegion().contains(QPoint(0, 0))) << "the corners are cut away";
}

// The filter byte of each row of a PNG's image data (IHDR's width, 8-bit
// samples of `channels`); empty when the data cannot be read.
QList<int> pngRowFilters(const QByteArray &png, int channels) {
    QByteArray idat;
    quint32 width = 0, height = 0;
    for (qsizetype pos = 8; pos + 8 <= png.size();) {
        const quint32 len = qFromBigEndian<quint32>(png.constData() + pos);
        const QByteArray type = png.mid(pos + 4, 4);
        if (type == "IHDR") {
            width = qFromBigEndian<quint32>(png.constData() + pos + 8);
            height = qFromBigEndian<quint32>(png.constData() + pos + 12);
        } else if (type == "IDAT") {
            idat += png.mid(pos + 8, len);
        }
        pos += 12 + static_cast<qsizetype>(len);
    }
    const quint32 rowBytes = 1 + width * static_cast<quint32>(channels);
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(rowBytes * height, sized.data());
    const QByteArray raw = qUncompress(sized + idat);   // a zlib stream after its length
    QList<int> filters;
    for (quint32 y = 0; y < height && (y + 1) * rowBytes <= static_cast<quint32>(raw.size()); ++y)
        filters << uchar(raw[static_cast<qsizetype>(y * rowBytes)]);
    return filters;
}

TEST(Splash, TheLibrarysPictureHoldsTheSourcesPixelsInRowsStoredUnfiltered) {
    const auto lib = platform::ResourceLibrary::load(QStringLiteral(PILO_MAINIMG_PATH));
    ASSERT_TRUE(lib.has_value()) << PILO_MAINIMG_PATH;
    const QImage source(QStringLiteral(PILO_SOURCE_DIR "/resources/splash/SPLASH.png"));
    ASSERT_FALSE(source.isNull());
    ASSERT_GT(source.depth(), 32) << "the source is the 16-bit picture the packer stores anew";
    const QImage stored = lib->bitmap(QStringLiteral("SPLASH"));
    const QImage wanted = source.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(stored.format(), wanted.format());
    ASSERT_EQ(stored.size(), wanted.size());
    // The pixels (QImage's == also compares the colour spaces the readers name).
    const auto bytes = [](const QImage &img) {
        return QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
    };
    EXPECT_TRUE(bytes(stored) == bytes(wanted));
    // Decoding does not undo per-row filters: each row is stored as it is.
    EXPECT_EQ(pngRowFilters(lib->data(QStringLiteral("SPLASH")), 4), QList<int>(284, 0));
}

// While the module starts, every box and question waits until the splash
// has gone, and the service in force before comes back afterwards.
TEST(Splash, StartupPromptsTakeTheSplashAwayBeforeAnyBox) {
    struct Seen : platform::Prompts {
        app::TfrmZZC010 *splash = nullptr;
        QList<bool> splashVisible;
        QStringList texts;
        void message(platform::BoxKind, const QString &text) override {
            splashVisible << splash->isVisible();
            texts << text;
        }
        bool confirmYesNo(const QString &text) override {
            splashVisible << splash->isVisible();
            texts << text;
            return true;
        }
        QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
        QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
        bool openWithProgram(const QString &) override { return false; }
    } seen;
    platform::Prompts::install(&seen);
    app::TfrmZZC010 splash(QStringLiteral(PILO_MAINIMG_PATH));
    seen.splash = &splash;
    using Show = std::function<void()>;
    const struct {
        const char *name;
        Show show;
    } cases[] = {
        {"error box", [] { platform::ErrorBox(QStringLiteral("잘못된 시작")); }},
        {"information box", [] { platform::InfoBox(QStringLiteral("안내")); }},
        {"question", [] { platform::ConfirmYesNo(QStringLiteral("계속할까요?")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.splashVisible.clear();
        splash.showSplash();
        ASSERT_TRUE(splash.isVisible());
        {
            app::StartupPrompts guard(&splash);
            EXPECT_EQ(&platform::Prompts::instance(), &guard);
            c.show();
        }
        EXPECT_EQ(seen.splashVisible, QList<bool>{false});
        EXPECT_EQ(&platform::Prompts::instance(), &seen);
    }
    EXPECT_EQ(seen.texts.size(), 3);

    // The kept splash goes the same way, and the start's wait for the font
    // list comes first, once, before the splash goes and the box is shown.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("splash.bin"));
    const QString key = app::SplashKey(QStringLiteral(PILO_MAINIMG_PATH));
    ASSERT_TRUE(app::KeepSplash(app::ReadSplashPictures(QStringLiteral(PILO_MAINIMG_PATH)), key, path));
    app::TfrmZZC010 kept(app::ReadKeptSplash(key, path));
    ASSERT_TRUE(kept.showsKeptPicture());
    seen.splash = &kept;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.splashVisible.clear();
        kept.showSplash();
        ASSERT_TRUE(kept.isVisible());
        QList<bool> visibleAtWait;
        const qsizetype shownBefore = seen.texts.size();
        {
            app::StartupPrompts guard(&kept, [&] { visibleAtWait << kept.isVisible() << (seen.texts.size() == shownBefore); });
            c.show();
            c.show();
        }
        EXPECT_EQ(visibleAtWait, (QList<bool>{true, true})) << "waited once, before the splash went and the box";
        EXPECT_EQ(seen.splashVisible, (QList<bool>{false, false}));
    }
    EXPECT_EQ(seen.texts.size(), 9);
    platform::Prompts::install(nullptr);
}

// A one-bit mask is read from its stored bits; it must give what reading it
// pixel by pixel gives, whatever its colour table and width.
TEST(MaskBits, OneBitAndGreyMasksGiveTheSameBitsAsTheirPixels) {
    const struct {
        int width;
        bool blackIsZero;
    } cases[] = {{16, true}, {16, false}, {13, true}, {13, false}, {537, true}, {537, false}, {3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.blackIsZero);
        QImage mono(c.width, 5, QImage::Format_Mono);
        mono.setColorTable(c.blackIsZero ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                         : QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < c.width; ++x)
                mono.setPixel(x, y, ((x * 7 + y * 3) % 5 < 2) ? 1 : 0);
        const QByteArray fromBits = app::MaskBits(mono);
        EXPECT_EQ(fromBits, app::MaskBits(mono.convertToFormat(QImage::Format_RGB32)));
        EXPECT_EQ(fromBits, app::MaskBits(mono.convertToFormat(QImage::Format_Grayscale8)));
        EXPECT_EQ(app::BuildMaskRegion(mono, 5), app::BuildMaskRegion(mono.convertToFormat(QImage::Format_RGB32), 5));
    }
}

TEST(Splash, TheLibraryHoldsAnEightBitPictureAndAGreyMask) {
    const auto lib = platform::ResourceLibrary::load(QStringLiteral(PILO_MAINIMG_PATH));
    ASSERT_TRUE(lib.has_value());
    const QImage picture = lib->bitmap(QStringLiteral("SPLASH"));
    EXPECT_TRUE(picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
        << picture.format();
    EXPECT_EQ(lib->bitmap(QStringLiteral("SMASK")).format(), QImage::Format_Grayscale8);
}
