/*
 * Trims font family lists to the families the font database has, keeping generic names and falling
 * back to the given list when no named family is found. All three functions rest on one
 * case-insensitive lookup against a family list read once.
 */
#include "platform/font_families.h"

#include <QFontDatabase>

namespace platform {
namespace font_families_detail {

bool isGeneric(const QString &family) {
    static const QStringList generic = {QStringLiteral("serif"),   QStringLiteral("sans-serif"),
                                        QStringLiteral("sans"),    QStringLiteral("monospace"),
                                        QStringLiteral("cursive"), QStringLiteral("fantasy"),
                                        QStringLiteral("system-ui")};
    return generic.contains(family, Qt::CaseInsensitive);
}

} // namespace font_families_detail

bool fontFamilyInstalled(const QString &family) {
    // Filled on the first call, so a family installed later is not seen while the process runs.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

QStringList installedFontFamilies(const QStringList &wanted) {
    QStringList out;
    bool anyNamed = false;
    for (const QString &family : wanted) {
        if (font_families_detail::isGeneric(family)) {
            out << family;
        } else if (fontFamilyInstalled(family)) {
            out << family;
            anyNamed = true;
        }
    }
    // Generic names alone do not count: {"Missing", "serif"} comes back whole, not as {"serif"}.
    return anyNamed ? out : wanted;
}

QStringList firstInstalledFontFamily(const QStringList &wanted) {
    for (const QString &family : wanted)
        if (!font_families_detail::isGeneric(family) && fontFamilyInstalled(family))
            return {family};
    return wanted;
}

} // namespace platform
