/*
 * Reduces a card text to its number, then masks it or takes its prefix. Sentinels are stripped
 * first, and numberPart cuts at the first track separator.
 */
#include "platform/card_mask.h"

namespace platform {

QString withoutTrackSentinels(const QString &cardText) {
    QString t = cardText.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('%')))
        t.remove(0, 1);
    const qsizetype end = t.indexOf(QLatin1Char('?'));
    if (end >= 0)
        t.truncate(end);
    return t.trimmed();
}

namespace {
QString numberPart(const QString &cardText) {
    QString t = withoutTrackSentinels(cardText);
    // Track 2 separates the number by "=", track 1 by "^" (name, expiry).
    qsizetype sep = -1;
    // The first '=' or '^' wins, so a '^' later in a track-1 name lies past the cut.
    for (qsizetype i = 0; i < t.size() && sep < 0; ++i)
        if (t.at(i) == QLatin1Char('=') || t.at(i) == QLatin1Char('^'))
            sep = i;
    const bool trackOne = sep >= 0 && t.at(sep) == QLatin1Char('^');
    if (sep >= 0)
        t.truncate(sep);
    // Track 1 starts with its format code ("B") before the number.
    if (trackOne && !t.isEmpty() && t.at(0).isLetter())
        t.remove(0, 1);
    return t.trimmed();
}
} // namespace

QString maskCardNumber(const QString &cardText) {
    QString number = numberPart(cardText);
    // Digits and masked positions both count as positions of the number.
    int positions = 0;
    for (const QChar ch : number)
        if (ch.isDigit() || ch == QLatin1Char('*'))
            ++positions;
    // For 16 digits, indices 6 to 11 become '*' (123456******3456). With 8 digits only the last
    // four stay (****5678). Because '*' counts as a position, an already masked text maps to
    // itself.
    const int keepHead = positions > 10 ? 6 : 0;
    const int keepTail = positions > 4 ? 4 : 0;
    int index = 0;
    for (QChar &ch : number) {
        // Other characters, such as '-' or ' ', keep their places and do not advance the index.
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
        // Any other non-digit, such as the '*' of a masked number, ends the prefix, so it may hold
        // fewer than six digits.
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
