#pragma once
// Font families as this machine has them.
//
// A family that is not installed costs the font database a search through
// every font of the system (fontconfig's fallback) for each size and weight
// it is asked in, and the search ends on the next family of the list anyway.
// Widget fonts therefore name only the families that are there.

#include <QString>
#include <QStringList>

namespace platform {

// Whether the font database knows the family (case does not matter). The
// list of families is read once.
bool fontFamilyInstalled(const QString &family);

// The families of `wanted` without those that are not installed, in their
// order. Generic names ("serif", "sans-serif", "monospace", ...) stay. When
// none of the named families is installed, `wanted` comes back as it is, so
// the font database's own fallback decides as before.
QStringList installedFontFamilies(const QStringList &wanted);

// The first named family of `wanted` that is installed, alone; `wanted` as
// it is when none is. For the fonts of the first windows: every family of a
// font after its first makes the font database search the system's fonts
// for fallbacks when the font is first drawn, although the first family
// has every character those windows show.
QStringList firstInstalledFontFamily(const QStringList &wanted);

} // namespace platform
