#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

struct sqlite3;

// What a connection to the shared file refuses, whatever the file holds. Anyone can write
// that file, so it must not run code of its own in every client (the program's schema has
// no triggers and no views), nor make a client read values or run statements without end.
// One per connection, on the connection's thread; it must outlive the connection's handle.
class ConnectionLimits {
  Q_DECLARE_TR_FUNCTIONS(ConnectionLimits)

 public:
  // The longest value (text, blob, row) read or written: far above any note, message or
  // logged failure a person produces, far below what would exhaust a client's memory.
  static constexpr int kMaxValueBytes = 1 << 20;
  // A value read may be longer (a tool other than the program wrote it): it is read, and the
  // reader shows it cut, rather than failing the whole list it stands in. Still bounded.
  static constexpr int kMaxReadValueBytes = 64 << 20;
  // A statement embeds its texts quoted, each quote doubled.
  static constexpr int kMaxSqlBytes = 4 * kMaxValueBytes;
  // Engine steps one statement may take: a listing of 10,000 members takes about 300,000.
  static constexpr quint64 kMaxStatementSteps = 100'000'000;
  static constexpr int kStepsPerCheck = 10'000;

  // Configures a connection just opened; throws AppError when the engine refuses.
  void apply(sqlite3* db);
  // A write transaction takes values up to kMaxValueBytes only; outside one, reads take up
  // to kMaxReadValueBytes.
  static void setWriting(sqlite3* db, bool writing);

  // The engine's message for the connection's last failure, with what the limits mean
  // when one of them was the cause.
  static QString explain(sqlite3* db, const QString& engineMessage);

 private:
  static int onProgress(void* self);
  static int onStatement(unsigned type, void* self, void* statement, void* sql);
  quint64 m_steps = 0;  // of the statement running now, in kStepsPerCheck
};
