#include "gui/main/BoardRefresher.h"

#include <QScopeGuard>
#include <exception>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/LocalUserPanel.h"
#include "gui/main/StaffListView.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StateImages.h"

BoardRefresher::BoardRefresher(Session& session, const StateImages& images, StaffListView& list,
                               LocalUserPanel& panel, BoardStatusBar& statusBar, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_images(images),
      m_list(list),
      m_panel(panel),
      m_statusBar(statusBar) {
  m_timer.setObjectName(QStringLiteral("RefreshTimer"));
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this,
          [this] { Failures::guard(&m_timer, [this] { RefreshTimerTimer(); }); });
}

void BoardRefresher::UpdateUserListFull() {
  if (m_refreshing) return;
  m_refreshing = true;
  const auto done = qScopeGuard([this] { m_refreshing = false; });
  withContext(QStringLiteral("TfrmMain.UpdateUserListFull>"), [this] {
    m_session.setLastDeltaId(static_cast<qint32>(m_session.journal().newestId()));
    m_list.showLines(m_session.staff().listing(m_session.displayGroup()), m_session.states(),
                     m_images);
    UpdateStatusBar();
    m_session.setLastRefreshTime(Clock::now());
  });
}

void BoardRefresher::UpdateUserListDelta() {
  withContext(QStringLiteral("TfrmMain.UpdateUserListDelta>"), [this] {
    std::exception_ptr failure;
    try {
      const qint32 from = m_session.lastDeltaId();
      // Taken before the rows are read: a row appended meanwhile is applied again by the
      // next pass rather than missed.
      m_session.setLastDeltaId(static_cast<qint32>(m_session.journal().newestId()));
      for (const JournalRow& row : m_session.journal().rowsAfter(from))
        m_list.applyJournalRow(row, m_session.states(), m_images);
    } catch (...) {
      failure = std::current_exception();
    }
    try {
      UpdateStatusBar();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    m_session.setLastRefreshTime(Clock::now());
    if (failure) std::rethrow_exception(failure);
  });
}

void BoardRefresher::RefreshUserList() {
  const quint32 newest = m_session.journal().newestId();
  if (CanUseJournal(m_session.lastDeltaId(), newest)) {
    try {
      UpdateUserListDelta();
      return;
    } catch (const std::exception&) {
      // A failed journal pass is replaced by a rebuild, without a message.
    }
  }
  UpdateUserListFull();
}

void BoardRefresher::RefreshTimerTimer() {
  if (m_session.lastRefreshTime().secsTo(Clock::now()) <= 50) return;
  m_timer.stop();
  // A failure is reported before the timer runs again, so ticks during the report's
  // message box cannot pile up further boxes behind it.
  Failures::guard(&m_timer, [this] {
    emit timedRefresh();
    RefreshUserList();
  });
  m_timer.start();
}

void BoardRefresher::UpdateStatusBar() {
  const int local = m_session.localUserId();
  const auto state = m_session.staff().userState(local);
  const int image = state ? state->first : 0;
  const QString text = state ? state->second : QStringLiteral("Unknown");
  QString name;
  try {
    name = m_session.staff().fullName(local);
  } catch (const AppError& e) {
    Prompts::show(MsgType::Error, MsgButtons::Ok, e.message());
    throw;
  }
  m_panel.showUser(name, text, m_images.Images32Hot.pixmap(image), image);
  m_statusBar.showBoard(m_session.isAdministrator(), m_session.logonName(), text,
                        DateTimeText::longTime(Clock::now().time()), m_list.topLevelItemCount());
}
