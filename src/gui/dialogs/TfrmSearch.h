#pragma once

#include <vector>

#include "gui/seams/ModalDialog.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class Session;
class TfrmStatus;
struct StateImages;

// The staff whose first or last name holds a text, in rows that look like the board's. A
// row chosen here is also the one the user menu acts on.
class TfrmSearch : public ModalDialog {
  Q_OBJECT
 public:
  TfrmSearch(Session& session, const StateImages& images, TfrmStatus& status,
             QWidget* parent = nullptr);
  // The user menu of the board serves the result rows too.
  void setUserMenu(QMenu* menu) { m_userMenu = menu; }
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
  QMenu* m_userMenu = nullptr;
  QTreeWidget* m_list = nullptr;
  int m_selectedResultId = 0;
};
