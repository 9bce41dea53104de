#pragma once

#include <QDateTime>

#include "gui/seams/ModalDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Session;

enum class TMessageMode { mmNew = 0, mmNewToReceiver = 1, mmRead = 2 };

// The one window in which a message is written to a colleague or any stored message is
// read; opening an unread message addressed to oneself stamps it read.
class MessageDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmMessagefrm")
 public:
  explicit MessageDialog(Session& session, QWidget* parent = nullptr);
  // The next showing: a new message, one to `id` (a user), or the message `id` to read.
  void prepare(TMessageMode mode, int id = 0);
  TMessageMode mode() const { return m_mode; }

  void FormShow() override;
  // False while the window stays open: no such recipient, a refused text, a failure.
  bool btnSendClick();
  // A message being read turns into the answer to its sender, quoting it.
  void btnReplyClick();
  bool FindRecipient();
  QString LookupUserName(int userId);
  QDateTime MarkMessageRead(int messageId, int userId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showForWriting();
  void showForReading();

  Session& m_session;
  TMessageMode m_mode = TMessageMode::mmNew;
  int m_receiverId = 0;
  int m_readMessageId = 0;
  int m_fromUserId = 0;  // the tags of the From and To boxes
  int m_toUserId = 0;

  QLabel* m_from = nullptr;
  QComboBox* m_to = nullptr;
  QLineEdit* m_subject = nullptr;
  QPlainTextEdit* m_body = nullptr;
  QLabel* m_sent = nullptr;
  QLabel* m_read = nullptr;
  QPushButton* m_send = nullptr;
  QPushButton* m_reply = nullptr;
  QPushButton* m_close = nullptr;
};
