/*
 * Stores and reads users' messages in the Messages table and keeps each user's NewMessages flag in
 * Users in step with them. Reads build Message or Recipient values from one query. send and
 * MarkMessageRead change a message and the flag in one script, so the two agree. remove goes
 * through a server-side function, and inbox pairs the flag with the list of unread ids.
 */
#include "core/messaging/MessageStore.h"

#include <algorithm>

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"
#include "core/staff/NameOrder.h"

namespace {
QString id(int value) {
  return QString::number(value);
}

// withBody is false for mailbox listings, whose query does not select the Message column; timeRead
// stays unset when the column is NULL.
Message readMessage(const SqlQuery& q, bool withBody) {
  Message m;
  m.id = q.field(QStringLiteral("MessageID")).asInteger();
  m.fromUserId = q.field(QStringLiteral("FromUserID")).asInteger();
  m.toUserId = q.field(QStringLiteral("ToUserID")).asInteger();
  m.timeSent = q.field(QStringLiteral("TimeSent")).asDateTime();
  if (!q.field(QStringLiteral("TimeRead")).isNull())
    m.timeRead = q.field(QStringLiteral("TimeRead")).asDateTime();
  m.subject = q.field(QStringLiteral("Subject")).asString();
  if (withBody) m.body = q.field(QStringLiteral("Message")).asString();
  return m;
}
}  // namespace

std::vector<Recipient> MessageStore::recipients() {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("Select UserID,AccountName,LName,FName FROM Users;"));
  q.open();
  struct Named {
    QString last, first;
    Recipient recipient;
  };
  std::vector<Named> named;
  for (; !q.eof(); q.next()) {
    const QString last = q.field(QStringLiteral("LName")).asString();
    const QString first = q.field(QStringLiteral("FName")).asString();
    // The recipient carries "Last, First (account)" for the list and "Last, First" alone, while
    // the separate last and first names serve the sort below.
    const QString name = last + QStringLiteral(", ") + first;
    named.push_back(
        {last, first,
         Recipient{q.field(QStringLiteral("UserID")).asInteger(),
                   name + QStringLiteral(" (") + q.field(QStringLiteral("AccountName")).asString() +
                       QStringLiteral(")"),
                   name}});
  }
  // In the reader's order, whatever the database's collation.
  const NameOrder order;
  // The user id is passed to NameOrder along with both names for each side.
  std::sort(named.begin(), named.end(), [&order](const Named& a, const Named& b) {
    return order.before(a.last, a.first, a.recipient.userId, b.last, b.first, b.recipient.userId);
  });
  std::vector<Recipient> out;
  out.reserve(named.size());
  for (Named& n : named) out.push_back(std::move(n.recipient));
  return out;
}

QString MessageStore::LookupUserName(int userId) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("Select LName,FName FROM Users WHERE USerID = ") + id(userId) +
            QStringLiteral(";"));
  q.open();
  // An unknown user gives an empty string rather than an error.
  if (q.eof()) return QString();
  return q.field(QStringLiteral("LName")).asString() + QStringLiteral(", ") +
         q.field(QStringLiteral("FName")).asString();
}

std::optional<Message> MessageStore::message(int messageId) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("Select * FROM Messages WHERE MessageID = ") + id(messageId) +
            QStringLiteral(";"));
  q.open();
  // An unknown id gives no value.
  if (q.eof()) return std::nullopt;
  return readMessage(q, true);
}

std::vector<Message> MessageStore::mailbox(int userId) {
  SqlQuery q(m_db);
  // Messages sent and received both appear, newest first, without their bodies, which only
  // message() reads.
  q.setText(
      QStringLiteral(
          "SELECT MessageID, FromUserID, ToUserID, TimeSent, TimeRead, Subject FROM Messages WHERE "
          "(FromUserID = ") +
      id(userId) + QStringLiteral(" OR ToUserID = ") + id(userId) +
      QStringLiteral(") ORDER BY TimeSent Desc;"));
  q.open();
  std::vector<Message> out;
  for (; !q.eof(); q.next()) out.push_back(readMessage(q, false));
  return out;
}

bool MessageStore::send(int fromUserId, int toUserId, const QDateTime& sent, const QString& subject,
                        const QString& body) {
  // The message is never stored without the recipient's flag, nor the flag raised for a
  // message that was not stored.
  SqlTransaction tx(m_db);
  SqlQuery exists(m_db);
  exists.setText(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserID = ") + id(toUserId) +
                 QStringLiteral(";"));
  exists.open();
  // A missing recipient returns false before anything is written.
  if (exists.field(0).asInteger() == 0) return false;
  // The insert and the flag update run as one script inside tx and take effect together at
  // tx.commit().
  m_db.execScript(
      QStringLiteral(
          "INSERT INTO Messages (FromUserID,ToUserID,TimeSent,Subject,Message) VALUES(") +
      id(fromUserId) + QStringLiteral(",") + id(toUserId) + QStringLiteral(",") +
      QStringLiteral("'") + DateTimeText::toSql(sent) + QStringLiteral("',") + QStringLiteral("'") +
      QuoteText(subject) + QStringLiteral("',") + QStringLiteral("'") + QuoteText(body) +
      QStringLiteral("'") + QStringLiteral(");\r\n") +
      QStringLiteral("UPDATE Users SET NewMessages = TRUE WHERE UserID = '") + id(toUserId) +
      QStringLiteral("';"));
  tx.commit();
  return true;
}

QDateTime MessageStore::MarkMessageRead(int messageId, int userId, const QDateTime& now) {
  // Opening one unread message must not hide the others: the flag is lowered only when
  // none is left, in the same transaction as the stamp.
  m_db.execScript(QStringLiteral("UPDATE Messages SET TimeRead = '") + DateTimeText::toSql(now) +
                  QStringLiteral("' WHERE MessageID = ") + id(messageId) + QStringLiteral(";\r\n") +
                  QStringLiteral("UPDATE Users SET NewMessages = FALSE WHERE UserID = ") +
                  id(userId) +
                  QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Messages WHERE ToUserID = ") +
                  id(userId) + QStringLiteral(" AND TimeRead IS NULL);"));
  // The stamp written to TimeRead is the caller's time, returned unchanged.
  return now;
}

void MessageStore::remove(int messageId) {
  // A server deletes only a message of one's own (sent or received).
  m_db.execScript(QStringLiteral("SELECT pellora_delete_message(") + id(messageId) +
                  QStringLiteral(");"));
}

bool MessageStore::NewMessages(int userId) {
  return withContext(QStringLiteral("TfrmMain.NewMessages>"), [&] {
    SqlQuery q(m_db);
    q.setText(QStringLiteral("SELECT NewMessages FROM Users WHERE UserID = ") + id(userId) +
              QStringLiteral(";"));
    q.open();
    bool result = false;
    // The loop keeps the last row's value; no row, as for an unknown user, gives false.
    for (; !q.eof(); q.next()) result = q.field(0).asBoolean();
    return result;
  });
}

Inbox MessageStore::inbox(int userId) {
  // The flag comes from Users and the ids from Messages, each by its own query.
  return {NewMessages(userId), unread(userId)};
}

void MessageStore::SetMessagesChecked(int userId) {
  withContext(QStringLiteral("TfrmMain.SetMessagesChecked>"), [&] {
    // Lowers the flag even while unread messages remain, unlike MarkMessageRead.
    m_db.execScript(QStringLiteral("UPDATE Users SET NewMessages = FALSE WHERE UserID = ") +
                    id(userId) + QStringLiteral(";"));
  });
}

std::vector<int> MessageStore::unread(int userId) {
  SqlQuery q(m_db);
  // Only messages received and never opened count, lowest id first.
  q.setText(QStringLiteral("SELECT MessageID FROM Messages WHERE (ToUserID = ") + id(userId) +
            QStringLiteral(") AND (TimeRead IS NULL) ORDER BY MessageID;"));
  q.open();
  std::vector<int> out;
  for (; !q.eof(); q.next()) out.push_back(q.field(0).asInteger());
  return out;
}
