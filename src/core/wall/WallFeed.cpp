#include "core/wall/WallFeed.h"

#include "core/data/DbLocation.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"

WallFeed::WallFeed(std::function<QString()> location, QString groupName, QObject* parent)
    : QObject(parent),
      m_location(std::move(location)),
      m_groupName(std::move(groupName)),
      //: The wall board's title before the first read, for everyone's group.
      m_groupTitle(m_groupName.isEmpty() ? tr("Everyone") : m_groupName) {
  if (m_groupName.isEmpty()) m_groupId = 0;
  // A wall screen only shows: not even an index a file lacks is added through it.
  m_feed.setReadOnly(true);
  m_feed.setAsk([this] {
    BoardRequest request;
    request.displayGroup = m_groupId.value_or(0);
    // Everyone's lines until the group is found, then the group's whole.
    request.full = !m_groupId || !hasRead();
    request.withStates = true;
    return request;
  });
  m_feed.setVet([this](const BoardSnapshot& s) { return vet(s); });
  connect(&m_feed, &BoardFeed::shown, this, [this] {
    m_fault.clear();
    emit stateChanged();
  });
  connect(&m_feed, &BoardFeed::failed, this,
          [this](const AppError& failure) { showFault(failure.message()); });
  connect(&m_feed, &BoardFeed::backgroundDone, this, [this] { emit readDone(); });
  connect(&m_feed, &BoardFeed::pushLost, this,
          [this](const QString& message) { showFault(message); });
}

QDateTime WallFeed::nextReadAt() const {
  if (!m_lastAttempt.isValid()) return Clock::now();
  return m_lastAttempt.addSecs(m_fault.isEmpty() ? kPollSecs + 1 : kRetrySecs);
}

void WallFeed::readNow() {
  startRead();
}

void WallFeed::tick() {
  m_feed.model().refreshBackTimes();
  if (m_feed.isReading() || Clock::now() < nextReadAt()) return;
  startRead();
}

void WallFeed::startRead() {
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
  m_feed.readInBackground(location, false);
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

bool WallFeed::vet(const BoardSnapshot& s) {
  const bool wasResolved = m_groupId.has_value();
  if (!resolveGroup(s.groups)) throw AppError(tr("There is no group named “%1”.").arg(m_groupName));
  // The lines read were everyone's, not the group's.
  return wasResolved;
}

void WallFeed::onFailed(const QString& message) {
  m_feed.markOutOfDate();
  showFault(message);
  emit readDone();
}

void WallFeed::showFault(const QString& text) {
  m_fault = text;
  emit stateChanged();
}
