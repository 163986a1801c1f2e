/*
 * Builds the frameless start-up splash from the SPLASH and SMASK bitmaps of a resource library,
 * shaping the window by turning the mask's black pixels into rectangles one pixel high. A drawn
 * splash can be kept: KeepSplash grabs the painted window and writes it with a key and the stamps
 * of the files it was drawn from. ReadKeptSplash returns it only while the key and every stamp
 * still match, so a later start can show it without setting fonts. StartupPrompts sits in front of
 * the installed prompts during start-up, hiding the splash before each box it forwards.
 */
#include "app/zzc010_splash.h"

#include "platform/file_version.h"
#include "platform/font_families.h"
#include "platform/private_files.h"
#include "platform/prompts.h"
#include "platform/resource_library.h"
#include "platform/settings_folder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

namespace app {

// Mask rows are padded to a multiple of 16 bits: width 10 gives 2 bytes, width 17 gives 4, and
// zero or negative widths give 0.
int MaskRowBytes(int width) {
    if (width <= 0)
        return 0;
    return ((width + 15) / 16) * 2;
}

namespace splash_detail {

// A one-bit mask (as a 1-bit PNG decodes) read row by row as it is stored:
// its bits are the window's bits when colour 1 is white and colour 0 black,
// their complement the other way round. False for any other mask.
bool monoMaskBits(const QImage &mask, int stride, QByteArray *bits) {
    // Only a two-colour 1-bit image qualifies; when both colours read as black or both as white,
    // which bit is the window cannot be told, and the caller takes its other paths.
    if (mask.format() != QImage::Format_Mono || mask.colorCount() != 2)
        return false;
    const bool zeroBlack = qGray(mask.color(0)) < 128;
    const bool oneBlack = qGray(mask.color(1)) < 128;
    if (zeroBlack == oneBlack)
        return false;
    const int w = mask.width();
    // Whole bytes are copied, inverted when colour 1 is black, so that in the output a 0 bit is
    // window and a 1 bit outside.
    const int full = w / 8;
    const int rest = w % 8;
    auto *out = reinterpret_cast<uchar *>(bits->data());
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        uchar *row = out + y * stride;
        for (int i = 0; i < full; ++i)
            row[i] = oneBlack ? static_cast<uchar>(~line[i]) : line[i];
        if (rest) {
            // For width 10, rest is 2 and keep is 0xC0: the byte's two real pixels are taken and
            // its six padding bits forced to 1, outside the window; bytes after it up to the
            // stride keep the caller's 0xFF.
            const uchar keep = static_cast<uchar>(0xFF00u >> rest);   // the row's last pixels
            const uchar b = oneBlack ? static_cast<uchar>(~line[full]) : line[full];
            row[full] = static_cast<uchar>((b & keep) | ~keep);
        }
    }
    return true;
}

} // namespace splash_detail

QByteArray MaskBits(const QImage &mask) {
    if (mask.isNull())
        return QByteArray();
    const int w = mask.width();
    const int h = mask.height();
    const int stride = MaskRowBytes(w);
    // Every bit starts at 1, outside the window, so padding and any pixel a path does not reach
    // stay outside.
    QByteArray bits(stride * h, char(0xFF));
    if (splash_detail::monoMaskBits(mask, stride, &bits))
        return bits;
    // 8-bit grey masks are packed directly: a pixel of 128 or more sets its bit, and positions
    // past the width in the last byte set it too.
    if (mask.format() == QImage::Format_Grayscale8) {
        auto *out = reinterpret_cast<uchar *>(bits.data());
        for (int y = 0; y < h; ++y) {
            const uchar *line = mask.constScanLine(y);
            uchar *row = out + y * stride;
            for (int x0 = 0; x0 < w; x0 += 8) {
                // Eight pixels to a byte; black (below 128) is part of the window.
                const int n = std::min(8, w - x0);
                unsigned byte = 0;
                for (int i = 0; i < 8; ++i)
                    byte |= static_cast<unsigned>(i >= n || line[x0 + i] >= 128) << (7 - i);
                row[x0 / 8] = static_cast<uchar>(byte);
            }
        }
        return bits;
    }
    // Any other picture: pixel by pixel, eight to a byte.
    const QImage img = mask.format() == QImage::Format_ARGB32 || mask.format() == QImage::Format_RGB32
                           ? mask
                           : mask.convertToFormat(QImage::Format_RGB32);
    // Images not already ARGB32 or RGB32 were converted to RGB32, so each line reads as QRgb
    // values; only the grey of the colour decides, not its alpha.
    auto *out = reinterpret_cast<uchar *>(bits.data());
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        uchar *row = out + y * stride;
        for (int x0 = 0; x0 < w; x0 += 8) {
            uchar byte = 0xFF;
            const int n = std::min(8, w - x0);
            for (int i = 0; i < n; ++i)
                if (qGray(line[x0 + i]) < 128)   // black: part of the window
                    byte &= static_cast<uchar>(~(0x80u >> i));
            row[x0 / 8] = byte;
        }
    }
    return bits;
}

// Turns each row's runs of 0 bits into a rectangle one pixel high, rows top to bottom and runs
// left to right, the order a QRegion is built from. Only the first min(height, formHeight) rows
// are scanned.
QList<QRect> BuildMaskRegion(int width, int height, const QByteArray &bits, int formHeight) {
    QList<QRect> rects;
    const int stride = MaskRowBytes(width);
    if (stride == 0 || height <= 0)
        return rects;
    const int rowWidth = stride * 8;       // widened width
    // A buffer of white, the mask's bits copied into it: a short bit string
    // leaves the rest of the mask white.
    QByteArray buffer(stride * height, char(0xFF));
    // Bytes beyond stride times height are ignored.
    std::copy_n(bits.constData(), std::min<qsizetype>(bits.size(), buffer.size()), buffer.data());
    const int rows = std::min(height, formHeight);
    for (int y = 0; y < rows; ++y) {
        const auto *row = reinterpret_cast<const uchar *>(buffer.constData()) + y * stride;
        int start = -1;
        for (int x = 0; x < rowWidth; ++x) {
            // A whole byte that neither starts nor ends a run is passed at once.
            if (x % 8 == 0 && x + 8 <= rowWidth) {
                const uchar b = row[x / 8];
                // A 0xFF byte with no run open, or a 0x00 byte inside a run, cannot start or end
                // one, so x jumps to the byte's last bit and the loop's increment reaches the next
                // byte.
                if ((b == 0xFF && start < 0) || (b == 0x00 && start >= 0)) {
                    x += 7;
                    continue;
                }
            }
            // Example: bytes 0xF0 0xFF give bits 1111 0000 1111 1111; the run opens at x=4 and
            // closes at x=8, giving QRect(4, y, 4, 1).
            const bool white = (row[x / 8] & (0x80u >> (x % 8))) != 0;
            if (!white && start < 0) {
                start = x;
            } else if (white && start >= 0) {
                rects.append(QRect(start, y, x - start, 1));
                start = -1;
            }
        }
        // A run still open at the row's end reaches the widened width, stride times 8, which lies
        // past the mask's own width when the padding bits are 0.
        if (start >= 0)
            rects.append(QRect(start, y, rowWidth - start, 1));
    }
    return rects;
}

QList<QRect> BuildMaskRegion(const QImage &mask, int formHeight) {
    // A null mask gives no rectangles; FormCreate then sets no mask and showSplash() does not show
    // the window.
    if (mask.isNull())
        return {};
    return BuildMaskRegion(mask.width(), mask.height(), MaskBits(mask), formHeight);
}

QString GetFileVersionText(const QString &executablePath) {
    QString path = executablePath;
    // With no path, the running program's own file is read: the application's file path when an
    // application object exists, else /proc/self/exe. No version block gives an empty text.
    if (path.isEmpty())
        path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                            : QStringLiteral("/proc/self/exe");
    const auto block = platform::ReadFileVersionBlock(path);
    return block ? platform::FormatFileVersion(*block) : QString();
}

namespace {
// The splash's fixed size; the label rectangles below are placed in these pixels, and mask rows
// are cut to its height.
constexpr QSize kSplashSize(537, 284);
const QStringList kTitleFamilies{QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo"), QStringLiteral("serif")};
const QStringList kSmallFamilies{QStringLiteral("굴림"), QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")};
constexpr int kTitlePixels = 24;
constexpr int kSmallPixels = 11;
const QString kNotice = QStringLiteral("프로그램을 시작하는 중입니다. 잠시만 기다려 주십시오.");
} // namespace

SplashPictures ReadSplashPictures(const QString &libraryPath) {
    // The library is read only here; nothing of it is kept but the two images.
    const QString path = libraryPath.isEmpty() ? platform::executableFolder() + QStringLiteral("MainImg.dll")
                                               : libraryPath;
    SplashPictures pictures;
    // A library that does not load leaves both images null, and so no rectangles.
    if (const auto lib = platform::ResourceLibrary::load(path)) {
        pictures.picture = lib->bitmap(QStringLiteral("SPLASH"));
        pictures.mask = lib->bitmap(QStringLiteral("SMASK"));
    }
    // The rectangles come sorted by row and column, one band per row, as a
    // region is made of.
    pictures.rects = BuildMaskRegion(pictures.mask, kSplashSize.height());
    return pictures;
}

TfrmZZC010::TfrmZZC010(const QString &libraryPath, QWidget *parent)
    : TfrmZZC010(ReadSplashPictures(libraryPath), parent) {}

TfrmZZC010::TfrmZZC010(const SplashPictures &pictures, QWidget *parent) : TfrmZZC010(pictures, nullptr, parent) {}

TfrmZZC010::TfrmZZC010(const KeptSplash &kept, QWidget *parent)
    : TfrmZZC010(SplashPictures(), kept.isNull() ? nullptr : &kept, parent) {}

// Every other constructor ends here; a non-null kept means a kept look is shown: no fonts are set,
// the labels stay hidden and the picture is not scaled.
TfrmZZC010::TfrmZZC010(const SplashPictures &pictures, const KeptSplash *kept, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_kept(kept != nullptr) {
    setObjectName(QStringLiteral("frmZZC010"));
    // The splash is not deleted when closed; its owner decides when it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kSplashSize);

    imgImage = new QLabel(this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setGeometry(QRect(QPoint(0, 0), kSplashSize));
    // A kept look is drawn at the window's size: shown as it is.
    imgImage->setScaledContents(!m_kept);

    // A kept picture shows the texts already: the labels keep them but stay
    // hidden and get no font (a font would be looked up at their first paint).
    auto makeLabel = [this](const char *name, QRect r, Qt::Alignment align, const QFont *font,
                            const QColor &colour) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        l->setAlignment(align | Qt::AlignVCenter);
        if (font)
            l->setFont(*font);
        else
            l->hide();
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        return l;
    };
    QFont title;
    QFont small;
    QFont bold;
    if (!m_kept) {
        title.setFamilies(platform::firstInstalledFontFamily(kTitleFamilies));
        title.setPixelSize(kTitlePixels);
        // The small texts in the module's Korean family, as the main window's:
        // drawn in the default family, their Hangul would send the font
        // database through its fallback search at the first paint.
        small.setFamilies(platform::firstInstalledFontFamily(kSmallFamilies));
        small.setPixelSize(kSmallPixels);
        bold = small;
        bold.setBold(true);
    }
    const QRect titleRect(20, 150, 490, 36);
    // The shadow is the title moved one pixel right and down, created first so the yellow title, a
    // later sibling, paints over it.
    lblProjectNameShadow = makeLabel("lblProjectNameShadow", titleRect.translated(1, 1), Qt::AlignRight,
                                     m_kept ? nullptr : &title, QColor(128, 128, 0));
    lblProjectName = makeLabel("lblProjectName", titleRect, Qt::AlignRight, m_kept ? nullptr : &title, Qt::yellow);
    lblVersion = makeLabel("lblVersion", QRect(20, 204, 490, 16), Qt::AlignRight, m_kept ? nullptr : &bold,
                           Qt::white);
    lblNotice = makeLabel("lblNotice", QRect(28, 250, 480, 16), Qt::AlignLeft, m_kept ? nullptr : &small,
                          QColor(0, 0, 128));
    lblNotice->setText(kNotice);

    FormCreate(pictures, kept);

    // Centred on the primary screen's available area; without a screen the window keeps its
    // default place.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TfrmZZC010::~TfrmZZC010() = default;

void TfrmZZC010::FormCreate(const SplashPictures &pictures, const KeptSplash *kept) {
    // A kept look wins over the library's picture; with neither, the label stays empty and
    // hasPicture() is false.
    if (kept)
        imgImage->setPixmap(QPixmap::fromImage(kept->look));
    else if (!pictures.picture.isNull())
        imgImage->setPixmap(QPixmap::fromImage(pictures.picture));
    m_mask = pictures.mask;
    // A kept splash is built with an empty SplashPictures, so its rectangles must come from the
    // kept data.
    const QList<QRect> &rects = kept ? kept->rects : pictures.rects;
    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), static_cast<int>(rects.size()));
    m_region = region;
    // Only a non-empty region is applied; m_region keeps the result for showSplash() to test.
    if (!m_region.isEmpty())
        setMask(m_region);
    // The texts are set even on a kept splash, whose labels stay hidden, so the labels still hold
    // what the kept look shows.
    lblProjectName->setText(platform::applicationTitle());
    lblProjectNameShadow->setText(platform::applicationTitle());
    lblVersion->setText(GetFileVersionText());
}

bool TfrmZZC010::hasPicture() const { return !imgImage->pixmap().isNull(); }

void TfrmZZC010::showSplash() {
    // An empty region would leave nothing of the window on the screen.
    if (m_region.isEmpty())
        return;
    show();
    raise();
    // repaint() paints at once, and processEvents() lets the window system take the shown, painted
    // window before control returns to the caller.
    repaint();
    QCoreApplication::processEvents();
}

// ---- the kept splash -------------------------------------------------------

namespace {

constexpr quint32 kKeptMagic = 0x50535033;   // "PSP3"

// A file's size and modification time; size -1 when it is missing.
struct FileStamp {
    QString path;
    // Size -1 marks a missing file; the time is in nanoseconds, so 2 seconds and 5 nanoseconds
    // give 2000000005.
    qint64 size = -1;
    qint64 mtimeNs = 0;
};

FileStamp stampOf(const QString &path) {
    FileStamp f;
    f.path = path;
    struct stat st {};
    // st_mtim carries nanoseconds, so a rewrite within the same second still changes the stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        f.size = static_cast<qint64>(st.st_size);
        f.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return f;
}

QString libraryPathOr(const QString &libraryPath) {
    return libraryPath.isEmpty() ? platform::executableFolder() + QStringLiteral("MainImg.dll") : libraryPath;
}

void appendStrings(QStringList *out, FcStrList *list) {
    if (!list)
        return;
    // Takes every string of the list and frees it; a null list adds nothing.
    while (FcChar8 *s = FcStrListNext(list))
        out->append(QFile::decodeName(reinterpret_cast<const char *>(s)));
    FcStrListDone(list);
}

// The font files of a family (every face fontconfig lists for it), or the
// file fontconfig matches for it when it lists none (a generic name).
QStringList fontFilesOf(const QString &family) {
    QStringList files;
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    // Lists every face of the exact family; a generic name such as "serif" lists none, so the
    // second step asks fontconfig which file it would match after its substitutions.
    if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files << QFile::decodeName(reinterpret_cast<const char *>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    if (files.isEmpty()) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                files << QFile::decodeName(reinterpret_cast<const char *>(file));
            FcPatternDestroy(match);
        }
    }
    FcPatternDestroy(pattern);
    files.sort();
    return files;
}

// What the drawn splash came from besides the key: the files of its fonts,
// fontconfig's configuration files and font folders, and the user's
// configuration files where fontconfig looks for them (a new one counts).
QList<FileStamp> drawnFromFiles(const QStringList &families) {
    QStringList paths;
    for (const QString &family : families)
        paths << fontFilesOf(family);
    FcInit();
    // A file added beside a configuration file counts (conf.d), as does a
    // font added to one of the font folders.
    QStringList configFiles;
    appendStrings(&configFiles, FcConfigGetConfigFiles(nullptr));
    for (const QString &p : std::as_const(configFiles))
        paths << p << QFileInfo(p).absolutePath();
    appendStrings(&paths, FcConfigGetFontDirs(nullptr));
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const QString home = QDir::homePath();
    const QString userConfig = configHome.isEmpty() ? home + QStringLiteral("/.config") : QFile::decodeName(configHome);
    // These user paths are stamped whether or not they exist: a missing one stamps size -1, so
    // creating it later changes its stamp and the kept splash is refused.
    paths << userConfig + QStringLiteral("/fontconfig/fonts.conf") << userConfig + QStringLiteral("/fontconfig/conf.d")
          << home + QStringLiteral("/.fonts.conf") << home + QStringLiteral("/.fonts")
          << home + QStringLiteral("/.local/share/fonts");
    paths.sort();
    // Sorted and without duplicates, so the stamps come one per path in a fixed order.
    paths.removeDuplicates();
    QList<FileStamp> stamps;
    stamps.reserve(paths.size());
    for (const QString &p : std::as_const(paths))
        stamps << stampOf(p);
    return stamps;
}

} // namespace

QString SplashKey(const QString &libraryPath) {
    // The key lists what besides files shapes the drawing: Qt version, platform, style and
    // fontconfig variables, screen ratio, size, the library's stamp, font choices and the three
    // texts. The ratio is printed with 17 significant digits so any change shows, and
    // ReadKeptSplash compares the whole joined text.
    const FileStamp library = stampOf(libraryPathOr(libraryPath));
    qreal ratio = 1;
    if (QScreen *s = QGuiApplication::primaryScreen())
        ratio = s->devicePixelRatio();
    QStringList lines;
    lines << QStringLiteral("qt %1").arg(QLatin1String(qVersion()))
          << QStringLiteral("platform %1").arg(QGuiApplication::platformName())
          << QStringLiteral("style %1").arg(QString::fromLocal8Bit(qgetenv("QT_STYLE_OVERRIDE")))
          << QStringLiteral("fontconfig %1 %2")
                 .arg(QString::fromLocal8Bit(qgetenv("FONTCONFIG_FILE")), QString::fromLocal8Bit(qgetenv("FONTCONFIG_PATH")))
          << QStringLiteral("ratio %1").arg(ratio, 0, 'g', 17)
          << QStringLiteral("size %1 %2").arg(kSplashSize.width()).arg(kSplashSize.height())
          << QStringLiteral("library %1 %2 %3").arg(library.path).arg(library.size).arg(library.mtimeNs)
          << QStringLiteral("title %1 %2 px").arg(kTitleFamilies.join(QLatin1Char(','))).arg(kTitlePixels)
          << QStringLiteral("small %1 %2 px").arg(kSmallFamilies.join(QLatin1Char(','))).arg(kSmallPixels)
          << QStringLiteral("title text ") + platform::applicationTitle()
          << QStringLiteral("version text ") + GetFileVersionText()
          << QStringLiteral("notice text ") + kNotice;
    return lines.join(QLatin1Char('\n'));
}

QString KeptSplashPath() {
    const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
    // XDG_CACHE_HOME when set, else ~/.cache; the file is pilo_f/splash.bin below it.
    const QString folder = cacheHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : QFile::decodeName(cacheHome);
    return folder + QStringLiteral("/pilo_f/splash.bin");
}

KeptSplash ReadKeptSplash(const QString &key, const QString &path) {
    // The file holds, in order: the magic, the key, the file stamps, the rectangles, the image
    // header (width, height, format, bytes per line, ratio) and the raw pixels up to its end. Any
    // mismatch or damaged value gives an empty KeptSplash.
    QFile file(path.isEmpty() ? KeptSplashPath() : path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The look's bytes end the file: they are used where the file is mapped.
    const qint64 fileSize = file.size();
    uchar *mapped = fileSize > 0 ? file.map(0, fileSize) : nullptr;
    if (!mapped)
        return {};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), fileSize);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QString keptKey;
    in >> magic >> keptKey;
    if (in.status() != QDataStream::Ok || magic != kKeptMagic || keptKey != key)
        return {};
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > 100000)
        return {};
    for (qint32 i = 0; i < count; ++i) {
        FileStamp kept;
        in >> kept.path >> kept.size >> kept.mtimeNs;
        if (in.status() != QDataStream::Ok)
            return {};
        const FileStamp now = stampOf(kept.path);
        // A file missing then and now matches whatever its time; a present file must keep both
        // size and time, and one that appeared or vanished changes the size.
        if (now.size != kept.size || (now.size >= 0 && now.mtimeNs != kept.mtimeNs))
            return {};
    }
    // The rectangles by hand: a damaged count must not ask for memory.
    KeptSplash splash;
    qint32 rectCount = 0;
    in >> rectCount;
    // Each rectangle is four qint32, 16 bytes, so with 1600 bytes left at most 100 can be real; a
    // larger count is refused before reserve().
    if (in.status() != QDataStream::Ok || rectCount < 0 || rectCount > (fileSize - in.device()->pos()) / 16)
        return {};
    splash.rects.reserve(rectCount);
    for (qint32 i = 0; i < rectCount; ++i) {
        qint32 x = 0, y = 0, w = 0, h = 0;
        in >> x >> y >> w >> h;
        if (w <= 0 || h <= 0)
            return {};
        splash.rects.append(QRect(x, y, w, h));
    }
    qint32 width = 0;
    qint32 height = 0;
    qint32 format = 0;
    qint32 bytesPerLine = 0;
    double ratio = 1;
    in >> width >> height >> format >> bytesPerLine >> ratio;
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || format <= QImage::Format_Invalid ||
        format >= QImage::NImageFormats || ratio <= 0 || bytesPerLine <= 0)
        return {};
    const qint64 offset = in.device()->pos();
    // The pixels must fill the rest of the file exactly: bytesPerLine times height, no more and no
    // less.
    if (fileSize - offset != static_cast<qint64>(bytesPerLine) * height)
        return {};
    // A copy of its own: the file is unmapped when it closes.
    const QImage onFile(mapped + offset, width, height, bytesPerLine, static_cast<QImage::Format>(format));
    // QImage must accept the header as given; a null image or another line length means the header
    // does not describe these bytes.
    if (onFile.isNull() || onFile.bytesPerLine() != bytesPerLine)
        return {};
    splash.look = onFile.copy();
    // The ratio restores the logical size, so a look grabbed at ratio 2 shows at the window's
    // size.
    splash.look.setDevicePixelRatio(ratio);
    return splash;
}

bool KeepSplash(const SplashPictures &pictures, const QString &key, const QString &path) {
    TfrmZZC010 drawn(pictures);
    return KeepSplash(drawn, pictures.rects, key, path);
}

bool KeepSplash(TfrmZZC010 &drawn, const QList<QRect> &rects, const QString &key, const QString &path) {
    const QString target = path.isEmpty() ? KeptSplashPath() : path;
    // Nothing is kept without a library picture, and a window already showing a kept look is not
    // kept again: its labels are hidden and have no fonts.
    if (!drawn.hasPicture() || drawn.showsKeptPicture())
        return false;
    const QImage image = drawn.grab().toImage();
    if (image.isNull())
        return false;
    // The bold version font is a copy of the small one, so the title and notice labels name every
    // family drawn.
    const QStringList families = drawn.lblProjectName->font().families() + drawn.lblNotice->font().families();
    const QList<FileStamp> stamps = drawnFromFiles(families);

    // Written beside the file and renamed over it: a start never reads half
    // a file. Not synced to the disk: a kept splash lost in a crash is drawn
    // again.
    if (!platform::makePrivateFolder(QFileInfo(target).absolutePath()))
        return false;
    // The partial name carries the process id, and NewOnly refuses an existing file, so two starts
    // never write into the same partial file.
    const QString partial = target + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::NewOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << kKeptMagic << key << static_cast<qint32>(stamps.size());
    for (const FileStamp &f : stamps)
        out << f.path << f.size << f.mtimeNs;
    out << static_cast<qint32>(rects.size());
    for (const QRect &r : rects)
        out << static_cast<qint32>(r.x()) << static_cast<qint32>(r.y()) << static_cast<qint32>(r.width())
            << static_cast<qint32>(r.height());
    out << static_cast<qint32>(image.width()) << static_cast<qint32>(image.height())
        << static_cast<qint32>(image.format()) << static_cast<qint32>(image.bytesPerLine())
        << static_cast<double>(image.devicePixelRatio());
    // All sizeInBytes of the pixels are written, bytesPerLine times height, which is what
    // ReadKeptSplash checks against the rest of the file.
    out.writeRawData(reinterpret_cast<const char *>(image.constBits()), static_cast<int>(image.sizeInBytes()));
    file.close();
    // rename() replaces the target in one step on the same file system; after any write or rename
    // failure the partial file is removed.
    if (out.status() != QDataStream::Ok || file.error() != QFileDevice::NoError ||
        ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return platform::narrowPrivateFile(target);
}

void WriteStartupError(const QString &text) {
    QString t = text;
    // CR LF and lone CR become LF; only the text's first line carries the "pilo_f: " prefix.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray line = "pilo_f: " + t.toLocal8Bit() + "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

// Installs itself as the prompts instance and forwards each call to the one installed before; the
// splash and beforeBox are only touched before a box.
StartupPrompts::StartupPrompts(TfrmZZC010 *splash, std::function<void()> beforeBox)
    : m_splash(splash), m_previous(&platform::Prompts::instance()), m_beforeBox(std::move(beforeBox)) {
    platform::Prompts::install(this);
}

StartupPrompts::~StartupPrompts() {
    // The previous prompts come back only while this is still the installed one; when the one
    // before was this object itself, none is installed.
    if (&platform::Prompts::instance() == this)
        platform::Prompts::install(m_previous == this ? nullptr : m_previous);
}

void StartupPrompts::splashGoes() {
    if (m_beforeBox)
        std::exchange(m_beforeBox, {})();
    if (m_splash && m_splash->isVisible()) {
        m_splash->hide();
        // The events are processed so the splash is gone from the screen before the box appears.
        QCoreApplication::processEvents();
    }
}

void StartupPrompts::message(platform::BoxKind kind, const QString &text) {
    // Error texts also go to standard error, before the splash is hidden.
    if (kind == platform::BoxKind::Error)
        WriteStartupError(text);
    splashGoes();
    m_previous->message(kind, text);
}

bool StartupPrompts::confirmYesNo(const QString &text) {
    splashGoes();
    return m_previous->confirmYesNo(text);
}

platform::SaveChoice StartupPrompts::askSaveDiscardStay(const QString &text) {
    splashGoes();
    return m_previous->askSaveDiscardStay(text);
}

QString StartupPrompts::saveFileName(QWidget *owner, const QString &caption, const QString &defaultName,
                                     const QString &filter, bool overwritePrompt) {
    splashGoes();
    return m_previous->saveFileName(owner, caption, defaultName, filter, overwritePrompt);
}

QString StartupPrompts::openFileName(QWidget *owner, const QString &caption, const QString &folder,
                                     const QString &filter) {
    splashGoes();
    return m_previous->openFileName(owner, caption, folder, filter);
}

bool StartupPrompts::openWithProgram(const QString &pathOrUrl) { return m_previous->openWithProgram(pathOrUrl); }

void StartupPrompts::openWithProgramThen(const QString &path, QObject *context, std::function<void(bool)> done) {
    m_previous->openWithProgramThen(path, context, std::move(done));
}

} // namespace app
