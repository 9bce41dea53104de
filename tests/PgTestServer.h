#pragma once

#include <QString>

// The throwaway PostgreSQL server that the test command starts (its folder comes in
// PELLORA_TEST_PG_DIR). Empty when the tests run without one.
QString PgTestServerDir();

// A fresh database on the test server, dropped again at the end; with the program's
// tables made by the program's own creation, or empty.
class PgTestDatabase {
 public:
  explicit PgTestDatabase(bool withSchema = true);
  ~PgTestDatabase();
  PgTestDatabase(const PgTestDatabase&) = delete;
  PgTestDatabase& operator=(const PgTestDatabase&) = delete;
  const QString& uri() const { return m_uri; }
  const QString& name() const { return m_name; }
  // The URI of another database on the same server.
  static QString uriOf(const QString& database, const QString& extra = QString());
  // This database as one of the server's staff logins (tester, anna, boss, newbie) sees it.
  QString uriAs(const QString& login) const;
  // Runs a statement on the server's maintenance database, outside any transaction.
  static void admin(const QString& sql);

 private:
  QString m_name;
  QString m_uri;
};

// Skips a test that needs the server when the tests run without one (a filtered run by
// hand); the test command always starts it, and a server it started but cannot reach fails.
#define REQUIRE_PG_SERVER()                                                               \
  do {                                                                                    \
    if (PgTestServerDir().isEmpty()) GTEST_SKIP() << "no test server: run through ctest"; \
  } while (0)
