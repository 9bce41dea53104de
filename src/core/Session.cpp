/*
 * Implements the session parts that do more than hold a value: the write queue made on first use,
 * reloading the state catalogue, and taking the local user's identity from an account row.
 */
#include "core/Session.h"

#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/SystemNames.h"
#include "core/status/StatusWriteQueue.h"

Session::Session() : m_lastRefreshTime(DateTimeText::zero()) {}

StatusWriteQueue& Session::writeQueue() {
  // Made on the first call only, with its outbox file set in the user's data folder before
  // anything can be queued.
  if (!m_writeQueue) {
    m_writeQueue = std::make_unique<StatusWriteQueue>();
    m_writeQueue->setOutboxFile(AppPaths::userDataFile(QStringLiteral("outbox.json")));
  }
  return *m_writeQueue;
}

void Session::loadStates() {
  withContext(QStringLiteral("TfrmMain.GetStates>"), [this] {
    // Whatever happens, the toolbar follows the catalogue held. Not from a scope guard: what
    // the signal runs may fail too, and nothing may throw out of a destructor.
    try {
      m_states.load(m_db);
    } catch (const std::exception&) {
      emit statesChanged();
      throw;
    }
    emit statesChanged();
  });
}

QString Session::readLogonName() {
  m_logonName = SystemNames::logonName();
  return m_logonName;
}

void Session::loadLocalUser(const QString& accountName) {
  if (const auto row = m_staff.localUser(accountName)) takeLocalUser(*row);
}

void Session::takeLocalUser(const LocalUserRow& row) {
  m_localUserId = row.userId;
  m_administrator = row.administrator;
  // The selected user is reset to the local user, so user commands act on their own row until
  // selectUser picks another.
  m_selectedUserId = m_localUserId;
  m_displayGroup = row.displayGroup;
}

void Session::queueStatusChange(int userId, int stateId, const QDateTime& outTime,
                                const QDateTime& inTime, bool available, const QString& note) {
  // The change carries the last settled journal id and the current clock time, and is queued for
  // the location of the database open now.
  writeQueue().enqueue(db().location(), StatusChange{userId, stateId, outTime, inTime, available,
                                                     note, lastDeltaId(), Clock::now()});
}
