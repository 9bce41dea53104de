#include "core/board/WallFeed.h"

#include "core/board/ShowSnapshot.h"
#include "core/data/DbLocation.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"

WallFeed::WallFeed(std::function<QString()> location, QString groupName, QObject* parent)
    : QObject(parent),
      m_location(std::move(location)),
      m_groupName(std::move(groupName)),
      //: The wall board's title before the first read, for everyone's group.
      m_groupTitle(m_groupName.isEmpty() ? tr("Everyone") : m_groupName) {
  if (m_groupName.isEmpty()) m_groupId = 0;
  // A wall screen only shows: not even an index a file lacks is added through it.
  m_reader.setReadOnly(true);
  connect(&m_reader, &BackgroundReader::snapshotRead, this, &WallFeed::onSnapshot);
  connect(&m_reader, &BackgroundReader::readFailed, this,
          [this](const AppError& failure) { onFailed(failure.message()); });
  connect(&m_reader, &BackgroundReader::pushed, this, [this] { readNow(); });
  connect(&m_reader, &BackgroundReader::pushLost, this, [this](const QString& message) {
    m_upToDate = false;
    showFault(message);
  });
  // What was pushed while the connection was away is lost: the whole board is read.
  connect(&m_reader, &BackgroundReader::pushRestored, this, [this] {
    if (m_reader.isReading())
      m_fullPending = true;
    else
      startRead(true);
  });
}

QDateTime WallFeed::nextReadAt() const {
  if (!m_lastAttempt.isValid()) return Clock::now();
  return m_lastAttempt.addSecs(m_fault.isEmpty() ? kPollSecs + 1 : kRetrySecs);
}

void WallFeed::readNow() {
  if (m_reader.isReading()) {
    m_pending = true;
    return;
  }
  startRead(false);
}

void WallFeed::tick() {
  m_model.refreshBackTimes();
  if (m_reader.isReading() || Clock::now() < nextReadAt()) return;
  startRead(false);
}

void WallFeed::startRead(bool full) {
  m_lastAttempt = Clock::now();
  QString location;
  try {
    location = m_location();
  } catch (const AppError& e) {  // a setting that cannot be read: shown and tried again
    onFailed(e.message());
    return;
  }
  if (location.isEmpty()) {
    onFailed(
        tr("No board database is set here: start Pellora once and choose it, or set FileDB= in "
           "config.txt."));
    return;
  }
  if (!LocationExists(location)) {
    onFailed(tr("The board's database %1 cannot be found.").arg(location));
    return;
  }
  if (location != m_readLocation) {
    // Another database: nothing of the old one's journal position holds.
    m_readLocation = location;
    m_boardFile.reset();
    m_journal = {};
    full = true;
  }
  BoardRequest request;
  request.journal = m_journal;
  request.displayGroup = m_groupId.value_or(0);
  request.full = full || !m_groupId || !hasRead();
  request.boardFile = m_boardFile;
  request.withStates = true;
  m_reader.read(location, request);
}

bool WallFeed::resolveGroup(const std::vector<Group>& groups) {
  // Everyone's group is always there, whether or not the list read holds it by name.
  if (m_groupName.isEmpty()) {
    m_groupId = 0;
    for (const Group& g : groups)
      if (g.id == 0) m_groupTitle = g.name;
    return true;
  }
  const Group* found = nullptr;
  if (m_groupId) {
    for (const Group& g : groups)
      if (g.id == *m_groupId) found = &g;
  } else {
    // The name as typed; failing that, in any case.
    for (const Group& g : groups)
      if (g.name == m_groupName) found = &g;
    if (!found)
      for (const Group& g : groups)
        if (!found && g.name.compare(m_groupName, Qt::CaseInsensitive) == 0) found = &g;
  }
  if (!found) {
    m_groupId.reset();
    return false;
  }
  m_groupId = found->id;
  m_groupTitle = found->name;
  return true;
}

void WallFeed::onSnapshot(const BoardSnapshot& s) {
  const bool wasResolved = m_groupId.has_value();
  bool applied = false;
  try {
    if (!resolveGroup(s.groups)) {
      onFailed(tr("There is no group named “%1”.").arg(m_groupName));
      return;
    }
    // The lines read were everyone's, not the group's.
    if (!wasResolved) {
      startRead(true);
      return;
    }
    applied = apply(s);
  } catch (const AppError& e) {
    onFailed(e.message());
    return;
  }
  if (!applied) {
    startRead(true);
    return;
  }
  emit readDone();
  readPending();
}

bool WallFeed::apply(BoardSnapshot s) {
  if (s.states) m_states = *s.states;
  if (!ShowSnapshot(m_model, s, m_states)) return false;
  m_journal = s.position;
  m_boardFile = s.file;
  m_upToDateAt = Clock::now();
  m_upToDate = true;
  m_fault.clear();
  emit stateChanged();
  m_reader.watch(m_readLocation);
  return true;
}

void WallFeed::onFailed(const QString& message) {
  m_upToDate = false;
  showFault(message);
  emit readDone();
}

void WallFeed::showFault(const QString& text) {
  m_fault = text;
  emit stateChanged();
}

void WallFeed::readPending() {
  if (m_fullPending) {
    m_fullPending = m_pending = false;
    startRead(true);
  } else if (m_pending) {
    m_pending = false;
    startRead(false);
  }
}
