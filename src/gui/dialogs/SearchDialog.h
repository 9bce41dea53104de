#pragma once

#include <QPoint>
#include <QTimer>
#include <functional>
#include <vector>

#include "gui/seams/ModalDialog.h"

class BoardModel;
class QLineEdit;
class QModelIndex;
class Session;
class StaffListView;
class StatusDialog;
struct StateImages;

// The staff whose first or last name holds a text, in the board's own lines (the Back
// column and the overdue mark too). The
// user menu opened on a row acts on that row; choosing a row here changes nothing on the
// board.
class SearchDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmSearch")
 public:
  SearchDialog(Session& session, const StateImages& images, StatusDialog& status,
               QWidget* parent = nullptr);
  // The user menu of the board serves the result rows too, opened for a row's user.
  using UserMenuOpener = std::function<void(int userId, const QPoint& at)>;
  void setUserMenu(UserMenuOpener open) { m_openUserMenu = std::move(open); }
  // Fills the result list; answers how many rows it holds.
  int Search(const QString& text);
  int SelectedResultID() const { return m_selectedResultId; }
  // Typing in the window's search box searches again after a short pause; no result is
  // an empty list, not a message.
  const QTimer& typingPause() const { return m_typingPause; }
  void searchAsTyped();

  void FormShow() override;
  void lvUsersSelectItem(const QModelIndex& line);
  void lvUsersDblClick();
  void lvUsersKeyPress(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int showResults(const QString& text);
  Session& m_session;
  const StateImages& m_images;
  StatusDialog& m_status;
  UserMenuOpener m_openUserMenu;
  BoardModel* m_model = nullptr;
  StaffListView* m_list = nullptr;
  QLineEdit* m_text = nullptr;
  QTimer m_typingPause;
  int m_selectedResultId = 0;
};
