// Qt's standard dialogs in Korean: the translation scripts/setup installs is
// found in Qt's folder, and a folder without it is no failure.
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Tests for a character in the Unicode Hangul syllables block, U+AC00 to U+D7A3, which translated
// Korean text contains.
bool hasHangul(const QString &s) {
    for (const QChar c : s)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

TEST(QtTranslations, StandardDialogTextsComeInKoreanAndAMissingFileIsTolerated) {
    QTemporaryDir empty;
    // A folder without the translation file returns nullptr and installs nothing, so the source
    // text comes back untranslated.
    EXPECT_EQ(platform::installQtTranslations(*QCoreApplication::instance(), empty.path()), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));

    // Uses the default location; a null result here means the file is not installed there.
    QTranslator *t = platform::installQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr) << "scripts/setup installs qt6-translations-l10n (qtbase_ko.qm)";
    for (const auto &[context, text] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "File &name:"},
                                        std::pair{"QPlatformTheme", "Save"}, std::pair{"QPlatformTheme", "Cancel"},
                                        std::pair{"QPlatformTheme", "&Yes"}}) {
        const QString shown = QCoreApplication::translate(context, text);
        EXPECT_TRUE(hasHangul(shown)) << context << " " << text << " -> " << shown.toStdString();
    }
    // A standard button as a dialog shows it.
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_TRUE(hasHangul(box.button(QDialogButtonBox::Save)->text()));
    EXPECT_TRUE(hasHangul(box.button(QDialogButtonBox::Cancel)->text()));

    // The translator is removed and freed so later tests in the same process see untranslated
    // texts.
    QCoreApplication::removeTranslator(t);
    delete t;
}

} // namespace
