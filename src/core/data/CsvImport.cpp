#include "core/data/CsvImport.h"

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
  return s.first(kLoggedTextMax).toString() +
         QStringLiteral("... (%1 more characters)").arg(s.size() - kLoggedTextMax);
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
    if (m_ranges.empty()) return QStringLiteral("No row was stored.");
    if (m_ranges.size() == 1 && m_ranges[0].first == m_ranges[0].second)
      return QStringLiteral("Row %1 was stored.").arg(m_ranges[0].first);
    QStringList parts;
    for (size_t i = 0; i < m_ranges.size(); ++i) {
      if (i + 1 == kRangesNamed && i + 1 < m_ranges.size()) {
        parts << QStringLiteral("...");
        i = m_ranges.size() - 1;
      }
      const auto& [a, b] = m_ranges[i];
      parts << (a == b ? QString::number(a) : QStringLiteral("%1 to %2").arg(a).arg(b));
    }
    return QStringLiteral("Rows ") + parts.join(QStringLiteral(", ")) +
           QStringLiteral(" were stored.");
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
  log(QStringLiteral("Import file : ") + path);
  log(QStringLiteral("Table name : ") + typedTable);
  log(QString());
  StoredLines stored;
  const auto fail = [&](const QString& message) {
    log(QStringLiteral("FAIL : ") + message);
    log(stored.text());
    return false;
  };
  try {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
      return fail(
          QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") +
          (QFileInfo(path).isDir() ? QStringLiteral("It is a folder.") : file.errorString()));
    CsvLineReader lines(file);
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
    log(QString::number(lines.lineCount()) + QStringLiteral(" : lines to parse"));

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
    QString line;
    for (qint64 r = 0; lines.next(line); ++r) {
      if (!batch) batch.emplace(m_db);
      QList<int> positions;
      QVariantList values;
      bool set = false;  // a row with no value set is not stored
      QStringView rest(line);
      const QString record =
          QStringLiteral("Record : ") + QString::number(r) + QStringLiteral("   Field : ");
      for (int f = 0;; ++f) {
        if (m_hooks.cancelled && m_hooks.cancelled()) {
          commitBatch();  // the rows before this line stay stored
          log(QStringLiteral("Cancelled."));
          log(stored.text());
          return false;
        }
        log(logged(rest));
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QStringView value = trimmedControl(comma >= 0 ? rest.first(comma) : rest);
        log(record + QString::number(f) + QStringLiteral("  FieldData = ") + logged(value));
        if (f >= columns.size()) {
          // The rest of such a line is not read: one line tells how much was left.
          const qsizetype skipped = comma >= 0 ? rest.sliced(comma).count(QLatin1Char(',')) : 0;
          log(QStringLiteral("Field Update FAIL : Field index out of range. The table has %1 "
                             "columns; ")
                  .arg(columns.size()) +
              (skipped == 0
                   ? QStringLiteral("the value past them is skipped.")
                   : QStringLiteral("the %1 values past them are skipped.").arg(skipped + 1)));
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
          log(QStringLiteral("Field Update FAIL : ") + e.message());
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
    log(QString::number(lines.lineCount()) +
        QStringLiteral(" : rows posted to database.  Success"));
    return true;
  } catch (const AppError& e) {
    return fail(e.message());
  }
}
