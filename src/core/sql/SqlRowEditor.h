#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class SqlDatabase;

// Edits one row of a table, or inserts one, and posts it with bound parameters. Values
// are checked against the table's columns first, so a column that does not exist or a
// text that an integer, boolean or date-time column cannot take fails with a clear message
// and writes nothing. A text for such a column is stored as the value it names.
class SqlRowEditor {
  Q_DECLARE_TR_FUNCTIONS(SqlRowEditor)

 public:
  SqlRowEditor(SqlDatabase& db, QString table);

  void edit(const QString& keyColumn, qint64 key);  // change an existing row
  void append();                                    // start a new row
  void setValue(const QString& column, const QVariant& value);
  qint64 post();  // returns the rowid of the posted row

 private:
  SqlDatabase* db_;
  QString table_;
  QString keyColumn_;
  qint64 key_ = 0;
  bool inserting_ = false;
  bool active_ = false;
  QList<QPair<QString, QVariant>> values_;
};
