#pragma once

#include <QString>
#include <array>

// The Users table's columns of the working days, Sunday first.
inline const std::array<QString, 7>& WorkDayColumns() {
  static const std::array<QString, 7> columns{
      QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
      QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
  return columns;
}
