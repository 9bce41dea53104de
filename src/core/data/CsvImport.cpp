#include "core/data/CsvImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "core/data/CsvLineReader.h"
#include "core/platform/AppError.h"
#include "core/sql/ColumnValue.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlBulkInsert.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

namespace {
// A logged remainder or value is cut here: logging the whole rest of a line before each of
// its values made the log grow with the square of the line's length.
constexpr qsizetype kLoggedTextMax = 1000;
// Ranges of stored line numbers named in the closing line; the last one is always named.
constexpr qsizetype kRangesNamed = 10;

QStringView trimmedControl(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.sliced(b, e - b);
}

QString logged(QStringView s) {
  if (s.size() <= kLoggedTextMax) return s.toString();
  const int more = static_cast<int>(s.size() - kLoggedTextMax);
  return s.first(kLoggedTextMax).toString() +
         QCoreApplication::translate("CsvImport", "... (%n more characters)", nullptr, more);
}

// The line numbers (the log's record numbers) of the rows the import stored, as ranges.
class StoredLines {
 public:
  void add(const std::vector<qint64>& lines) {
    for (qint64 r : lines) {
      if (!m_ranges.empty() && m_ranges.back().second + 1 == r)
        m_ranges.back().second = r;
      else
        m_ranges.push_back({r, r});
    }
  }
  QString text() const {
    if (m_ranges.empty()) return QCoreApplication::translate("CsvImport", "No row was stored.");
    if (m_ranges.size() == 1 && m_ranges[0].first == m_ranges[0].second)
      return QCoreApplication::translate("CsvImport", "Row %1 was stored.")
          .arg(QString::number(m_ranges[0].first));
    QStringList parts;
    for (size_t i = 0; i < m_ranges.size(); ++i) {
      if (i + 1 == kRangesNamed && i + 1 < m_ranges.size()) {
        parts << QStringLiteral("...");
        i = m_ranges.size() - 1;
      }
      const auto& [a, b] = m_ranges[i];
      //: A range of line numbers, as "4 to 9".
      parts << (a == b ? QString::number(a)
                       : QCoreApplication::translate("CsvImport", "%1 to %2")
                             .arg(QString::number(a), QString::number(b)));
    }
    //: %1 lists line numbers and ranges, as "1, 4 to 9, 12".
    return QCoreApplication::translate("CsvImport", "Rows %1 were stored.")
        .arg(parts.join(QStringLiteral(", ")));
  }

 private:
  std::vector<std::pair<qint64, qint64>> m_ranges;
};
}  // namespace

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
  log(tr("Import file : %1").arg(path));
  log(tr("Table name : %1").arg(typedTable));
  log(QString());
  StoredLines stored;
  const auto fail = [&](const QString& message) {
    log(tr("FAIL : %1").arg(message));
    log(stored.text());
    return false;
  };
  try {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
      //: %2 is the reason, as "It is a folder." or the system's own.
      return fail(
          tr("Cannot open file \"%1\". %2")
              .arg(path, QFileInfo(path).isDir() ? tr("It is a folder.") : file.errorString()));
    CsvLineReader lines(file);
    // A name typed by a person is checked against the schema and quoted, never run as SQL.
    const QString table = knownTable(typedTable);
    if (table.isEmpty()) return fail(tr("There is no table named \"%1\".").arg(typedTable));
    const auto columns = Dialect::columnList(m_db, table);
    if (clearTable) {
      SqlTransaction tx(m_db);
      m_db.execScript(QStringLiteral("DELETE FROM ") + Dialect::identifier(m_db, table) +
                      QStringLiteral(";"));
      tx.commit();
      //: The table was emptied before the import.
      log(tr("Table Empty"));
      log(QString());
    }
    log(tr("%n : lines to parse", nullptr, static_cast<int>(lines.lineCount())));

    std::vector<ColumnKind> kinds;
    QStringList columnNames;
    for (const auto& c : columns) {
      kinds.push_back(Dialect::columnKind(c.second));
      columnNames << c.first;
    }
    SqlBulkInsert rows(m_db, table, columnNames);
    std::optional<SqlTransaction> batch;
    std::vector<qint64> inBatch;  // lines stored by the open batch, not yet committed
    const auto commitBatch = [&] {
      if (batch) batch->commit();
      batch.reset();
      stored.add(inBatch);
      inBatch.clear();
    };
    // Asked once: every value of every line logs it.
    //: %1 is the line's number, %2 the value's place in it, %3 the value.
    const QString valueLine = tr("Record : %1   Field : %2  FieldData = %3");
    QString line;
    for (qint64 r = 0; lines.next(line); ++r) {
      if (!batch) batch.emplace(m_db);
      QList<int> positions;
      QVariantList values;
      bool set = false;  // a row with no value set is not stored
      QStringView rest(line);
      const QString record = QString::number(r);
      for (int f = 0;; ++f) {
        if (m_hooks.cancelled && m_hooks.cancelled()) {
          commitBatch();  // the rows before this line stay stored
          log(tr("Cancelled."));
          log(stored.text());
          return false;
        }
        log(logged(rest));
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QStringView value = trimmedControl(comma >= 0 ? rest.first(comma) : rest);
        log(valueLine.arg(record, QString::number(f), logged(value)));
        if (f >= columns.size()) {
          // The rest of such a line is not read: one line tells how much was left.
          const qsizetype skipped = comma >= 0 ? rest.sliced(comma).count(QLatin1Char(',')) : 0;
          if (skipped == 0)
            log(
                tr("Field Update FAIL : Field index out of range. The table has %n columns; the "
                   "value past them is skipped.",
                   nullptr, static_cast<int>(columns.size())));
          else
            //: %1 is the table's number of columns, %n the number of values skipped.
            log(tr("Field Update FAIL : Field index out of range. The table has %1 columns; the "
                   "%n values past them are skipped.",
                   nullptr, static_cast<int>(skipped + 1))
                    .arg(QString::number(columns.size())));
          break;
        }
        try {
          const std::optional<QVariant> v =
              ColumnValue::fromText(kinds[f], value.toString(), columns[f].first, table);
          if (v) {
            positions << f;
            values << *v;
          }
          set = true;
        } catch (const AppError& e) {
          log(tr("Field Update FAIL : %1").arg(e.message()));
        }
        if (comma < 0) break;
        rest = rest.sliced(comma + 1);
      }
      if (set) {
        try {
          rows.insert(positions, values);
        } catch (const AppError& e) {
          try {
            commitBatch();  // the rows before it stay stored
          } catch (const AppError&) {
            // Not committed: the closing line names only what was.
          }
          return fail(e.message());
        }
        inBatch.push_back(r);
      }
      if ((r + 1) % m_batch == 0) commitBatch();
    }
    commitBatch();
    log(tr("%n : rows posted to database.  Success", nullptr, static_cast<int>(lines.lineCount())));
    return true;
  } catch (const AppError& e) {
    return fail(e.message());
  }
}
