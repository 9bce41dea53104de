#include "core/sql/SqlDatabase.h"

#include <QFileInfo>

#include "core/platform/AppError.h"
#include "core/sql/postgres/PgEngine.h"
#include "core/sql/sqlite/SqliteEngine.h"

SqlDatabase::~SqlDatabase() {
  close();
}

namespace {
bool isServerLocation(const QString& location) {
  const QString l = location.trimmed();
  return l.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
         l.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}
}  // namespace

bool SqlDatabase::locationExists(const QString& location) {
  return isServerLocation(location) || QFileInfo::exists(location);
}

void SqlDatabase::setLocation(const QString& location) {
  if (location != m_location) {
    const std::lock_guard lock(m_engineMutex);
    m_engine.reset();
  }
  m_location = location;
}

void SqlDatabase::cancelWaits() {
  m_cancelled = true;
  const std::lock_guard lock(m_engineMutex);
  if (m_engine) m_engine->interrupt();
}

void SqlDatabase::close() {
  if (m_engine) m_engine->close();
}

SqlEngine& SqlDatabase::engine() {
  if (!m_engine) {
    if (m_location.isEmpty())
      throw AppError(tr("No database file name is set."), QStringLiteral("EDatabaseError"));
    // The engine is built before the lock is taken, so the mutex covers only the pointer swap; an
    // empty location throws before anything is built.
    std::unique_ptr<SqlEngine> made;
    // The one place that chooses an engine for a location.
    if (isServerLocation(m_location))
      made = std::make_unique<PgEngine>(m_location.trimmed(), m_options, m_hooks, m_cancelled);
    else
      made = std::make_unique<SqliteEngine>(m_location, m_options, m_hooks, m_cancelled);
    const std::lock_guard lock(m_engineMutex);
    m_engine = std::move(made);
  }
  return *m_engine;
}

void SqlDatabase::execScript(const QString& sql) {
  engine().execScript(sql);
}

bool SqlDatabase::inTransaction() {
  return m_engine && m_engine->inTransaction();
}

bool SqlDatabase::stillNamesOpenFile() const {
  return !m_engine || m_engine->stillNamesOpenFile();
}

std::optional<FileIdentity> SqlDatabase::openFile() const {
  return m_engine ? m_engine->openFile() : std::nullopt;
}

QString SqlDatabase::waitNotice() const {
  if (m_engine) return m_engine->waitNotice();
  return tr("Waiting for the database...");
}

QString SqlDatabase::describe() const {
  if (m_engine) return m_engine->describe();
  return m_location;
}
