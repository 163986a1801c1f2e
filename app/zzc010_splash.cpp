#include "app/zzc010_splash.h"

#include "platform/file_version.h"
#include "platform/font_families.h"
#include "platform/prompts.h"
#include "platform/resource_library.h"
#include "platform/settings_folder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>

namespace app {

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
    if (mask.format() != QImage::Format_Mono || mask.colorCount() != 2)
        return false;
    const bool zeroBlack = qGray(mask.color(0)) < 128;
    const bool oneBlack = qGray(mask.color(1)) < 128;
    if (zeroBlack == oneBlack)
        return false;
    const int w = mask.width();
    const int full = w / 8;
    const int rest = w % 8;
    auto *out = reinterpret_cast<uchar *>(bits->data());
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        uchar *row = out + y * stride;
        for (int i = 0; i < full; ++i)
            row[i] = oneBlack ? static_cast<uchar>(~line[i]) : line[i];
        if (rest) {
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
    QByteArray bits(stride * h, char(0xFF));
    if (splash_detail::monoMaskBits(mask, stride, &bits))
        return bits;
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

QList<QRect> BuildMaskRegion(int width, int height, const QByteArray &bits, int formHeight) {
    QList<QRect> rects;
    const int stride = MaskRowBytes(width);
    if (stride == 0 || height <= 0)
        return rects;
    const int rowWidth = stride * 8;       // widened width
    // A buffer of white, the mask's bits copied into it: a short bit string
    // leaves the rest of the mask white.
    QByteArray buffer(stride * height, char(0xFF));
    std::copy_n(bits.constData(), std::min<qsizetype>(bits.size(), buffer.size()), buffer.data());
    const int rows = std::min(height, formHeight);
    for (int y = 0; y < rows; ++y) {
        const auto *row = reinterpret_cast<const uchar *>(buffer.constData()) + y * stride;
        int start = -1;
        for (int x = 0; x < rowWidth; ++x) {
            // A whole byte that neither starts nor ends a run is passed at once.
            if (x % 8 == 0 && x + 8 <= rowWidth) {
                const uchar b = row[x / 8];
                if ((b == 0xFF && start < 0) || (b == 0x00 && start >= 0)) {
                    x += 7;
                    continue;
                }
            }
            const bool white = (row[x / 8] & (0x80u >> (x % 8))) != 0;
            if (!white && start < 0) {
                start = x;
            } else if (white && start >= 0) {
                rects.append(QRect(start, y, x - start, 1));
                start = -1;
            }
        }
        if (start >= 0)
            rects.append(QRect(start, y, rowWidth - start, 1));
    }
    return rects;
}

QList<QRect> BuildMaskRegion(const QImage &mask, int formHeight) {
    if (mask.isNull())
        return {};
    return BuildMaskRegion(mask.width(), mask.height(), MaskBits(mask), formHeight);
}

QString GetFileVersionText(const QString &executablePath) {
    QString path = executablePath;
    if (path.isEmpty())
        path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                            : QStringLiteral("/proc/self/exe");
    const auto block = platform::ReadFileVersionBlock(path);
    return block ? platform::FormatFileVersion(*block) : QString();
}

namespace {
constexpr QSize kSplashSize(537, 284);
} // namespace

SplashPictures ReadSplashPictures(const QString &libraryPath) {
    // The library is read only here; nothing of it is kept but the two images.
    const QString path = libraryPath.isEmpty() ? platform::executableFolder() + QStringLiteral("MainImg.dll")
                                               : libraryPath;
    SplashPictures pictures;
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

TfrmZZC010::TfrmZZC010(const SplashPictures &pictures, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmZZC010"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kSplashSize);

    imgImage = new QLabel(this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setGeometry(QRect(QPoint(0, 0), kSplashSize));
    imgImage->setScaledContents(true);

    auto makeLabel = [this](const char *name, QRect r, Qt::Alignment align, const QFont &font,
                            const QColor &colour) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setFont(font);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        return l;
    };
    QFont title;
    title.setFamilies(platform::firstInstalledFontFamily(
        {QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo"), QStringLiteral("serif")}));
    title.setPixelSize(24);
    // The small texts in the module's Korean family, as the main window's:
    // drawn in the default family, their Hangul would send the font
    // database through its fallback search at the first paint.
    QFont small;
    small.setFamilies(platform::firstInstalledFontFamily(
        {QStringLiteral("굴림"), QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")}));
    small.setPixelSize(11);
    QFont bold = small;
    bold.setBold(true);
    const QRect titleRect(20, 150, 490, 36);
    lblProjectNameShadow = makeLabel("lblProjectNameShadow", titleRect.translated(1, 1), Qt::AlignRight, title,
                                     QColor(128, 128, 0));
    lblProjectName = makeLabel("lblProjectName", titleRect, Qt::AlignRight, title, Qt::yellow);
    lblVersion = makeLabel("lblVersion", QRect(20, 204, 490, 16), Qt::AlignRight, bold, Qt::white);
    lblNotice = makeLabel("lblNotice", QRect(28, 250, 480, 16), Qt::AlignLeft, small, QColor(0, 0, 128));
    lblNotice->setText(QStringLiteral("프로그램을 시작하는 중입니다. 잠시만 기다려 주십시오."));

    FormCreate(pictures);

    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TfrmZZC010::~TfrmZZC010() = default;

void TfrmZZC010::FormCreate(const SplashPictures &pictures) {
    if (!pictures.picture.isNull())
        imgImage->setPixmap(QPixmap::fromImage(pictures.picture));
    m_mask = pictures.mask;
    const QList<QRect> &rects = pictures.rects;
    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), static_cast<int>(rects.size()));
    m_region = region;
    if (!m_region.isEmpty())
        setMask(m_region);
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
    repaint();
    QCoreApplication::processEvents();
}

void WriteStartupError(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray line = "pilo_f: " + t.toLocal8Bit() + "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

StartupPrompts::StartupPrompts(TfrmZZC010 *splash) : m_splash(splash), m_previous(&platform::Prompts::instance()) {
    platform::Prompts::install(this);
}

StartupPrompts::~StartupPrompts() {
    if (&platform::Prompts::instance() == this)
        platform::Prompts::install(m_previous == this ? nullptr : m_previous);
}

void StartupPrompts::splashGoes() {
    if (m_splash && m_splash->isVisible()) {
        m_splash->hide();
        QCoreApplication::processEvents();
    }
}

void StartupPrompts::message(platform::BoxKind kind, const QString &text) {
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

} // namespace app
