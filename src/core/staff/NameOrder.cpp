#include "core/staff/NameOrder.h"

#include <algorithm>

#include "core/staff/StaffLine.h"

NameOrder::NameOrder(const QLocale& locale) : m_collator(locale) {
  m_collator.setCaseSensitivity(Qt::CaseInsensitive);
  // "Smith 2" before "Smith 10", as people count.
  m_collator.setNumericMode(true);
}

bool NameOrder::before(const StaffLine& a, const StaffLine& b) const {
  return before(a.lastName, a.firstName, a.userId, b.lastName, b.firstName, b.userId);
}

bool NameOrder::before(const QString& lastA, const QString& firstA, int idA, const QString& lastB,
                       const QString& firstB, int idB) const {
  if (const int c = m_collator.compare(lastA, lastB)) return c < 0;
  if (const int c = m_collator.compare(firstA, firstB)) return c < 0;
  return idA < idB;
}

void NameOrder::sort(std::vector<StaffLine>& lines) const {
  // Each name's key once, then cheap comparisons: a large board sorts in a fraction of the
  // time comparing the names themselves over and over takes.
  struct Keyed {
    QCollatorSortKey last, first;
    int userId;
    std::size_t at;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    keyed.push_back({m_collator.sortKey(lines[i].lastName), m_collator.sortKey(lines[i].firstName),
                     lines[i].userId, i});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (const int c = a.last.compare(b.last)) return c < 0;
    if (const int c = a.first.compare(b.first)) return c < 0;
    return a.userId < b.userId;
  });
  std::vector<StaffLine> sorted;
  sorted.reserve(lines.size());
  for (const Keyed& k : keyed) sorted.push_back(std::move(lines[k.at]));
  lines = std::move(sorted);
}
