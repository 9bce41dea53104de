#pragma once

#include <QPoint>
#include <functional>
#include <vector>

#include "gui/seams/ModalDialog.h"

class QTreeWidget;
class QTreeWidgetItem;
class Session;
class TfrmStatus;
struct StateImages;

// The staff whose first or last name holds a text, in rows that look like the board's. The
// user menu opened on a row acts on that row; choosing a row here changes nothing on the
// board.
class TfrmSearch : public ModalDialog {
  Q_OBJECT
 public:
  TfrmSearch(Session& session, const StateImages& images, TfrmStatus& status,
             QWidget* parent = nullptr);
  // The user menu of the board serves the result rows too, opened for a row's user.
  using UserMenuOpener = std::function<void(int userId, const QPoint& at)>;
  void setUserMenu(UserMenuOpener open) { m_openUserMenu = std::move(open); }
  // Fills the result list; answers how many rows it holds.
  int Search(const QString& text);
  int SelectedResultID() const { return m_selectedResultId; }

  void FormShow() override;
  void lvUsersSelectItem(QTreeWidgetItem* item);
  void lvUsersDblClick();
  void lvUsersKeyPress(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Session& m_session;
  const StateImages& m_images;
  TfrmStatus& m_status;
  UserMenuOpener m_openUserMenu;
  QTreeWidget* m_list = nullptr;
  int m_selectedResultId = 0;
};
