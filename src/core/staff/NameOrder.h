#pragma once

#include <QCollator>
#include <QLocale>
#include <vector>

struct StaffLine;

// People in the order a reader of the locale expects them, whatever the database's collation:
// by last name, then first name, then id so that the order is total. "Ömer" sits among the
// O's for a German reader and after "Z" for a Swede.
class NameOrder {
 public:
  explicit NameOrder(const QLocale& locale = QLocale());
  bool before(const StaffLine& a, const StaffLine& b) const;
  bool before(const QString& lastA, const QString& firstA, int idA, const QString& lastB,
              const QString& firstB, int idB) const;
  void sort(std::vector<StaffLine>& lines) const;

 private:
  QCollator m_collator;
};
