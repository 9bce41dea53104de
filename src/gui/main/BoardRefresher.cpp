#include "gui/main/BoardRefresher.h"

#include <algorithm>

#include "core/Session.h"
#include "core/board/BoardFeed.h"
#include "core/board/BoardModel.h"
#include "core/board/ForeignCode.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/LocalUserPanel.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StateImages.h"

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
  BoardFeed& board = feed();
  board.showWith(m_session.states());
  board.setTakeStates([this](const StateCatalogue& states) { m_session.takeStates(states); });
  board.setAsk([this] {
    BoardRequest r;
    r.displayGroup = m_session.displayGroup();
    r.localUserId = m_session.localUserId();
    r.watched = m_session.backWatch().watched();
    r.withInbox = m_session.isRegistered() && !m_session.lacksTable(QStringLiteral("Messages"));
    return r;
  });
  // Not from inside a wait of the window's own connection for a lock: later.
  board.setHold([this] { return m_session.db().isWaiting(); });
  connect(&board, &BoardFeed::shown, this, &BoardRefresher::onShown);
  connect(&board, &BoardFeed::backgroundDone, this, &BoardRefresher::onBackgroundDone);
  connect(&board, &BoardFeed::failed, this, [this](const AppError& e) {
    // The next try waits a whole period, whatever failed.
    m_session.setLastRefreshTime(Clock::now());
    reportFailure(QStringLiteral("QTimer"), e);
  });
  // The board stays usable and says since when it is out of date; the listening
  // connection comes back by itself.
  connect(&board, &BoardFeed::pushLost, this, [this](const QString& message) {
    markOutOfDate();
    m_statusBar.setToolTip(message);
  });
}

BoardFeed& BoardRefresher::feed() {
  return m_session.feed();
}

bool BoardRefresher::isListening() const {
  return m_session.feed().isListening();
}

int BoardRefresher::backgroundReadsDone() const {
  return m_session.feed().backgroundReadsDone();
}

bool BoardRefresher::isRefreshing() const {
  return m_session.feed().isApplying();
}

QDateTime BoardRefresher::outOfDateSince() const {
  return m_outOfDate ? m_upToDateAt : QDateTime();
}

void BoardRefresher::onShown(const BoardSnapshot& s) {
  if (const QString warning = foreignCodeWarningOnce(s.file, s.foreignCode); !warning.isEmpty())
    Prompts::show(MsgType::Warning, MsgButtons::Ok, warning);
  m_session.setLastRefreshTime(Clock::now());
  m_lastInbox = s.inbox;
  markUpToDate();
  showLocalUser(s.localState, s.localName);
  if (!s.movedTo.isEmpty() && m_session.movedTo().isEmpty()) {
    m_session.setMovedTo(s.movedTo);
    emit moved();
  }
  emit groupsRead(s.groups);
  emit reachable();
  for (const BackNotice& notice :
       m_session.backWatch().pass(s.watchedAsked, s.watchedRows, m_session.states()))
    if (m_onColleagueBack) m_onColleagueBack(notice);
}

void BoardRefresher::onBackgroundDone(bool shown) {
  if (shown && m_afterTimedRefresh) {
    try {
      m_afterTimedRefresh();
      m_lastStepFailure.clear();
    } catch (const AppError& e) {
      reportStepFailure(QStringLiteral("QTimer"), e);
    }
  }
  m_timer.start();
  emit timedRefreshDone();
}

std::optional<BoardSnapshot> BoardRefresher::readNow(bool full, const BoardRequest& more) {
  try {
    return feed().readForUser(m_session.db().location(), full, more);
  } catch (const AppError&) {
    // Named even when the read failed on what the code stands in for. The file holds its
    // code in its own catalogue, read without waiting on the board's tables.
    try {
      const QStringList code = ForeignCode(m_session.db());
      if (const QString warning = foreignCodeWarningOnce(m_session.db().openFile(), code);
          !warning.isEmpty())
        Prompts::show(MsgType::Warning, MsgButtons::Ok, warning);
    } catch (const AppError&) {
      // The read's own failure is what the user is told.
    }
    throw;
  }
}

std::optional<BoardSnapshot> BoardRefresher::RefreshAll(const QString& logonName) {
  BoardRequest more;
  more.logonName = logonName;
  more.withWriteAccess = true;
  more.withStates = true;
  return withContext(QStringLiteral("TfrmMain.UpdateUserListFull>"),
                     [&] { return readNow(true, more); });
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
  if (feed().isReading() || feed().isApplying() || m_session.db().location().isEmpty()) return;
  m_timer.stop();
  emit timedRefresh();
  feed().readInBackground(m_session.db().location(), false);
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
  return ForeignCodeWarning(m_session.db().location(), code);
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
