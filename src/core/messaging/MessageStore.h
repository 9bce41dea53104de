#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class SqlDatabase;

// One stored message.
struct Message {
  int id = 0;
  int fromUserId = 0;
  int toUserId = 0;
  QDateTime timeSent;
  std::optional<QDateTime> timeRead;  // none while unread
  QString subject;
  QString body;
};

// An entry of the To box: "LName, FName (AccountName)".
struct Recipient {
  int userId = 0;
  QString entry;
  QString name;  // "LName, FName"
};

// What a board's refresh learns of the local user's messages: whether their flag says new
// ones came, and which are unread, oldest first.
struct Inbox {
  bool newMessages = false;
  std::vector<int> unread;
};

// The messages between staff and the flag that tells a user that some have arrived.
class MessageStore {
 public:
  explicit MessageStore(SqlDatabase& db) : m_db(db) {}

  std::vector<Recipient> recipients();
  // "LName, FName", empty when there is no such user.
  QString LookupUserName(int userId);
  std::optional<Message> message(int messageId);
  // Every message from or to the user, newest first (the body is not read).
  std::vector<Message> mailbox(int userId);

  // Stores the message and raises the recipient's flag together. False, and nothing
  // written, when the recipient no longer exists.
  bool send(int fromUserId, int toUserId, const QDateTime& sent, const QString& subject,
            const QString& body);
  // Stamps the message read by the user; the user's flag is lowered in the same
  // transaction when no other unread message of theirs remains. Answers the stamp.
  QDateTime MarkMessageRead(int messageId, int userId, const QDateTime& now);
  void remove(int messageId);

  bool NewMessages(int userId);
  // The user's flag and unread messages, read together.
  Inbox inbox(int userId);
  void SetMessagesChecked(int userId);
  // The user's unread messages, oldest first.
  std::vector<int> unread(int userId);

 private:
  SqlDatabase& m_db;
};
