#include "platform/card_mask.h"

namespace platform {

namespace {
QString numberPart(const QString &cardText) {
    const qsizetype eq = cardText.indexOf(QLatin1Char('='));
    return (eq < 0 ? cardText : cardText.left(eq)).trimmed();
}
} // namespace

QString maskCardNumber(const QString &cardText) {
    QString number = numberPart(cardText);
    // Digits and masked positions both count as positions of the number.
    int positions = 0;
    for (const QChar ch : number)
        if (ch.isDigit() || ch == QLatin1Char('*'))
            ++positions;
    const int keepHead = positions > 10 ? 6 : 0;
    const int keepTail = positions > 4 ? 4 : 0;
    int index = 0;
    for (QChar &ch : number) {
        if (!ch.isDigit() && ch != QLatin1Char('*'))
            continue;
        if (index >= keepHead && index < positions - keepTail)
            ch = QLatin1Char('*');
        ++index;
    }
    return number;
}

QString cardPrefix(const QString &cardText) {
    QString out;
    for (const QChar ch : numberPart(cardText)) {
        if (ch == QLatin1Char('-') || ch == QLatin1Char(' '))
            continue;
        if (!ch.isDigit())
            break;
        out += ch;
        if (out.size() == 6)
            break;
    }
    return out;
}

} // namespace platform
