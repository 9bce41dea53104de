/*
 * Reads result values with NULL and text conversions, and runs a query's text through the
 * database's engine. SqlQuery keeps its statement as lines, joined with CR LF when run. open
 * copies every row and column name into memory and starts the cursor at the first row, while each
 * and execSql run without keeping rows. field looks a column up case-insensitively and reads the
 * current row; it throws when the query is closed or past its last row.
 */
#include "core/sql/SqlQuery.h"

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlDatabase.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");
}  // namespace

qint64 SqlField::asInt64() const {
  if (v_.isNull()) return 0;
  if (v_.typeId() == QMetaType::QString) {
    bool ok = false;
    const QString s = v_.toString().trimmed();
    // Text is parsed as an integer first, then as a floating number truncated toward zero, so " 42
    // " gives 42 and "3.9" gives 3; any other text throws.
    const qint64 n = s.toLongLong(&ok);
    if (ok) return n;
    const double d = s.toDouble(&ok);
    if (ok) return static_cast<qint64>(d);
    throw AppError(tr("'%1' is not a valid integer value").arg(s), kEngineError);
  }
  return v_.toLongLong();
}

QString SqlField::asString() const {
  if (v_.isNull()) return QString();
  return v_.toString();
}

bool SqlField::asBoolean() const {
  if (v_.isNull()) return false;
  if (v_.typeId() == QMetaType::QString) {
    const QString s = v_.toString().trimmed();
    if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    // The words true and false in any case decide directly, and empty text is false; other text is
    // true only when it parses as a nonzero number, so "2" is true and "abc" is false.
    if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || s.isEmpty()) return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0;
  }
  return v_.toDouble() != 0;
}

QDateTime SqlField::asDateTime() const {
  if (v_.isNull()) return DateTimeText::zero();
  return DateTimeText::fromSql(v_.toString());
}

CloseOnExit::~CloseOnExit() {
  q_.close();
}

void SqlQuery::close() {
  open_ = false;
  rows_.clear();
  columns_.clear();
  pos_ = 0;
}

void SqlQuery::clear() {
  lines_.clear();
}

void SqlQuery::add(const QString& line) {
  lines_ << line;
}

void SqlQuery::setText(const QString& sql) {
  lines_.clear();
  lines_ << sql;
}

QString SqlQuery::text() const {
  QString out;
  // text() ends every line, the last included, with CR LF, while the text that runs only separates
  // the lines; the two differ by that trailing CR LF.
  for (const QString& l : lines_) out += l + QStringLiteral("\r\n");
  return out;
}

void SqlQuery::open() {
  close();
  SqlResult r = db_->engine().query(lines_.join(QStringLiteral("\r\n")));
  columns_ = std::move(r.columns);
  rows_ = std::move(r.rows);
  open_ = true;
}

void SqlQuery::execSql() {
  close();
  db_->execScript(lines_.join(QStringLiteral("\r\n")));
}

void SqlQuery::each(const SqlColumnsTaker& columns, const SqlRowTaker& row) {
  close();
  db_->engine().each(lines_.join(QStringLiteral("\r\n")), columns, row);
}

int SqlQuery::columnIndex(const QStringList& columns, const QString& name) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  throw AppError(tr("Field '%1' not found").arg(name), kEngineError);
}

int SqlQuery::fieldIndex(const QString& name) const {
  return columnIndex(columns_, name);
}

SqlField SqlQuery::field(const QString& name) const {
  return field(fieldIndex(name));
}

SqlField SqlQuery::field(int index) const {
  if (!open_ || eof())
    throw AppError(tr("Cannot read a field: the dataset has no current record"), kEngineError);
  if (index < 0 || index >= columns_.size())
    throw AppError(tr("Field index out of range"), kEngineError);
  return SqlField(rows_[pos_][index]);
}
