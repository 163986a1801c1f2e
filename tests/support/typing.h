#pragma once
// Typing into a field as a user does: Latin characters key by key, Korean
// ones as the input method commits them (one syllable at a time).
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace test_support {

inline void typeAsUser(QWidget *field, const QString &text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(field, QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(field, &commit);
    }
}

} // namespace test_support
