/*
 * Creates and drops throwaway PostgreSQL databases on the test server, whose socket folder comes
 * from the PELLORA_TEST_PG_DIR environment variable. Each PgTestDatabase drops any leftover
 * database of its name and creates a fresh one from template0 through the maintenance database. It
 * then optionally builds the program's schema on a connection of its own. The destructor drops the
 * database with FORCE and records a test failure rather than letting an exception leave it.
 */
#include "PgTestServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "core/data/DatabaseSchema.h"
#include "core/sql/SqlDatabase.h"

QString PgTestServerDir() {
  return qEnvironmentVariable("PELLORA_TEST_PG_DIR");
}

QString PgTestDatabase::uriOf(const QString& database, const QString& extra) {
  return QStringLiteral("postgresql:///") + database + QStringLiteral("?host=") +
         PgTestServerDir() + QStringLiteral("&user=postgres") + extra;
}

QString PgTestDatabase::uriAs(const QString& login) const {
  return QStringLiteral("postgresql:///") + m_name + QStringLiteral("?host=") + PgTestServerDir() +
         QStringLiteral("&user=") + login;
}

void PgTestDatabase::admin(const QString& sql) {
  SqlDatabase db;
  db.setLocation(uriOf(QStringLiteral("postgres")));
  db.engine().query(sql);
}

PgTestDatabase::PgTestDatabase(bool withSchema) {
  static std::atomic<int> counter{0};
  // Process id plus a counter shared by every instance, e.g. t_4711_3 for the third database made
  // in process 4711, keeps parallel test processes and successive tests apart.
  m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(++counter);
  m_uri = uriOf(m_name);
  admin(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name);
  admin(QStringLiteral("CREATE DATABASE ") + m_name + QStringLiteral(" TEMPLATE template0"));
  if (withSchema) {
    SqlDatabase db;
    db.setLocation(m_uri);
    CreateServerSchema(db);
  }
}

PgTestDatabase::~PgTestDatabase() {
  try {
    admin(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name + QStringLiteral(" WITH (FORCE)"));
  } catch (const std::exception& e) {
    ADD_FAILURE() << "could not drop " << m_name.toStdString() << ": " << e.what();
  }
}
