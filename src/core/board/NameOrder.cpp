/*
 * Orders staff lines by last name, then first name, through a locale collator that ignores case
 * and compares digit runs as numbers; the user id settles names that collate equal, so the sort is
 * total.
 */
#include "core/board/NameOrder.h"

#include <algorithm>

#include "core/board/StaffQueries.h"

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
  // Equal names, as two "Smith, Ann" rows, put the lower id first.
  return idA < idB;
}

void NameOrder::sort(std::vector<StaffLine>& lines) const {
  std::sort(lines.begin(), lines.end(),
            [this](const StaffLine& a, const StaffLine& b) { return before(a, b); });
}
