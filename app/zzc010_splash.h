#pragma once
// TfrmZZC010: the splash window shown while the module starts. A borderless
// 537 x 284 window cut to the shape of the mask "SMASK" of the resource
// library "MainImg.dll" (beside the executable), showing the picture "SPLASH",
// the application title and the executable's file version.
#include "platform/prompts.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>

class QLabel;

namespace app {

// Bytes per row of a mask bitmap read with 16-pixel alignment: the width
// widened to the next multiple of 16 (not widened when it is one), in bytes.
int MaskRowBytes(int width);

// The mask's bits as the region builder reads them: one bit per pixel, rows
// of MaskRowBytes(width) bytes, most significant bit first; 0 = black (part
// of the window), 1 = white (cut away). The columns added by the widening are
// white. A null image gives an empty buffer.
QByteArray MaskBits(const QImage &mask);

// The window region of a mask as rectangles one pixel high: every run of
// black pixels of a row, left to right, rows top to bottom; rows at or below
// formHeight count as white. A run is ended by the first white pixel after it
// or by the end of the row (the widened row: a run that reaches the right
// edge of the picture belongs to the window).
QList<QRect> BuildMaskRegion(int width, int height, const QByteArray &bits, int formHeight);
QList<QRect> BuildMaskRegion(const QImage &mask, int formHeight);

// The executable's file version as "%d.%d.%d.%d"; empty when the file has
// no version block. Without a path: the running executable.
QString GetFileVersionText(const QString &executablePath = QString());

// The splash's pictures as read from the resource library: the picture
// "SPLASH", the mask "SMASK" and the window's rectangles built from it
// (BuildMaskRegion at the splash's height). Null images and no rectangles
// when the library or a picture is missing. Reading them needs no window
// and no font: the start reads them while the font list is still read.
// libraryPath: the resource library; empty = "MainImg.dll" beside the
// executable.
struct SplashPictures {
    QImage picture;
    QImage mask;
    QList<QRect> rects;
};
SplashPictures ReadSplashPictures(const QString &libraryPath = QString());

// The splash as it was last drawn, kept between starts in the user's cache
// folder, so that the next start can show it before fontconfig has read its
// configuration: the picture is shown only while everything it was drawn from
// is as it was. That is the key (SplashKey: the texts, the families and
// sizes asked for, the resource library's size and time, the device pixel
// ratio, the platform, the style asked for and Qt's version), and the files
// recorded beside it when it was drawn (the font files of the families the
// splash resolved and fontconfig's configuration files and font folders,
// each with its size and time, a missing one as missing).
//
// The key needs no font: it may be taken before the font list is read.
QString SplashKey(const QString &libraryPath = QString());
// "$XDG_CACHE_HOME/pilo_f/splash.bin" (~/.cache when the variable is unset).
QString KeptSplashPath();
// A kept splash: its look (the window's picture with its texts, at the
// device pixel ratio it was drawn at) and the window's rectangles.
struct KeptSplash {
    QImage look;
    QList<QRect> rects;
    bool isNull() const { return look.isNull(); }
};
// The kept splash when the file holds one for `key` and every file recorded
// with it is unchanged; a null one otherwise. Needs no font and does not
// read the resource library. path: empty = KeptSplashPath().
KeptSplash ReadKeptSplash(const QString &key, const QString &path = QString());

class TfrmZZC010;
// Draws the splash of `pictures` the normal way (offscreen, not shown) and
// keeps its picture for `key` in `path` (empty = KeptSplashPath()): the folder
// 0700, the file 0600. Needs the font list (the files its fonts came from are
// recorded). False when the file cannot be written.
bool KeepSplash(const SplashPictures &pictures, const QString &key, const QString &path = QString());
// The same from a splash drawn the normal way (shown or not): the start keeps
// the one it showed. rects: its window's rectangles (SplashPictures::rects).
bool KeepSplash(TfrmZZC010 &drawn, const QList<QRect> &rects, const QString &key,
                const QString &path = QString());

class TfrmZZC010 : public QWidget {
    Q_OBJECT
public:
    // libraryPath: the resource library; empty = "MainImg.dll" beside the
    // executable.
    explicit TfrmZZC010(const QString &libraryPath = QString(), QWidget *parent = nullptr);
    // With pictures read beforehand (ReadSplashPictures).
    explicit TfrmZZC010(const SplashPictures &pictures, QWidget *parent = nullptr);
    // Showing a splash kept from an earlier start (ReadKeptSplash): its
    // look and shape; the labels hold their texts but are hidden, and no
    // font is looked up.
    explicit TfrmZZC010(const KeptSplash &kept, QWidget *parent = nullptr);
    ~TfrmZZC010() override;

    // Shows the splash and paints it at once. A splash without shape (no
    // library, no mask) stays invisible.
    void showSplash();
    QRegion windowRegion() const { return m_region; }
    bool hasPicture() const;
    bool showsKeptPicture() const { return m_kept; }

    QLabel *imgImage = nullptr;
    QLabel *lblProjectNameShadow = nullptr;
    QLabel *lblProjectName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblNotice = nullptr;

private:
    TfrmZZC010(const SplashPictures &pictures, const KeptSplash *kept, QWidget *parent);
    void FormCreate(const SplashPictures &pictures, const KeptSplash *kept);

    bool m_kept = false;

    QImage m_mask;
    QRegion m_region;
};

// The prompt service in force while the module starts (installed over the
// one in force, which it forwards to): before any box or question the splash
// goes, so a box is never hidden under it; every error box is also written to
// standard error, so a run without a screen says why it ended.
class StartupPrompts final : public platform::Prompts {
public:
    // beforeBox: called before the first box or question (the start waits
    // there for the font list when it has not waited yet).
    explicit StartupPrompts(TfrmZZC010 *splash, std::function<void()> beforeBox = {});
    ~StartupPrompts() override;   // puts the previous service back
    StartupPrompts(const StartupPrompts &) = delete;
    StartupPrompts &operator=(const StartupPrompts &) = delete;

    void message(platform::BoxKind kind, const QString &text) override;
    bool confirmYesNo(const QString &text) override;
    platform::SaveChoice askSaveDiscardStay(const QString &text) override;
    QString saveFileName(QWidget *owner, const QString &caption, const QString &defaultName,
                         const QString &filter, bool overwritePrompt) override;
    QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                         const QString &filter) override;
    bool openWithProgram(const QString &pathOrUrl) override;
    void openWithProgramThen(const QString &path, QObject *context, std::function<void(bool)> done) override;

private:
    void splashGoes();
    QPointer<TfrmZZC010> m_splash;
    platform::Prompts *m_previous;
    std::function<void()> m_beforeBox;
};

// Writes one start-up failure to standard error ("pilo_f: " + the text, its
// line breaks as new lines).
void WriteStartupError(const QString &text);

} // namespace app
