#pragma once
// The pieces the register screens of this folder (groups, staff, codes)
// build their search and edit panels from: captions (required ones bold
// maroon, the others bold black), edit and mask fields bound to a grid column
// by their hint, lookup buttons, name labels, and the common-code name SQL.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace customers {

QLabel *RegisterCaption(const QString &text, bool required);
// An edit field; `hint` names the grid column it is bound to ("" = none).
platform::TwEdit *RegisterEdit(const char *name, const QString &hint, int maxBytes, int width = 0);
platform::TwMaskEdit *RegisterMaskEdit(const char *name, const QString &hint, const QString &mask, int width);
QPushButton *RegisterLookupButton(const char *name);
platform::TwLabel *RegisterNameLabel(const char *name, int width = 120);

// Masks in the module's notation.
inline QString RegisterDateMask() { return QStringLiteral("!9999-!99-!99;0; "); }
inline QString RegisterPostMask() { return QStringLiteral("!999-!999;0; "); }

// SELECT ... AS name of a code of the head (a constant of the screen).
QString CodeNameSql(const QString &head);
// A lookup over the codes of the head, by code or name LIKE :aParam.
QString CodeLookupSql(const QString &head, const QString &codeTitle, const QString &nameTitle);

} // namespace customers
