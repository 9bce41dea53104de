/*
 * Builds and keeps the staff list of the main window. A full rebuild reads the display group's
 * members into the tree's rows, reusing rows by position, and then indexes them by user id.
 * linesOf answers from that index, except while a rebuild runs (Refreshing), when it scans the
 * rows instead. GetDelta, GetUserState and GetUserFullName share GenQuery in turn, each closing it
 * when done. Each rebuild ends by refreshing the status bar and the local user's picture, state
 * and name.
 */
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

#include "app/Forms.h"
#include "app/TfrmMain.h"
#include "gui/dialogs/TfrmStatus.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"
#include "core/board/JournalRule.h"
#include "gui/main/UserListView.h"

// Only members of DisplayGroup, ordered by last name; the column list matches the fields
// UpdateUserListFull reads.
QString TfrmMain::GroupFilterSQL() const {
  return QStringLiteral(
             "SELECT users.UserID,AccountName,LName,FName,Phone,Mobile,Status,Note FROM users JOIN GroupMembers ON "
             "(users.UserID = GroupMembers.UserID) Where GroupID = ") +
         QString::number(DisplayGroup) + QStringLiteral(" ORDER BY LName;");
}

quint32 TfrmMain::GetDelta() {
  return withContext(QStringLiteral("TfrmMain.GetDelta>"), [this]() -> quint32 {
    CloseOnExit closer(GenQuery);
    GenQuery.close();
    GenQuery.setText(QStringLiteral("SELECT DeltaID FROM StateDelta ORDER BY DeltaID DESC LIMIT 1;"));
    OpenQuery(GenQuery);
    // An empty StateDelta table gives 0.
    if (GenQuery.recordCount() == 0) return 0;
    // The 64-bit field is narrowed to quint32; UpdateUserListFull then stores it as qint32 in
    // LastDeltaID.
    return static_cast<quint32>(GenQuery.field(QStringLiteral("DeltaID")).asInt64());
  });
}

void TfrmMain::UpdateUserListFull() {
  // Refreshing guards against re-entry: processEvents inside the loop may deliver another refresh,
  // which returns here at once.
  if (Refreshing) return;
  Refreshing = true;
  // Its destructor runs however the body ends, by exception too, so the query is closed, the index
  // rebuilt and Refreshing cleared even after a failure.
  struct Finish {
    TfrmMain* m;
    ~Finish() {
      m->DisplayQuery.close();
      m->indexLines();
      m->Refreshing = false;
    }
  } finish{this};
  withContext(QStringLiteral("TfrmMain.UpdateUserListFull>"), [this] {
    LastDeltaID = static_cast<qint32>(GetDelta());
    DisplayQuery.close();
    DisplayQuery.clear();
    DisplayQuery.add(GroupFilterSQL());
    DisplayQuery.open();
    // i counts the rows filled; rows past it are left from a longer listing, e.g. 12 rows before
    // and 10 members now: rows 11 and 10 are deleted from the end.
    int i = 0;
    for (; !DisplayQuery.eof(); DisplayQuery.next(), ++i) {
      int image = 0;
      QString text;
      int status = 0;
      // A Status field that cannot be read as an integer shows as state 0 instead of stopping the
      // rebuild.
      try {
        status = DisplayQuery.field(QStringLiteral("Status")).asInteger();
      } catch (const AppError&) {
        status = 0;
      }
      GetStateText(status, image, text);
      // Existing rows are overwritten in place; a new item is appended only when the list is
      // shorter than the listing.
      QTreeWidgetItem* item = UserList->topLevelItem(i);
      if (!item) item = new QTreeWidgetItem(UserList);
      // The user id is kept in kUserIdRole, which indexLines, linesOf and UserListSelectItem read
      // back.
      item->setData(0, kUserIdRole, DisplayQuery.field(QStringLiteral("UserID")).asInteger());
      item->setText(0, DisplayQuery.field(QStringLiteral("LName")).asString() + QStringLiteral(", ") +
                           DisplayQuery.field(QStringLiteral("FName")).asString());
      item->setData(0, kImageIndexRole, image);
      item->setIcon(0, Images.StatesIconListSmall.icon(image));
      item->setText(1, text);
      item->setText(2, NoteOnOneLine(DisplayQuery.field(QStringLiteral("Note")).asString()));
      item->setText(3, DisplayQuery.field(QStringLiteral("Phone")).asString());
      item->setText(4, DisplayQuery.field(QStringLiteral("Mobile")).asString());
      // Stay responsive on a slow share; a rebuild asked for meanwhile returns at once.
      QApplication::processEvents();
    }
    while (UserList->topLevelItemCount() > i) delete UserList->takeTopLevelItem(UserList->topLevelItemCount() - 1);
    // Runs after the extra rows are gone, so the Count panel shows the new number of rows.
    UpdateStatusBar();
    LastRefreshTime = Clock::now();
  });
}

void TfrmMain::indexLines() {
  // A multi-hash, since one user may have more than one row; linesOf walks every entry for the
  // key.
  linesByUser_.clear();
  for (int i = 0; i < UserList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = UserList->topLevelItem(i);
    linesByUser_.insert(item->data(0, kUserIdRole).toInt(), item);
  }
}

QList<QTreeWidgetItem*> TfrmMain::linesOf(int userId) const {
  QList<QTreeWidgetItem*> out;
  // During a rebuild the index is stale, so the rows are scanned one by one.
  if (Refreshing) {
    for (int i = 0; i < UserList->topLevelItemCount(); ++i)
      if (UserList->topLevelItem(i)->data(0, kUserIdRole).toInt() == userId) out << UserList->topLevelItem(i);
    return out;
  }
  for (auto it = linesByUser_.constFind(userId); it != linesByUser_.cend() && it.key() == userId; ++it) out << it.value();
  return out;
}

void TfrmMain::UpdateStatusBar() {
  // Fixed pixel widths of the five panels in order: role, logon name, status, last update, count.
  const std::array<int, 5> widths{60, 80, 160, 160, 80};
  for (int p = 0; p < 5; ++p) StatusPanels[p]->setFixedWidth(widths[p]);
  StatusPanels[0]->setText(IsAdministrator ? QStringLiteral("ADMIN") : QStringLiteral("USER"));
  StatusPanels[1]->setText(LogonName);
  int image = 0;
  QString text;
  GetUserState(LocalUserID, image, text);
  Image->setPixmap(Images.Images32Hot.pixmap(image));
  Image->setProperty("imageIndex", image);
  lbLocalStatus->setText(text);
  lbLocalName->setText(GetUserFullName(LocalUserID));
  StatusPanels[2]->setText(QStringLiteral("Status : ") + text);
  StatusPanels[3]->setText(QStringLiteral("Last Update : ") + DateTimeText::longTime(Clock::now().time()));
  StatusPanels[4]->setText(QStringLiteral("Count : ") + QString::number(UserList->topLevelItemCount()));
}

void TfrmMain::GetUserState(int userId, int& imageIndex, QString& text) {
  // No matching row for the user gives image 0 and "Unknown".
  if (SelectSQL(QStringLiteral("SELECT * FROM States JOIN Users ON (StateID = Status) WHERE UserID = ") +
                    QString::number(userId) + QStringLiteral(";"),
                false) == 0) {
    imageIndex = 0;
    text = QStringLiteral("Unknown");
  } else {
    imageIndex = GenQuery.field(QStringLiteral("IconIndex")).asInteger();
    text = GenQuery.field(QStringLiteral("StateDescription")).asString();
  }
  GenQuery.close();
}

QString TfrmMain::GetUserFullName(int userId) {
  QString name;
  try {
    SelectSQL(QStringLiteral("SELECT FName, LName FROM users WHERE UserID = ") + QString::number(userId) +
                  QStringLiteral(";"),
              false);
    // The loop keeps the last row's name; an unknown id leaves the name empty.
    for (; !GenQuery.eof(); GenQuery.next())
      name = GenQuery.field(QStringLiteral("FName")).asString() + QStringLiteral(" ") +
             GenQuery.field(QStringLiteral("LName")).asString();
    GenQuery.close();
  } catch (const AppError& e) {
    GenQuery.close();
    Prompts::show(MsgType::Error, MsgButtons::Ok, e.message());
    throw;
  }
  return name;
}

void TfrmMain::UserListSelectItem(QTreeWidgetItem* item, bool /*selected*/) {
  // A null item leaves SelectedUserID unchanged.
  if (item) SelectedUserID = item->data(0, kUserIdRole).toInt();
}

void TfrmMain::UserListDblClick() {
  // The dialog shows the selected user's status without edit mode; the list is refreshed after it
  // closes, whatever its result.
  frmStatus->UserID = SelectedUserID;
  frmStatus->EditMode = false;
  Modal::exec(*frmStatus);
  // An administrator may have changed the status from the dialog.
  RefreshUserList();
}

void TfrmMain::UserListKeyPress(int key) {
  // Key code 13 is Return, which acts like a double click.
  if (key == 13) UserListDblClick();
}
