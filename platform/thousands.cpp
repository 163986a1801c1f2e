#include "platform/thousands.h"

namespace platform {

QString formatThousands(qint64 value) {
    // Built by hand: the C locale's group separator and the magnitude of the
    // lowest 64-bit value (worked on as unsigned) both need care.
    const bool negative = value < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return negative ? QLatin1Char('-') + out : out;
}

} // namespace platform
