#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/sql/engine/SqlEngine.h"

class SqlDatabase;
class SqlQuery;

// Closes a query when the scope ends, whichever way it ends.
class CloseOnExit {
 public:
  explicit CloseOnExit(SqlQuery& q) : q_(q) {}
  ~CloseOnExit();
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  SqlQuery& q_;
};

// One value of a result row. NULL reads as 0, false, empty text and the zero date.
class SqlField {
  Q_DECLARE_TR_FUNCTIONS(SqlField)

 public:
  explicit SqlField(QVariant v = {}) : v_(std::move(v)) {}
  bool isNull() const { return v_.isNull(); }
  qint64 asInt64() const;
  int asInteger() const { return static_cast<int>(asInt64()); }
  QString asString() const;
  bool asBoolean() const;
  QDateTime asDateTime() const;
  const QVariant& value() const { return v_; }

 private:
  QVariant v_;
};

// A statement text held as lines (each followed by CR LF, as the program quotes it in
// its failures), either opened for rows or executed without a result. Opening reads the
// whole result, so the record count is known at once; results here are small.
class SqlQuery {
  Q_DECLARE_TR_FUNCTIONS(SqlQuery)

 public:
  explicit SqlQuery(SqlDatabase& db) : db_(&db) {}

  void close();
  void clear();
  void add(const QString& line);
  void setText(const QString& sql);  // clear + add
  QString text() const;              // every line followed by CR LF

  void open();  // reads every row of the first statement
  // Steps through the rows of the first statement without keeping them (the query stays
  // closed): the column names first, then each row.
  void each(const SqlColumnsTaker& columns, const SqlRowTaker& row);
  // A column's position among `columns` (case-insensitive); throws for an unknown name.
  static int columnIndex(const QStringList& columns, const QString& name);
  void execSql();  // every statement of the text, in one transaction
  bool isOpen() const { return open_; }

  int recordCount() const { return static_cast<int>(rows_.size()); }
  bool eof() const { return pos_ >= rows_.size(); }
  void next() { ++pos_; }
  SqlField field(const QString& name) const;  // case-insensitive; throws for an unknown name
  SqlField field(int index) const;
  // A column's position, looked up once for every row (case-insensitive); throws for an
  // unknown name as field() does.
  int fieldIndex(const QString& name) const;

 private:
  SqlDatabase* db_;
  QStringList lines_;
  QStringList columns_;
  QVector<QVector<QVariant>> rows_;
  qsizetype pos_ = 0;
  bool open_ = false;
};
