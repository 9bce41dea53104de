#include "core/data/CsvImport.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

#include "core/platform/AppError.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlBulkInsert.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

namespace {
QString trimmedControl(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
}  // namespace

QStringList CsvLines(const QByteArray& bytes) {
  const QString text = decode(bytes);
  QStringList lines;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
      ++end;
    lines << text.mid(start, end - start);
    if (end >= text.size()) break;
    start = end + ((text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                    text[end + 1] == QLatin1Char('\n'))
                       ? 2
                       : 1);
  }
  return lines;
}

QString CsvImport::knownTable(const QString& typed) {
  for (const QString& name : Dialect::tableNames(m_db))
    if (name.compare(typed.trimmed(), Qt::CaseInsensitive) == 0) return name;
  return QString();
}

qint64 CsvImport::rowCount(const QString& table) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT COUNT(*) FROM ") + Dialect::identifier(m_db, table) +
            QStringLiteral(";"));
  q.open();
  return q.field(0).asInt64();
}

bool CsvImport::run(const QString& path, const QString& typedTable, bool clearTable) {
  const auto& log = m_hooks.log;
  log(QStringLiteral("Import file : ") + path);
  log(QStringLiteral("Table name : ") + typedTable);
  log(QString());
  qint64 stored = 0;
  const auto fail = [&](const QString& message) {
    log(QStringLiteral("FAIL : ") + message);
    log(stored == 0 ? QStringLiteral("No row was stored.")
                    : QStringLiteral("Rows 0 to %1 were stored.").arg(stored - 1));
    return false;
  };
  try {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
      return fail(
          QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") +
          (QFileInfo(path).isDir() ? QStringLiteral("It is a folder.") : file.errorString()));
    const QStringList lines = CsvLines(file.readAll());
    // A name typed by a person is checked against the schema and quoted, never run as SQL.
    const QString table = knownTable(typedTable);
    if (table.isEmpty())
      return fail(QStringLiteral("There is no table named \"") + typedTable +
                  QStringLiteral("\"."));
    const auto columns = Dialect::columnList(m_db, table);
    if (clearTable) {
      SqlTransaction tx(m_db);
      m_db.execScript(QStringLiteral("DELETE FROM ") + Dialect::identifier(m_db, table) +
                      QStringLiteral(";"));
      tx.commit();
      log(QStringLiteral("Table Empty"));
      log(QString());
    }
    log(QString::number(lines.size()) + QStringLiteral(" : lines to parse"));

    std::vector<bool> integerColumn;
    for (const auto& c : columns) integerColumn.push_back(c.second.contains(QStringLiteral("INT")));
    QStringList columnNames;
    for (const auto& c : columns) columnNames << c.first;
    SqlBulkInsert rows(m_db, table, columnNames);
    std::optional<SqlTransaction> batch;
    for (qsizetype r = 0; r < lines.size(); ++r) {
      if (m_hooks.cancelled && m_hooks.cancelled()) {
        if (batch) batch->commit();
        log(QStringLiteral("Cancelled."));
        log(stored == 0 ? QStringLiteral("No row was stored.")
                        : QStringLiteral("Rows 0 to %1 were stored.").arg(stored - 1));
        return false;
      }
      if (!batch) batch.emplace(m_db);
      QList<int> positions;
      QStringList values;
      QString rest = lines[r];
      const QString record =
          QStringLiteral("Record : ") + QString::number(r) + QStringLiteral("   Field : ");
      for (int f = 0;; ++f) {
        log(rest);
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QString value = trimmedControl(comma >= 0 ? rest.left(comma) : rest);
        log(record + QString::number(f) + QStringLiteral("  FieldData = ") + value);
        if (f >= columns.size() || f >= 64) {
          log(QStringLiteral("Field Update FAIL : Field index out of range"));
        } else if (integerColumn[f] && !value.isEmpty() && [&] {
                     bool ok = false;
                     value.toLongLong(&ok);
                     return !ok;
                   }()) {
          log(QStringLiteral("Field Update FAIL : '") + value +
              QStringLiteral("' is not a valid integer value for field '") + columns[f].first +
              QStringLiteral("' of table '") + table + QStringLiteral("'"));
        } else {
          positions << f;
          values << value;
        }
        if (comma < 0) break;
        rest = rest.mid(comma + 1);
      }
      if (!positions.isEmpty()) {
        try {
          rows.insert(positions, values);
        } catch (const AppError& e) {
          batch->commit();  // the rows before it stay stored
          return fail(e.message());
        }
        ++stored;
      }
      if ((r + 1) % m_batch == 0) {
        batch->commit();
        batch.reset();
      }
    }
    if (batch) batch->commit();
    log(QString::number(lines.size()) + QStringLiteral(" : rows posted to database.  Success"));
    return true;
  } catch (const AppError& e) {
    return fail(e.message());
  }
}
