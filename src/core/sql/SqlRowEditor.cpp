#include "core/sql/SqlRowEditor.h"

#include <QHash>

#include "core/platform/AppError.h"
#include "core/sql/ColumnValue.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

// A text for a typed column is converted as the column would take it, or refused; an empty
// one clears the field.
QVariant checkedValue(const QString& table, const QString& column, const QString& type,
                      const QVariant& v) {
  if (v.typeId() != QMetaType::QString) return v;
  return ColumnValue::fromText(Dialect::columnKind(type), v.toString(), column, table)
      .value_or(QVariant());
}
}  // namespace

SqlRowEditor::SqlRowEditor(SqlDatabase& db, QString table) : db_(&db), table_(std::move(table)) {}

void SqlRowEditor::edit(const QString& keyColumn, qint64 key) {
  keyColumn_ = keyColumn;
  key_ = key;
  inserting_ = false;
  active_ = true;
  values_.clear();
}

void SqlRowEditor::append() {
  inserting_ = true;
  active_ = true;
  values_.clear();
}

void SqlRowEditor::setValue(const QString& column, const QVariant& value) {
  for (auto& p : values_)
    if (p.first.compare(column, Qt::CaseInsensitive) == 0) {
      p.second = value;
      return;
    }
  values_.append({column, value});
}

qint64 SqlRowEditor::post() {
  if (!active_) throw AppError(QStringLiteral("Dataset not in edit or insert mode"), kEngineError);
  const SqlAccess::WaitScope wait(*db_);
  sqlite3* db = SqlAccess::handle(*db_);
  const auto cols = Dialect::columnsOf(*db_, table_);
  for (auto& [col, v] : values_) {
    if (!cols.contains(col.toUpper()))
      throw AppError(QStringLiteral("Field '") + col + QStringLiteral("' not found in table '") +
                         table_ + QStringLiteral("'"),
                     kEngineError);
    v = checkedValue(table_, col, cols.value(col.toUpper()), v);
  }
  QString sql;
  if (inserting_) {
    QStringList names, marks;
    for (const auto& p : values_) {
      names << quoteIdentifier(p.first);
      marks << QStringLiteral("?");
    }
    sql = values_.isEmpty()
              ? QStringLiteral("INSERT INTO ") + quoteIdentifier(table_) +
                    QStringLiteral(" DEFAULT VALUES;")
              : QStringLiteral("INSERT INTO ") + quoteIdentifier(table_) + QStringLiteral(" (") +
                    names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                    marks.join(QLatin1Char(',')) + QStringLiteral(");");
  } else {
    if (values_.isEmpty()) {
      active_ = false;
      return key_;
    }
    QStringList sets;
    for (const auto& p : values_) sets << quoteIdentifier(p.first) + QStringLiteral(" = ?");
    sql = QStringLiteral("UPDATE ") + quoteIdentifier(table_) + QStringLiteral(" SET ") +
          sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") + quoteIdentifier(keyColumn_) +
          QStringLiteral(" = ?;");
  }
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) throwSqlite(db);
  int i = 1;
  for (const auto& p : values_) bindValue(st, i++, p.second);
  if (!inserting_) sqlite3_bind_int64(st, i, key_);
  const bool own = sqlite3_get_autocommit(db) != 0;
  if (own && sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    throwSqlite(db);
  }
  const int rc = sqlite3_step(st);
  const QString msg = engineMessage(db);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    if (own) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw AppError(msg, kEngineError);
  }
  const qint64 rowid = inserting_ ? Dialect::lastInsertId(*db_) : key_;
  if (own && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    throwSqlite(db);
  }
  active_ = false;
  values_.clear();
  return rowid;
}
