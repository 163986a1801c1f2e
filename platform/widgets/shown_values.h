#pragma once
// What a form shows, every field in its order, as one text: the values a
// save of it writes, to tell a second try of the same save from a save of
// other values (a save that could not be told keeps them).
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform {

inline QString shownValues(const QWidget *form) {
    QStringList values;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            values << e->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            values << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto *c = qobject_cast<const QComboBox *>(w))
            values << c->currentText();
        else if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
            values << t->toPlainText();
    }
    return values.join(QChar(0x1f));
}

} // namespace platform
