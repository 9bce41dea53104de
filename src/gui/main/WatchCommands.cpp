/*
 * Links the user menu's watch entries to the session's back-watch and sends out the notices that a
 * watched colleague is back. Each notice is announced in the status bar and then passed to the
 * notifier. By default the notifier tries the tray and falls back to the status bar's "colleague
 * back" line. That line belongs to m_toldBack and is cleared when a change to the board model
 * shows the colleague is away or gone. person() supplies the user menu's view of one user, and
 * showColleague moves the board to a user's line.
 */
#include "gui/main/WatchCommands.h"

#include <QApplication>

#include "core/Session.h"
#include "core/board/BackWatch.h"
#include "core/board/BoardModel.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/TrayControl.h"
#include "gui/widgets/StaffListView.h"

WatchCommands::WatchCommands(Session& session, Board board)
    : m_session(session), m_board(board), m_notify([this](const BackNotice& notice) {
        // A false result from the tray means it could not show the notice, so the status bar keeps
        // it until forgetBackWhenAway clears it.
        if (!m_board.tray.notifyBack(notice)) tellInStatusBar(notice.userId, notice.text);
      }) {
  // Every way the board's lines change: a pass in place, a rebuild, lines that go.
  QObject::connect(&m_board.model, &QAbstractItemModel::dataChanged, &m_context,
                   [this] { forgetBackWhenAway(); });
  QObject::connect(&m_board.model, &QAbstractItemModel::modelReset, &m_context,
                   [this] { forgetBackWhenAway(); });
  QObject::connect(&m_board.model, &QAbstractItemModel::rowsRemoved, &m_context,
                   [this] { forgetBackWhenAway(); });
}

void WatchCommands::notify(const BackNotice& notice) {
  m_board.statusBar.announce(notice.text);
  if (m_notify) m_notify(notice);
}

void WatchCommands::tellInStatusBar(int userId, const QString& text) {
  m_toldBack = userId;
  m_board.statusBar.showColleagueBack(text);
  QApplication::alert(&m_board.window);
}

void WatchCommands::forgetBackWhenAway() {
  // 0 means the status bar is not telling of anyone.
  if (m_toldBack == 0) return;
  const std::optional<bool> away = m_board.model.awayOf(m_toldBack);
  // No value means the colleague is no longer on the board. Both that and "away" clear the line;
  // only "not away" keeps it.
  if (away && !*away) return;
  m_toldBack = 0;
  m_board.statusBar.showColleagueBack(QString());
}

void WatchCommands::watchClicked(int userId, bool on) {
  BackWatch& watch = m_session.backWatch();
  // Turning the watch off needs no staff lookup.
  if (!on) {
    watch.stop(userId);
    return;
  }
  const std::vector<StaffLine> now = m_session.staff().lines({userId});
  if (now.empty()) return;  // deleted meanwhile: nobody to wait for
  // When start gives a notice straight away, it takes the same path as any later notice.
  if (const auto notice = watch.start(now.front(), m_session.states())) notify(*notice);
}

void WatchCommands::keepWatchingClicked(int userId, bool keep) {
  m_session.backWatch().setKeepWatching(userId, keep);
}

void WatchCommands::showColleague(int userId) {
  // The window comes forward even when the colleague's line is not found.
  m_board.tray.bringForward();
  const std::vector<int> rows = m_board.model.rowsOf(userId);
  if (rows.empty()) return;  // not in the group shown
  // If the user has several rows, the first one is used.
  const QModelIndex line = m_board.model.index(rows.front(), 0);
  m_board.list.setCurrentIndex(line);
  m_board.list.scrollTo(line);
  // The session's selection follows too, so commands that act on the selected user, such as
  // SendToReceiver, use this colleague.
  m_session.selectUser(userId);
}

UserMenu::Person WatchCommands::person(int userId) const {
  const auto name = m_session.staff().names(userId);
  const BackWatch& watch = m_session.backWatch();
  const bool own = userId == m_session.localUserId();
  // Example: an administrator opening a colleague's menu gets statesSetOwn = !true || false =
  // false, so the heading is "Set the status of …". A non-administrator always gets true. An
  // unknown user gives an empty name and watchable false.
  return {name ? name->first + QLatin1Char(' ') + name->second : QString(),
          !m_session.isAdministrator() || own, name && !own, watch.isWatched(userId),
          watch.keepsWatching(userId)};
}
