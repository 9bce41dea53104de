#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/staff/StaffQueries.h"

class StateCatalogue;

// What the user is told when a watched colleague is back.
struct BackNotice {
  int userId = 0;
  QString text;  // "Anna Berg is back: In (10:42)", then " - " and the note if there is one
};

// The colleagues the local user waits for: each watch notices the pass that shows its
// colleague in a state that is not away after an away one, and then ends unless the user
// keeps watching. A pass gives the colleagues' rows as they are now; the watch remembers
// what it saw before, so a journal pass, a pushed change and a whole rebuild tell the same.
// Kept in the local settings, per database; lives on the window's thread.
class BackWatch : public QObject {
  Q_OBJECT
 public:
  // The watches kept for the database at `location` (none while it is empty).
  void useFile(const QString& location);

  bool isWatched(int userId) const { return m_watches.count(userId) != 0; }
  bool keepsWatching(int userId) const;
  std::vector<int> watched() const;

  // Watches the colleague as their row is now. Someone who is not away is told of at once
  // and not watched.
  std::optional<BackNotice> start(const StaffLine& now, const StateCatalogue& states);
  void stop(int userId);
  void setKeepWatching(int userId, bool keep);

  // A pass read the rows `found` of the watched colleagues `asked`: one notice for each
  // colleague who was away and is not now. A colleague asked for without a row was deleted:
  // the watch ends silently. Watches started after the pass was asked for are left alone.
  std::vector<BackNotice> pass(const std::vector<int>& asked, const std::vector<StaffLine>& found,
                               const StateCatalogue& states);

  static QString noticeText(const StaffLine& line, const StateCatalogue& states, bool already);

 signals:
  // A watch started or ended, or its "keep watching" changed.
  void changed();

 private:
  struct Watch {
    bool keep = false;
    bool away = true;  // as the last pass saw the colleague
  };
  void save() const;
  std::map<int, Watch> m_watches;
  QString m_location;
};
