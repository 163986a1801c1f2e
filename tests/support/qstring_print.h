#pragma once
// Readable texts in test failure messages: gtest prints a QString (and the
// elements of a QStringList) as its text in quotes.
#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
