#pragma once
// Whole numbers with thousands separators, the one formatting the widgets,
// the grid cells and the messages of the money rules share.
#include <QString>

namespace platform {

// Formats a whole number with thousands separators: -1234567 -> "-1,234,567".
QString formatThousands(qint64 value);

} // namespace platform
