/*
 * Keeps the board's user list current through the StateDelta journal. SetDelta appends a state
 * change and trims old rows. UpdateUserListDelta applies every row above LastDeltaID to the
 * matching list lines. RefreshUserList uses that pass when CanUseJournal allows it and otherwise
 * rebuilds the whole list. RefreshTimerTimer runs the refresh on the timer once the last refresh
 * is more than 50 seconds old. Refresh1Click reloads the states, the local user, the whole list
 * and the Groups menu. Each journal pass sets LastRefreshTime, whether it failed or not.
 */
#include <QTreeWidget>

#include "app/TfrmMain.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "gui/seams/Failures.h"
#include "core/board/JournalRule.h"
#include "gui/main/UserListView.h"

void TfrmMain::SetDelta(int userId, int stateId, const QString& note) {
  CloseOnExit closer(GenQuery);
  withContext(QStringLiteral("TfrmMain.SetDelta>"), [&] {
    GenQuery.close();
    GenQuery.clear();
    GenQuery.add(QStringLiteral("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(") + QString::number(userId) +
                 QStringLiteral(",") + QString::number(stateId) + QStringLiteral(",'") + QuoteText(note) +
                 QStringLiteral("');"));
    GenQuery.execSql();
    GenQuery.close();
    const quint32 newest = GetDelta();
    // The check also keeps the unsigned newest - kJournalKeep from wrapping; rows with ids below
    // that difference are deleted, so about kJournalKeep of the newest remain.
    if (newest > kJournalKeep) {
      GenQuery.clear();
      GenQuery.add(QStringLiteral("DELETE FROM StateDelta WHERE DeltaID < ") + QString::number(newest - kJournalKeep) +
                   QStringLiteral(";"));
      GenQuery.execSql();
    }
  });
}

void TfrmMain::UpdateUserListDelta() {
  withContext(QStringLiteral("TfrmMain.UpdateUserListDelta>"), [this] {
    std::exception_ptr failure;
    try {
      IncUpdateQuery.close();
      IncUpdateQuery.clear();
      IncUpdateQuery.add(QStringLiteral("SELECT * FROM StateDelta WHERE DeltaID > ") + QString::number(LastDeltaID) +
                         QStringLiteral(" ORDER BY DeltaID;"));
      // Taken before the rows are read: a row appended meanwhile is applied again by the
      // next pass rather than missed.
      LastDeltaID = static_cast<qint32>(GetDelta());
      OpenQuery(IncUpdateQuery);
      for (; !IncUpdateQuery.eof(); IncUpdateQuery.next()) {
        const int userId = IncUpdateQuery.field(QStringLiteral("UserID")).asInteger();
        const int stateId = IncUpdateQuery.field(QStringLiteral("StateID")).asInteger();
        const QString note = NoteOnOneLine(IncUpdateQuery.field(QStringLiteral("Note")).asString());
        int image = 0;
        QString text;
        GetStateText(stateId, image, text);
        // A user can stand on several lines, and each of them gets the new picture, state text and
        // note.
        for (QTreeWidgetItem* item : linesOf(userId)) {
          item->setData(0, kImageIndexRole, image);
          item->setIcon(0, Images.StatesIconListSmall.icon(image));
          item->setText(1, text);
          item->setText(2, note);
        }
      }
    } catch (...) {
      failure = std::current_exception();
    }
    // The query is closed and the status bar updated even after a failure; the first failure is
    // rethrown only once LastRefreshTime is set.
    IncUpdateQuery.close();
    try {
      UpdateStatusBar();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    LastRefreshTime = Clock::now();
    if (failure) std::rethrow_exception(failure);
  });
}

void TfrmMain::RefreshUserList() {
  const quint32 newest = GetDelta();
  if (CanUseJournal(LastDeltaID, newest)) {
    try {
      UpdateUserListDelta();
      return;
    } catch (const std::exception&) {
      // A failed journal pass is replaced by a rebuild, without a message.
    }
  }
  UpdateUserListFull();
}

void TfrmMain::RefreshTimerTimer() {
  // When the last refresh was 50 seconds ago or less, the tick does nothing.
  if (LastRefreshTime.secsTo(Clock::now()) <= 50) return;
  RefreshTimer.stop();
  // A failure is reported before the timer runs again, so ticks during the report's
  // message box cannot pile up further boxes behind it.
  Failures::guard(&RefreshTimer, [this] {
    UpdateTitle();
    RefreshUserList();
  });
  RefreshTimer.start();
}

void TfrmMain::Refresh1Click() {
  GetStates();
  LoadLocalUser(GetLogonName());
  UpdateUserListFull();
  BuildGroupsMenu();
}
