#include "gui/main/BoardRefresher.h"

#include <QScopeGuard>
#include <algorithm>

#include "core/Session.h"
#include "core/board/BoardModel.h"
#include "core/board/ForeignCode.h"
#include "core/board/ShowSnapshot.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/LocalUserPanel.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StateImages.h"

namespace {
constexpr int kRetryMs = 50;
}

BoardRefresher::BoardRefresher(Session& session, const StateImages& images, BoardModel& model,
                               LocalUserPanel& panel, BoardStatusBar& statusBar, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_images(images),
      m_model(model),
      m_panel(panel),
      m_statusBar(statusBar) {
  m_timer.setObjectName(QStringLiteral("RefreshTimer"));
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this,
          [this] { Failures::guard(&m_timer, [this] { RefreshTimerTimer(); }); });
  connect(&m_reader, &BackgroundReader::snapshotRead, this, &BoardRefresher::onSnapshot);
  connect(&m_reader, &BackgroundReader::readFailed, this, &BoardRefresher::onReadFailed);
  // A server tells of every change as it commits: a journal pass follows at once (which
  // also checks for new messages); the timed refresh stays as the fallback.
  connect(&m_reader, &BackgroundReader::pushed, this, [this] { readPushed(); });
  // The board stays usable and says since when it is out of date; the listening
  // connection comes back by itself.
  connect(&m_reader, &BackgroundReader::pushLost, this, [this](const QString& message) {
    markOutOfDate();
    m_statusBar.setToolTip(message);
  });
  connect(&m_reader, &BackgroundReader::pushRestored, this, [this] {
    // What was pushed while the connection was away is lost: read the whole board.
    m_pushPending = false;
    if (!m_reader.isReading())
      readInBackground(true);
    else
      m_fullPending = true;
  });
}

BoardRequest BoardRefresher::request(bool full) const {
  return BoardRequest{m_session.journalPosition(),
                      m_session.displayGroup(),
                      m_session.localUserId(),
                      full,
                      m_boardFile,
                      m_session.backWatch().watched()};
}

bool BoardRefresher::apply(BoardSnapshot s) {
  if (!ShowSnapshot(m_model, s, m_session.states())) return false;
  m_session.setJournalPosition(s.position);
  m_boardFile = s.file;
  if (const QString warning = foreignCodeWarningOnce(s.file, s.foreignCode); !warning.isEmpty())
    Prompts::show(MsgType::Warning, MsgButtons::Ok, warning);
  m_session.setLastRefreshTime(Clock::now());
  markUpToDate();
  showLocalUser(s.localState, s.localName);
  if (!s.movedTo.isEmpty() && m_session.movedTo().isEmpty()) {
    m_session.setMovedTo(s.movedTo);
    emit moved();
  }
  emit groupsRead(s.groups);
  emit reachable();
  // A database that pushes its changes is listened to; the reader asks the engine.
  m_reader.watch(m_session.db().fileName());
  for (const BackNotice& notice :
       m_session.backWatch().pass(s.watchedAsked, s.watchedRows, m_session.states()))
    if (m_onColleagueBack) m_onColleagueBack(notice);
  return true;
}

void BoardRefresher::readNow(bool full) {
  if (m_refreshing) return;
  m_refreshing = true;
  const auto done = qScopeGuard([this] { m_refreshing = false; });
  // A background read under way may have read the database before this read: shown after
  // it, it would take the board back (a status just set showing the one before).
  if (m_reader.isReading()) m_inFlightIsStale = true;
  // A file deleted or replaced under the path is opened anew (and read whole, as its
  // identity differs from the board's).
  if (!m_session.db().stillNamesOpenFile()) m_session.db().close();
  // Named even when the read below fails on what the code stands in for.
  QString warning;
  try {
    const QStringList code = ForeignCode(m_session.db());
    warning = foreignCodeWarningOnce(m_session.db().openFile(), code);
  } catch (const AppError&) {
    // The read below fails the same way and reports it.
  }
  if (!warning.isEmpty()) Prompts::show(MsgType::Warning, MsgButtons::Ok, warning);
  if (!apply(ReadBoard(m_session.db(), request(full))))
    apply(ReadBoard(m_session.db(), request(true)));
}

void BoardRefresher::UpdateUserListFull() {
  withContext(QStringLiteral("TfrmMain.UpdateUserListFull>"), [this] { readNow(true); });
}

void BoardRefresher::UpdateUserListDelta() {
  withContext(QStringLiteral("TfrmMain.UpdateUserListDelta>"), [this] { readNow(false); });
}

void BoardRefresher::RefreshUserList() {
  readNow(false);
}

void BoardRefresher::RefreshTimerTimer() {
  if (m_session.lastRefreshTime().secsTo(Clock::now()) <= 50) return;
  if (m_reader.isReading() || m_refreshing || m_session.db().fileName().isEmpty()) return;
  m_timer.stop();
  emit timedRefresh();
  readInBackground(false);
}

void BoardRefresher::readInBackground(bool full) {
  m_reader.read(m_session.db().fileName(), request(full));
}

void BoardRefresher::readPushed() {
  if (m_reader.isReading() || m_refreshing) {
    m_pushPending = true;  // read again when this read has ended
    return;
  }
  readInBackground(false);
}

void BoardRefresher::readPending() {
  if (m_fullPending) {
    m_fullPending = false;
    m_pushPending = false;
    readInBackground(true);
  } else if (m_pushPending) {
    m_pushPending = false;
    readInBackground(false);
  }
}

void BoardRefresher::onSnapshot(const BoardSnapshot& s) {
  // Not from inside a wait of the window's own connection for a lock: later.
  if (m_session.db().isWaiting()) {
    QTimer::singleShot(kRetryMs, this, [this, s] { onSnapshot(s); });
    return;
  }
  // The window's own connection follows a file that was replaced under the path.
  if (!m_session.db().stillNamesOpenFile()) m_session.db().close();
  if (m_refreshing) {
    // A rebuild of the user's own is filling the list; the next tick reads again.
    m_timer.start();
    emit timedRefreshDone();
    return;
  }
  if (m_inFlightIsStale) {
    // Perhaps older than what the board shows: read again rather than lose what it brought.
    m_inFlightIsStale = false;
    readInBackground(false);
    return;
  }
  bool applied = false;
  {
    m_refreshing = true;
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    applied = apply(s);
  }
  if (!applied) {
    readInBackground(true);
    return;
  }
  if (m_afterTimedRefresh) {
    try {
      m_afterTimedRefresh();
      m_lastStepFailure.clear();
    } catch (const AppError& e) {
      reportStepFailure(QStringLiteral("QTimer"), e);
    }
  }
  m_timer.start();
  emit timedRefreshDone();
  readPending();
}

void BoardRefresher::onReadFailed(const AppError& e) {
  if (m_session.db().isWaiting()) {
    QTimer::singleShot(kRetryMs, this, [this, e] { onReadFailed(e); });
    return;
  }
  m_inFlightIsStale = false;
  // The next try waits a whole period, whatever failed.
  m_session.setLastRefreshTime(Clock::now());
  m_timer.start();
  reportFailure(QStringLiteral("QTimer"), e);
  emit timedRefreshDone();
}

void BoardRefresher::markOutOfDate() {
  if (!m_upToDateAt.isValid()) m_upToDateAt = Clock::now();
  m_outOfDate = true;
  m_statusBar.showOutOfDate(DateTimeText::toDisplay(m_upToDateAt));
}

void BoardRefresher::reportFailure(const QString& senderType, const AppError& e) {
  markOutOfDate();
  if (!m_lastFailure.isEmpty() && e.origin() == m_lastFailure) return;
  m_lastFailure = e.origin();
  Failures::reportAs(senderType, e);
}

QString BoardRefresher::foreignCodeWarningOnce(const std::optional<FileIdentity>& file,
                                               const QStringList& code) {
  if (code.isEmpty()) return QString();
  if (file) {
    if (std::find(m_codeNamed.begin(), m_codeNamed.end(), *file) != m_codeNamed.end())
      return QString();
    m_codeNamed.push_back(*file);
  }
  return ForeignCodeWarning(m_session.db().fileName(), code);
}

void BoardRefresher::reportStepFailure(const QString& senderType, const AppError& e) {
  // Its own memory: a refresh that succeeds forgets the read failures, not this one.
  if (!m_lastStepFailure.isEmpty() && e.origin() == m_lastStepFailure) return;
  m_lastStepFailure = e.origin();
  Failures::reportAs(senderType, e);
}

void BoardRefresher::markUpToDate() {
  m_upToDateAt = Clock::now();
  m_outOfDate = false;
  m_lastFailure.clear();
  m_statusBar.showUnreachable(QString(), QString());
  m_statusBar.showOutOfDate(QString());
  m_statusBar.setToolTip(QString());
}

void BoardRefresher::showUnreachable(const AppError& e) {
  markOutOfDate();
  m_statusBar.showUnreachable(m_session.db().describe(), e.origin());
}

void BoardRefresher::UpdateStatusBar() {
  const int local = m_session.localUserId();
  const auto state = m_session.staff().userState(local);
  QString name;
  try {
    name = m_session.staff().fullName(local);
  } catch (const AppError& e) {
    Prompts::show(MsgType::Error, MsgButtons::Ok, e.message());
    throw;
  }
  showLocalUser(state, name);
}

void BoardRefresher::showLocalUser(const std::optional<std::pair<int, QString>>& state,
                                   const QString& name) {
  m_localState = state;
  m_localName = name;
  int image = state ? state->first : 0;
  //: The local user's status when it cannot be read
  QString text = state ? state->second : tr("Unknown");
  // A change of the user's own that waits for the database shows as theirs, marked so.
  if (m_session.isRegistered() && m_session.writeQueue().isHeld())
    if (const auto waiting = m_session.writeQueue().pendingFor(m_session.localUserId())) {
      const StateText s = m_session.states().text(waiting->stateId);
      image = s.imageIndex;
      //: %1 is the name of a status
      text = tr("%1 (waiting to be sent)").arg(s.text);
    }
  // A read-only board cannot register anyone: Refresh alone would do nothing.
  const QString unregistered =
      m_session.isReadOnly()
          ? tr("Not registered: ask whoever keeps the shared folder for write access, then "
               "View > Refresh")
          : tr("Not registered: View > Refresh registers you");
  m_panel.showUser(m_session.isRegistered() ? name : unregistered, text,
                   m_images.Images32Hot.pixmap(image), image);
  // Heard as well as seen; not the first showing, which is no change.
  if (m_session.isRegistered() && !m_ownStatusShown.isEmpty() && text != m_ownStatusShown)
    m_statusBar.announce(tr("Your status: %1").arg(text));
  m_ownStatusShown = m_session.isRegistered() ? text : QString();
  m_statusBar.showDatabase(m_session.db().describe());
  // When the board was last read as the database holds it: redrawing the panel for a click
  // that waits, or after a read that failed, is no update.
  const QDateTime read = m_upToDateAt.isValid() ? m_upToDateAt : Clock::now();
  m_statusBar.showBoard(m_session.isAdministrator(), m_session.logonName(), text,
                        DateTimeText::longTime(read.time()), m_model.rowCount());
}
