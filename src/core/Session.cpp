#include "core/Session.h"

#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/SystemNames.h"

Session::Session() : m_lastRefreshTime(DateTimeText::zero()) {}

StatusWriteQueue& Session::writeQueue() {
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
  QString name = SystemNames::userName();
  if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0) name.truncate(nul);
  qsizetype b = 0, e = name.size();
  while (b < e && name[b].unicode() <= 32) ++b;
  while (e > b && name[e - 1].unicode() <= 32) --e;
  name = name.mid(b, e - b);
  for (QChar& c : name)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  m_logonName = name;
  return name;
}

void Session::loadLocalUser(const QString& accountName) {
  const auto row = m_staff.localUser(accountName);
  if (!row) return;
  m_localUserId = row->userId;
  m_administrator = row->administrator;
  m_selectedUserId = m_localUserId;
  m_displayGroup = row->displayGroup;
}
