#pragma once

#include "gui/seams/ModalDialog.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class Session;
class MessageDialog;

// The message manager: the messages a user received ("Inbox") and sent ("Sent Items"),
// newest first, read through the message window and deleted for sender and recipient
// alike.
class MessageManager : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmMessages")
 public:
  MessageManager(Session& session, MessageDialog& messageWindow, QWidget* parent = nullptr);
  void prepare(int mailboxUserId) { m_mailboxUserId = mailboxUserId; }

  void FormShow() override;
  void LoadMessages();
  void ReadSelectedMessage();
  void DeleteSelectedMessage();
  void WriteNewMessage();
  void inListDblClick(QTreeWidget* list);
  void inListKeyUp(int key);
  void inListSelectItem(QTreeWidgetItem* item);
  QTreeWidgetItem* selectedMessageItem() const { return m_selectedMessageItem; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeWidget* makeList(const QString& name, const QString& partyColumn);
  // Read and Delete act on the row the user selected last, in either list, and on no other.
  void listSelectionChanged(QTreeWidget* list);
  void openMessage(int messageId);

  Session& m_session;
  MessageDialog& m_messageWindow;
  int m_mailboxUserId = 0;
  QTreeWidgetItem* m_selectedMessageItem = nullptr;
  QTreeWidget* m_inList = nullptr;
  QTreeWidget* m_sentList = nullptr;
  QMenu* m_popup = nullptr;
};
