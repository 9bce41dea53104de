#include "core/board/NameOrder.h"

#include <algorithm>

#include "core/board/StaffQueries.h"

NameOrder::NameOrder(const QLocale& locale) : m_collator(locale) {
  m_collator.setCaseSensitivity(Qt::CaseInsensitive);
  // "Smith 2" before "Smith 10", as people count.
  m_collator.setNumericMode(true);
}

bool NameOrder::before(const StaffLine& a, const StaffLine& b) const {
  if (const int c = m_collator.compare(a.lastName, b.lastName)) return c < 0;
  if (const int c = m_collator.compare(a.firstName, b.firstName)) return c < 0;
  return a.userId < b.userId;
}

void NameOrder::sort(std::vector<StaffLine>& lines) const {
  std::sort(lines.begin(), lines.end(),
            [this](const StaffLine& a, const StaffLine& b) { return before(a, b); });
}
