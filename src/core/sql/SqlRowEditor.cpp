/*
 * Collects column values for one row, then posts them as one INSERT or UPDATE with bound
 * parameters inside a write transaction. edit or append must be called first. setValue replaces
 * the value of a column already set, matching case-insensitively, and otherwise appends, so values
 * keep the order they were first set in. post checks every name against the table's columns and
 * converts text values for each column's kind before any SQL runs.
 */
#include "core/sql/SqlRowEditor.h"

#include <QHash>

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/ColumnValue.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlTransaction.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

// A text for a typed column is converted as the column would take it, or refused; an empty
// one clears the field.
QVariant checkedValue(const QString& table, const QString& column, const QString& type,
                      const QVariant& v) {
  // Only string values are converted; values of any other type pass through as given. When
  // fromText gives no value, the column is bound as NULL.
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
  if (!active_) throw AppError(tr("Dataset not in edit or insert mode"), kEngineError);
  const auto cols = Dialect::columnsOf(*db_, table_);
  for (auto& [col, v] : values_) {
    // Names are matched upper-cased against columnsOf, which throws for a missing table, so a bad
    // name fails here, before the transaction begins.
    if (!cols.contains(col.toUpper()))
      throw AppError(tr("Field '%1' not found in table '%2'").arg(col, table_), kEngineError);
    v = checkedValue(table_, col, cols.value(col.toUpper()), v);
  }
  QString sql;
  if (inserting_) {
    QStringList names, marks;
    for (const auto& p : values_) {
      names << Dialect::identifier(*db_, p.first);
      marks << QStringLiteral("?");
    }
    sql = values_.isEmpty() ? QStringLiteral("INSERT INTO ") + Dialect::identifier(*db_, table_) +
                                  QStringLiteral(" DEFAULT VALUES;")
                            : QStringLiteral("INSERT INTO ") + Dialect::identifier(*db_, table_) +
                                  QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                                  QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                                  QStringLiteral(");");
  } else {
    // An edit with no values writes nothing but still ends the edit and returns the key.
    if (values_.isEmpty()) {
      active_ = false;
      return key_;
    }
    QStringList sets;
    for (const auto& p : values_)
      sets << Dialect::identifier(*db_, p.first) + QStringLiteral(" = ?");
    sql = QStringLiteral("UPDATE ") + Dialect::identifier(*db_, table_) + QStringLiteral(" SET ") +
          sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") +
          Dialect::identifier(*db_, keyColumn_) + QStringLiteral(" = ?;");
  }
  QVector<QVariant> bound;
  for (const auto& p : values_) bound << p.second;
  // The key binds last, to fill the WHERE placeholder that follows the SET placeholders.
  if (!inserting_) bound << key_;
  SqlTransaction tx(*db_);
  db_->engine().prepare(sql)->run(bound);
  // The insert id is read before commit, inside the same transaction on this connection.
  const qint64 rowid = inserting_ ? Dialect::lastInsertId(*db_) : key_;
  tx.commit();
  active_ = false;
  values_.clear();
  return rowid;
}
