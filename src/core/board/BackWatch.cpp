/*
 * Keeps the watched colleagues per database as a string list in the user settings, reloaded
 * whenever useFile switches files. start, stop and setKeepWatching change one watch and save at
 * once; pass compares each colleague's current row with the away flag the watch remembered.
 * noticeText words both the immediate notice from start and the later one from pass.
 */
#include "core/board/BackWatch.h"

#include <QCryptographicHash>
#include <QSettings>
#include <algorithm>

#include "core/data/UserSettings.h"
#include "core/journal/StatusJournal.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/staff/StateCatalogue.h"

namespace {
// One key per database: its user ids mean other people in another file.
QString settingsKey(const QString& location) {
  // The first 16 hex digits of the location's SHA-1 give a key of fixed length, one per location
  // string.
  return QStringLiteral("BackWatch/") +
         QString::fromLatin1(QCryptographicHash::hash(location.toUtf8(), QCryptographicHash::Sha1)
                                 .toHex()
                                 .left(16));
}

bool known(const StateCatalogue& states, int stateId) {
  const auto& all = states.states();
  return std::any_of(all.begin(), all.end(), [&](const TState& s) { return s.StateID == stateId; });
}
}  // namespace

void BackWatch::useFile(const QString& location) {
  if (location == m_location) return;
  m_location = location;
  m_watches.clear();
  if (!location.isEmpty()) {
    // Each entry is the user id, then "k" to keep watching and "i" once seen back.
    const QStringList entries = UserSettings().value(settingsKey(location)).toStringList();
    // An entry "42ki" reads as id 42, keep on, seen back; "42" alone is a watch still waiting for
    // an away colleague. An entry that does not parse once the letters are removed, or gives 0, is
    // dropped.
    for (QString entry : entries) {
      Watch w;
      w.keep = entry.contains(QLatin1Char('k'));
      w.away = !entry.contains(QLatin1Char('i'));
      entry.remove(QLatin1Char('k')).remove(QLatin1Char('i'));
      bool ok = false;
      const int id = entry.toInt(&ok);
      if (ok && id != 0) m_watches[id] = w;
    }
  }
  emit changed();
}

void BackWatch::save() const {
  if (m_location.isEmpty()) return;
  QStringList entries;
  // Writes the form useFile reads: the id, then k when kept, then i once a pass saw the colleague
  // not away; with no watches left the key is removed.
  for (const auto& [id, w] : m_watches)
    entries << QString::number(id) + (w.keep ? QStringLiteral("k") : QString()) +
                   (w.away ? QString() : QStringLiteral("i"));
  QSettings settings = UserSettings();
  if (entries.isEmpty())
    settings.remove(settingsKey(m_location));
  else
    settings.setValue(settingsKey(m_location), entries);
}

bool BackWatch::keepsWatching(int userId) const {
  const auto it = m_watches.find(userId);
  return it != m_watches.end() && it->second.keep;
}

std::vector<int> BackWatch::watched() const {
  std::vector<int> ids;
  for (const auto& entry : m_watches) ids.push_back(entry.first);
  return ids;
}

std::optional<BackNotice> BackWatch::start(const StaffLine& now, const StateCatalogue& states) {
  // A colleague already not away gets the "already in" notice, and any old watch on them ends.
  if (!states.text(now.status).away) {
    stop(now.userId);
    return BackNotice{now.userId, noticeText(now, states, true)};
  }
  // keep carries over from an existing watch; away starts true, so the next pass that sees them
  // not away gives a notice.
  m_watches[now.userId] = Watch{keepsWatching(now.userId), true};
  save();
  emit changed();
  return std::nullopt;
}

void BackWatch::stop(int userId) {
  // Erasing an id that is not watched returns 0, and then nothing is saved or signalled.
  if (m_watches.erase(userId) == 0) return;
  save();
  emit changed();
}

void BackWatch::setKeepWatching(int userId, bool keep) {
  const auto it = m_watches.find(userId);
  if (it == m_watches.end() || it->second.keep == keep) return;
  it->second.keep = keep;
  save();
  emit changed();
}

std::vector<BackNotice> BackWatch::pass(const std::vector<int>& asked,
                                        const std::vector<StaffLine>& found,
                                        const StateCatalogue& states) {
  std::vector<BackNotice> notices;
  bool changedWatches = false, changedAway = false;
  // Only ids in asked are visited, so a watch started after the pass was asked for is left alone.
  for (const int id : asked) {
    const auto watch = m_watches.find(id);
    if (watch == m_watches.end()) continue;
    const auto row = std::find_if(found.begin(), found.end(),
                                  [id](const StaffLine& l) { return l.userId == id; });
    if (row == found.end()) {
      m_watches.erase(watch);
      changedWatches = true;
      continue;
    }
    // A state the catalogue lacks tells nothing about where the colleague is.
    if (!known(states, row->status)) continue;
    const bool away = states.text(row->status).away;
    // Example: a watch with away true and keep false meets a row in a state that is not away; a
    // notice is made and the watch erased. With keep true the watch stays and its away flag turns
    // false below, so no second notice comes until the colleague is away again.
    if (watch->second.away && !away) {
      notices.push_back({id, noticeText(*row, states, false)});
      if (!watch->second.keep) {
        m_watches.erase(watch);
        changedWatches = true;
        continue;
      }
    }
    if (watch->second.away != away) {
      watch->second.away = away;
      changedAway = true;
    }
  }
  // A change to an away flag alone is saved but emits no changed, since the watches and their keep
  // flags are the same.
  if (changedWatches || changedAway) save();
  if (changedWatches) emit changed();
  return notices;
}

QString BackWatch::noticeText(const StaffLine& line, const StateCatalogue& states, bool already) {
  // The row's out time is when the state was set; a row without one gets the clock's time.
  const QDateTime since =
      line.times.outTime.isValid() && line.times.outTime.date() > DateTimeText::zero().date()
          ? line.times.outTime
          : Clock::now();
  const QString state = states.text(line.status).text;
  const QString at = since.time().toString(QStringLiteral("HH:mm"));
  QString text;
  if (already)
    //: %1 %2 are the first and last name, %3 the state, %4 the time it was set.
    text = tr("%1 %2 is already in: %3 (%4)").arg(line.firstName, line.lastName, state, at);
  else
    //: %1 %2 are the first and last name, %3 the state, %4 the time it was set.
    text = tr("%1 %2 is back: %3 (%4)").arg(line.firstName, line.lastName, state, at);
  if (!line.note.isEmpty()) text += QStringLiteral(" - ") + NoteOnOneLine(line.note);
  return text;
}
