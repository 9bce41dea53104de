#include "core/sql/SqlRowEditor.h"

#include <QHash>

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

void checkValue(const QString& table, const QString& column, const QString& type,
                const QVariant& v) {
  if (v.isNull() || !type.contains(QStringLiteral("INT"))) return;
  if (v.typeId() == QMetaType::QString) {
    bool ok = false;
    v.toString().trimmed().toLongLong(&ok);
    if (!ok)
      throw AppError(QStringLiteral("'") + v.toString() +
                         QStringLiteral("' is not a valid integer value for field '") + column +
                         QStringLiteral("' of table '") + table + QStringLiteral("'"),
                     kEngineError);
  }
}

void bind(sqlite3_stmt* st, int i, const QVariant& v) {
  if (v.isNull()) {
    sqlite3_bind_null(st, i);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool:
      sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      sqlite3_bind_int64(st, i, v.toLongLong());
      break;
    case QMetaType::Double:
      sqlite3_bind_double(st, i, v.toDouble());
      break;
    case QMetaType::QDateTime: {
      const QByteArray t = DateTimeText::toSql(v.toDateTime()).toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
  }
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
  for (const auto& [col, v] : values_) {
    if (!cols.contains(col.toUpper()))
      throw AppError(QStringLiteral("Field '") + col + QStringLiteral("' not found in table '") +
                         table_ + QStringLiteral("'"),
                     kEngineError);
    checkValue(table_, col, cols.value(col.toUpper()), v);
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
  for (const auto& p : values_) bind(st, i++, p.second);
  if (!inserting_) sqlite3_bind_int64(st, i, key_);
  const bool own = sqlite3_get_autocommit(db) != 0;
  if (own) {
    try {
      SqlAccess::beginWrite(*db_, "BEGIN IMMEDIATE;");
    } catch (...) {
      sqlite3_finalize(st);
      throw;
    }
  }
  const int rc = sqlite3_step(st);
  const QString msg = engineMessage(db);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    if (own) SqlAccess::endWrite(*db_, "ROLLBACK;");
    throw AppError(msg, kEngineError);
  }
  const qint64 rowid = inserting_ ? Dialect::lastInsertId(*db_) : key_;
  if (own && SqlAccess::endWrite(*db_, "COMMIT;") != SQLITE_OK) {
    const QString failure = engineMessage(db);
    SqlAccess::endWrite(*db_, "ROLLBACK;");
    throw AppError(failure, kEngineError);
  }
  active_ = false;
  values_.clear();
  return rowid;
}
