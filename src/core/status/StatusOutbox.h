#pragma once

#include <QString>
#include <vector>

#include "core/status/StatusChange.h"

// The status changes that have not reached their database yet, kept in a small file of the
// user's own so that a quit, a logout or a crash loses none of them. Each is written there
// before it is sent and taken out once it landed or was given up.
class StatusOutbox {
 public:
  struct Kept {
    QString location;  // the database the change is for
    StatusChange change;
  };
  // Empty: nothing is kept on disk.
  explicit StatusOutbox(QString path = QString()) : m_path(std::move(path)) {}
  const QString& path() const { return m_path; }
  // What the file holds; nothing when it is missing or unreadable (a damaged file is set
  // aside beside itself, never read again and never overwritten unseen: `setAside` then
  // names where it went).
  std::vector<Kept> load(QString* setAside = nullptr) const;
  // Replaces the file's content; false when it could not be written. A symbolic link in its
  // place is neither followed nor replaced: whatever it points at is not the user's outbox.
  bool save(const std::vector<Kept>& changes) const;

 private:
  QString m_path;
};
