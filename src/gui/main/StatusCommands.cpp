#include "gui/main/StatusCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/BoardRefresher.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/StatusToolBar.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
constexpr int kLandedRetryMs = 50;
}

StatusCommands::StatusCommands(Session& session, Parts parts, QObject* parent)
    : QObject(parent), m_session(session), m_parts(parts) {
  showWaitsForTheFile();
}

bool StatusCommands::letQuit() {
  StatusWriteQueue& queue = m_session.writeQueue();
  // A database that cannot be reached will not be back within the wait.
  if (queue.pending() > 0 && !queue.isHeld()) {
    QEventLoop loop;
    const auto ended = [&] {
      if (queue.pending() == 0) loop.quit();
    };
    connect(&queue, &StatusWriteQueue::queueChanged, &loop, ended, Qt::QueuedConnection);
    connect(
        &queue, &StatusWriteQueue::heldChanged, &loop,
        [&](bool held) {
          if (held) loop.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(m_quitWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (queue.pending() == 0) return true;
  if (queue.keepsOnDisk() && !queue.isKeptOnDisk())
    // Not kept: quitting now would lose it, so the window stays unless the user says so.
    return Prompts::show(
               MsgType::Warning, MsgButtons::YesNo,
               tr("Your status change has not reached the database yet, and it could not be "
                  "kept on this computer: %1 cannot be written.\r\n\r\nQuit anyway and lose "
                  "the change?")
                   .arg(QDir::toNativeSeparators(queue.outboxFile()))) == MsgAnswer::Yes;
  if (queue.keepsOnDisk()) {
    Prompts::show(MsgType::Information, MsgButtons::Ok,
                  tr("Your status change has not reached the database yet. It is kept on this "
                     "computer and sent the next time Pellora starts."));
    return true;
  }
  return Prompts::show(MsgType::Confirmation, MsgButtons::YesNo,
                       tr("Your status change has not reached the shared file yet: another "
                          "client is holding it.\r\n\r\nQuit anyway and lose the change?")) ==
         MsgAnswer::Yes;
}

void StatusCommands::showWaiting() {
  // The engine says what is waited for: the shared file, or the database server.
  m_parts.statusBar.showWaiting(
      m_waiting || m_changeWaits || m_readWaits ? m_session.db().waitNotice() : QString());
}

void StatusCommands::showWaitsForTheFile() {
  // While a statement of the window's own waits for another client's lock, the window
  // keeps painting and says so; the user's input waits, so no second statement starts.
  SqlDatabase::WaitHooks hooks;
  hooks.started = [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waiting = true;
    showWaiting();
    updateStatusCommands();
  };
  hooks.waiting = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  hooks.ended = [this] {
    m_waiting = false;
    updateStatusCommands();
    showWaiting();
    QApplication::restoreOverrideCursor();
  };
  m_session.db().setWaitHooks(std::move(hooks));

  // A refresh the user asked for reads on the reader's thread: the window stays usable and
  // says what it waits for.
  connect(&m_session.feed(), &BoardFeed::waiting, this, [this](bool on) {
    m_readWaits = on;
    showWaiting();
  });
  // A status change waits on the writer's own thread: the window stays usable, says that
  // the change is pending, and a further change queues behind it.
  StatusWriteQueue& queue = m_session.writeQueue();
  connect(&queue, &StatusWriteQueue::waitingChanged, this, [this](bool waiting) {
    m_changeWaits = waiting;
    showWaiting();
  });
  connect(&queue, &StatusWriteQueue::landed, this, [this] {
    m_changeToShow = true;
    showLandedChange();
  });
  // Every change given up is told: none vanishes without a word.
  connect(&queue, &StatusWriteQueue::failed, this,
          [](const StatusChange&, const QString& message, const QString& origin,
             const QString& typeName) {
            AppError e(message, typeName);
            e.setOrigin(origin);
            e.prefix(QStringLiteral("TfrmMain.UpdateStatus>"));
            Failures::reportAs(QStringLiteral("TfrmMain"), e);
          });
  // The database cannot be reached: the change waits, shown as waiting, and is sent when
  // the database is back.
  connect(&queue, &StatusWriteQueue::heldChanged, this, [this](bool held, const QString& message) {
    m_parts.statusBar.showChangesHeld(held, message);
  });
  connect(&queue, &StatusWriteQueue::queueChanged, this,
          [this] { m_parts.refresher.showLocalUserAgain(); });
  connect(&queue, &StatusWriteQueue::overtaken, this, [this](const StatusChange& change) {
    Failures::guard(
        this, [&] { Prompts::show(MsgType::Information, MsgButtons::Ok, overtakenText(change)); });
  });
  connect(&queue, &StatusWriteQueue::notSent, this, [this](const StatusChange& change) {
    Failures::guard(this, [&] {
      //: %1 is when the change was made, %2 whose status it was, %3 the status it was to set
      Prompts::show(MsgType::Information, MsgButtons::Ok,
                    tr("A status change kept on this computer since %1 was not sent: it was to "
                       "set the status of %2 to \"%3\", and only an administrator sets another "
                       "person's status.")
                        .arg(DateTimeText::toDisplay(change.madeAt),
                             m_session.staff().fullName(change.userId),
                             m_session.states().text(change.stateId).text));
    });
  });
  // A read that reached the database: a change that waits for it goes now.
  connect(&m_parts.refresher, &BoardRefresher::reachable, this, [this] {
    if (m_session.writeQueue().isHeld()) m_session.writeQueue().retryNow();
  });
}

QString StatusCommands::overtakenText(const StatusChange& change) const {
  const QString state = m_session.states().text(change.stateId).text;
  const QString madeAt = DateTimeText::toDisplay(change.madeAt);
  // Whole sentences for one's own change and a colleague's, so each translates as a whole.
  if (change.userId == m_session.localUserId())
    //: %1 is when the change was made, %2 the status it was to set
    return tr("A status change made on %1, while the database could not be reached, was not "
              "sent: your status was changed elsewhere since then. It was to be \"%2\".")
        .arg(madeAt, state);
  //: %1 is when the change was made, %2 whose status it was, %3 the status it was to set
  return tr("A status change made on %1, while the database could not be reached, was not sent: "
            "the status of %2 was changed elsewhere since then. It was to be \"%3\".")
      .arg(madeAt, m_session.staff().fullName(change.userId), state);
}

void StatusCommands::showLandedChange() {
  // Not from inside a wait of the window's own connection for a lock, nor from inside a
  // refresh that is under way (it may have read the file before the change landed, and a
  // refresh asked for meanwhile returns at once): later.
  if (m_session.db().isWaiting() || m_parts.refresher.isRefreshing()) {
    QTimer::singleShot(kLandedRetryMs, this, [this] { showLandedChange(); });
    return;
  }
  if (!m_changeToShow) return;  // an earlier deferred call has shown it
  m_changeToShow = false;
  Failures::guard(this, [this] { m_parts.refresher.RefreshUserList(); });
}

void StatusCommands::setAdminToolsEnabled(bool on) {
  m_adminTools = on;
  updateStatusCommands();
}

void StatusCommands::updateStatusCommands() {
  m_parts.importAction.setVisible(m_adminTools && m_session.isAdministrator());
  QString reason;
  if (m_session.isReadOnly())
    reason = tr("The database file can be read but not written here: statuses cannot be set.");
  else if (!m_session.isRegistered())
    reason = tr("You are not registered yet: View > Refresh offers the registration.");
  else if (m_waiting)
    reason = m_session.db().waitNotice();
  m_parts.toolBar.setCommandsBlocked(reason);
}

void StatusCommands::UpdateStatus(int userId, int stateId) {
  withContext(QStringLiteral("TfrmMain.UpdateStatus>"), [&] {
    const TState state = m_session.states().get(stateId);  // a copy: the dialog reads it again
    if (state.PromptForTime) {
      m_parts.statusDialog->prepare(userId, true, stateId);
      Modal::exec(*m_parts.statusDialog);
    } else {
      // Straight to the core: a state that asks nothing needs no dialog made for it.
      const QDateTime now = Clock::now();
      m_session.queueStatusChange(userId, stateId, now,
                                  now.addSecs(qint64{state.DefaultMinAway} * 60), state.Available,
                                  QString());
    }
    // The board shows the change once it has landed (showLandedChange).
  });
}

void StatusCommands::StatusChangeClick(QObject* sender) {
  if (!m_session.isRegistered() || m_session.isReadOnly()) return;
  UpdateStatus(m_session.localUserId(), sender->property("tag").toInt());
}

void StatusCommands::StatusMenuClick(QObject* sender) {
  const auto* action = qobject_cast<QAction*>(sender);
  const int stateId = action ? action->data().toInt() : sender->property("tag").toInt();
  // Nobody to write for: an unregistered user, a read-only board, no line chosen.
  if (!m_session.isRegistered() || m_session.isReadOnly()) return;
  const int userId =
      m_session.isAdministrator() ? m_session.selectedUserId() : m_session.localUserId();
  if (userId <= 0) return;
  UpdateStatus(userId, stateId);
}
