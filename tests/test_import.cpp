// Loading comma-separated files into tables of the shared file.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "Fixture.h"
#include "core/data/CsvImport.h"
#include "core/sql/SqlDatabase.h"
#include "gui/dialogs/BoundedLogView.h"
#include "gui/dialogs/ImportDialog.h"
#include "gui/main/BoardWindow.h"

class Import : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    db.setLocation(path("board.QDB"));
    exec("CREATE TABLE People (LName TEXT, FName TEXT, Extra TEXT, Age INTEGER);");
  }
  // Imports `bytes` as a file into `table`; answers the log after the two header lines and the
  // blank.
  QStringList importBytes(const QByteArray& bytes, const QString& table = "People",
                          bool clear = false, std::function<bool()> cancelled = {}) {
    QFile f(path("in.csv"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QStringList log;
    CsvImport import(db, {[&log](const QString& l) { log << l; }, std::move(cancelled)}, 2);
    import.run(path("in.csv"), table, clear);
    EXPECT_GE(log.size(), 3);
    EXPECT_EQ(log[0], "Import file : " + path("in.csv"));
    EXPECT_EQ(log[1], "Table name : " + table);
    return log.mid(3);
  }
  QString rows() {
    return text(
        "SELECT group_concat(coalesce(LName,'~') || '|' || coalesce(FName,'~') || '|' || "
        "coalesce(Extra,'~') || "
        "'|' || coalesce(Age,'~'), ';') FROM People;");
  }
  // The log lines that tell of a refused value.
  static QStringList refusals(const QStringList& log) {
    return log.filter(QRegularExpression("^Field Update FAIL : "));
  }
  SqlDatabase db;
};

TEST_F(Import, TheLogTellsEveryValueAsTheExampleShows) {
  EXPECT_EQ(
      importBytes("Smith , Anna,x\r\n"),
      QStringList(
          {"1 : lines to parse", "Smith , Anna,x", "Record : 0   Field : 0  FieldData = Smith",
           " Anna,x", "Record : 0   Field : 1  FieldData = Anna", "x",
           "Record : 0   Field : 2  FieldData = x", "1 : rows posted to database.  Success"}));
  EXPECT_EQ(rows(), "Smith|Anna|x|~");
}

TEST_F(Import, FilesAndTheirRows) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString rows;
    QStringList mustLog;
  } cases[] = {
      {"empty file", "", "", {"0 : lines to parse", "0 : rows posted to database.  Success"}},
      {"empty line", "\n", "|~|~|~", {"Record : 0   Field : 0  FieldData = "}},
      {"only breaks", "\r\n\r\n\r", "|~|~|~;|~|~|~;|~|~|~", {"3 : lines to parse"}},
      {"fewer values, LF and CR",
       "a,b\nc\rd,e,f",
       "a|b|~|~;c|~|~|~;d|e|f|~",
       {"3 : lines to parse"}},
      {"quoted comma", "\"a,b\",c", "\"a|b\"|c|~", {}},
      {"refused value",
       "a,b,c,old,extra",
       "a|b|c|~",
       {"Field Update FAIL : 'old' is not a valid integer value for field 'Age' of table 'People'",
        "Field Update FAIL : Field index out of range. The table has 4 columns; the value past "
        "them is skipped."}},
      {"utf-8", "M\xc3\xbcller,\xe5\xb1\xb1\xe7\x94\xb0", "M\u00fcller|\u5c71\u7530|~|~", {}},
      {"latin-1", "M\xfcller,Eva", "M\u00fcller|Eva|~|~", {}},
      {"latin-1 ending in an accent", "Eva,Ren\xe9", "Eva|Ren\u00e9|~|~", {}},
      {"utf-8 ending in an accent", "Eva,Ren\xc3\xa9", "Eva|Ren\u00e9|~|~", {}},
      {"nul and junk",
       QByteArray("a\0b,\x01\x02", 7),
       QString(),
       {"1 : rows posted to database.  Success"}},
  };
  for (const auto& c : cases) {
    exec("DELETE FROM People;");
    const QStringList log = importBytes(c.bytes);
    if (!c.rows.isNull()) {
      EXPECT_EQ(rows(), c.rows) << c.name;
    }
    for (const QString& line : c.mustLog)
      EXPECT_TRUE(log.contains(line)) << c.name << ": " << line.toStdString();
  }
}

TEST_F(Import, UnknownTablesAndInjectionsFailWithoutRunning) {
  for (const QString& table :
       {QString("Peeple"), QString("People; DROP TABLE Groups"), QString("\"People\"")}) {
    const QStringList log = importBytes("a,b", table);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0], "FAIL : There is no table named \"" + table + "\".") << table.toStdString();
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups;"), 1);
  EXPECT_EQ(rows(), "");
  EXPECT_EQ(importBytes("x", "people").last(),
            "1 : rows posted to database.  Success");  // any letter case
}

TEST_F(Import, ClearingAFailureAndACancelKeepWhatWasStoredBefore) {
  exec("INSERT INTO People (LName) VALUES ('old');");
  EXPECT_EQ(importBytes("", "People", true).mid(0, 2), QStringList({"Table Empty", ""}));
  EXPECT_EQ(rows(), "");
  EXPECT_EQ(importBytes("", "People", true).mid(0, 2),
            QStringList({"Table Empty", ""}));  // already empty

  // The table refuses the third row.
  exec(
      "DROP TABLE People; CREATE TABLE People (LName TEXT, FName TEXT, Extra TEXT, Age INTEGER, "
      "CONSTRAINT refused CHECK (LName <> 'c'));");
  QStringList log = importBytes("a\nb\nc\nd\n");
  EXPECT_EQ(log.mid(log.size() - 2),
            QStringList({"FAIL : CHECK constraint failed: refused", "Rows 0 to 1 were stored."}));
  EXPECT_EQ(rows(), "a|~|~|~;b|~|~|~");
  exec("DROP TABLE People; CREATE TABLE People (LName TEXT, FName TEXT, Extra TEXT, Age INTEGER);");

  int asked = 0;
  log = importBytes("a\nb\nc\nd\n", "People", false, [&asked] { return ++asked > 3; });
  EXPECT_EQ(log.mid(log.size() - 2), QStringList({"Cancelled.", "Rows 0 to 2 were stored."}));
  EXPECT_EQ(rows(), "a|~|~|~;b|~|~|~;c|~|~|~");
  exec("DELETE FROM People;");

  // Cancel also acts between the values of one line; that line's row is not stored.
  asked = 0;
  log = importBytes("a\nb,c,d\n", "People", false, [&asked] { return ++asked > 2; });
  EXPECT_EQ(log.mid(log.size() - 2), QStringList({"Cancelled.", "Row 0 was stored."}));
  EXPECT_EQ(rows(), "a|~|~|~");
}

// The line numbers of the stored rows are named, not counted: a line whose every value was
// refused stores nothing, and the rows of a batch that was never committed are not claimed.
TEST_F(Import, TheFailureLineNamesTheLinesWhoseRowsWereStored) {
  QStringList log = importBytes("5,A\nx\n,B\n5,DUP\n,E\n", "Users");
  EXPECT_EQ(log.mid(log.size() - 2), QStringList({"FAIL : UNIQUE constraint failed: Users.UserID",
                                                  "Rows 0, 2 were stored."}));
  EXPECT_EQ(text("SELECT group_concat(AccountName, ',') FROM (SELECT AccountName FROM Users ORDER "
                 "BY UserID);"),
            "A,B");
}

// A staff file as people write it, into the Users table of the shipped creation script: the
// key left empty for the engine to number, booleans and times that read back as meant, and
// values their column cannot take refused one by one while the row is stored.
TEST_F(Import, AStaffFileFillsTheShippedUsersTable) {
  const qint64 before = scalar("SELECT COALESCE(MAX(UserID), 0) FROM Users;");
  // UserID, AccountName, FName, LName, EmailAddress, Phone, Mobile, FAX, Location,
  // Administrator, Sun, Mon, Tue, Wed, Thu, Fri, Sat, WorkStartTime, LunchMin
  const QStringList log = importBytes(
      ",JDOE,John,Doe,jd@example.com,301\n"
      ",ASMITH,Anna,Smith,,,,,,Yes,,,,,,,,8:30,45\n"
      "900,BOSS,Bea,Boss,,,,,,true,FALSE,1,0,-1,,,,1899-12-30 09:15:00,30\n"
      ",EARLY,,,,,,,,,,,,,,,,07:45:00\n",
      "Users");
  EXPECT_EQ(refusals(log),
            QStringList({"Field Update FAIL : 'Yes' is not a valid boolean value for field "
                         "'Administrator' of table 'Users'",
                         "Field Update FAIL : '8:30' is not a valid date and time value for field "
                         "'WorkStartTime' of table 'Users'"}));
  EXPECT_EQ(log.last(), "4 : rows posted to database.  Success");
  // Read back as the program reads them: booleans as numbers, times in the program's text.
  EXPECT_EQ(text(QString("SELECT group_concat(r, ';') FROM (SELECT AccountName || '|' || "
                         "(UserID > %1) || '|' || Phone || '|' || typeof(Administrator) || "
                         "Administrator || Sun || Mon || Tue || Wed || Thu || Fri || Sat || '|' "
                         "|| WorkStartTime || '|' || LunchMin AS r FROM Users ORDER BY UserID);")
                     .arg(before)),
            "JDOE|1|301|integer00111110|1899-12-30 08:00:00|60;"
            "ASMITH|1||integer00111110|1899-12-30 08:00:00|45;"
            "BOSS|1||integer10101110|1899-12-30 09:15:00|30;"
            "EARLY|1||integer00111110|1899-12-30 07:45:00|60");
  EXPECT_EQ(scalar("SELECT UserID FROM Users WHERE AccountName = 'BOSS';"), 900);
}

// Every column of every table the creation script makes: a line of good values (an empty
// key left for the engine), then per typed column a line whose value there the type cannot
// take (where the column has a default to fall back on: without one the engine refuses the
// row). Afterwards no column may hold a value that its type would read as something else,
// and a refused value leaves the column's default.
TEST_F(Import, EveryShippedColumnKeepsOnlyValuesItsTypeReads) {
  const QStringList tables =
      text(
          "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = "
          "'table' AND name NOT LIKE 'sqlite%' AND name <> 'People' ORDER BY name);")
          .split(',');
  ASSERT_GE(tables.size(), 7);
  enum Kind { Text, Integer, Boolean, DateTime };
  for (const QString& table : tables) {
    struct Column {
      QString name, type, dflt;
      bool key, required;
      Kind kind;
    };
    std::vector<Column> columns;
    for (const QString& c :
         text(QString("SELECT group_concat(name || char(9) || upper(type) || char(9) || pk || "
                      "char(9) || coalesce(dflt_value, 'NULL') || char(9) || \"notnull\", "
                      "char(10)) FROM "
                      "pragma_table_info('%1');")
                  .arg(table))
             .split('\n')) {
      const QStringList f = c.split('\t');
      const Kind kind = f[1].contains("INT")    ? Integer
                        : f[1].contains("BOOL") ? Boolean
                        : f[1].contains("DATE") ? DateTime
                                                : Text;
      columns.push_back({f[0], f[1], f[3], f[2] == "1", f[4] == "1" && f[3] == "NULL", kind});
    }
    // A table of its key alone: a line whose one value is refused sets nothing and is not
    // stored, which the import tests on their own.
    if (columns.size() == 1 && columns[0].key) continue;
    const auto good = [](const Column& c) -> QString {
      switch (c.kind) {
        case Integer:
          return c.key ? "" : "3";
        case Boolean:
          return "True";
        case DateTime:
          return "2026-03-11 08:30:00";
        case Text:
          return "t";
      }
      return {};
    };
    QStringList goodLine;
    for (const auto& c : columns) goodLine << good(c);
    QByteArray file = goodLine.join(',').toUtf8() + "\n";
    std::vector<const Column*> refused;
    for (size_t k = 0; k < columns.size(); ++k) {
      if (columns[k].kind == Text || columns[k].required) continue;
      QStringList line = goodLine;
      line[int(k)] = columns[k].kind == Integer   ? "x1"
                     : columns[k].kind == Boolean ? "Yes"
                                                  : "8:30";
      file += line.join(',').toUtf8() + "\n";
      refused.push_back(&columns[k]);
    }
    const qint64 firstRow =
        scalar(QString("SELECT COALESCE(MAX(rowid), 0) FROM \"%1\";").arg(table));
    const QStringList log = importBytes(file, table);
    const QString name = table;
    EXPECT_EQ(log.last(), QString("%1 : rows posted to database.  Success").arg(refused.size() + 1))
        << name.toStdString();
    EXPECT_EQ(refusals(log).size(), qsizetype(refused.size())) << name.toStdString();
    EXPECT_EQ(
        scalar(QString("SELECT COUNT(*) FROM \"%1\" WHERE rowid > %2;").arg(table).arg(firstRow)),
        qint64(refused.size() + 1))
        << name.toStdString();
    for (const auto& c : columns) {
      const QString ok =
          c.kind == Integer   ? "typeof(%1) IN ('integer','null')"
          : c.kind == Boolean ? "typeof(%1) = 'null' OR %1 IN (0, 1) AND typeof(%1) = 'integer'"
          : c.kind == DateTime
              ? "typeof(%1) = 'null' OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]' "
                "OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] "
                "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'"
              : "typeof(%1) IN ('text','null')";
      EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM \"%1\" WHERE NOT (%2);")
                           .arg(table, ok.arg("\"" + c.name + "\""))),
                0)
          << (table + "." + c.name).toStdString();
    }
    for (size_t k = 0; k < refused.size(); ++k) {
      if (refused[k]->key) continue;
      EXPECT_EQ(scalar(QString("SELECT \"%1\" IS (%2) FROM \"%3\" WHERE rowid > %4 ORDER BY rowid "
                               "LIMIT 1 OFFSET %5;")
                           .arg(refused[k]->name, refused[k]->dflt, table)
                           .arg(firstRow)
                           .arg(k + 1)),
                1)
          << (table + "." + refused[k]->name).toStdString();
    }
  }
}

// One line of far more values than the table has columns, and one huge value: the log stays
// small, because a remainder is logged only in part and the values past the table's columns
// are skipped with one line.
TEST_F(Import, LongLinesKeepTheLogSmall) {
  QByteArray many;
  for (int i = 0; i < 5000; ++i) many += QByteArray::number(i) + ",";
  many += "5000";
  const QByteArray huge = "a,b," + QByteArray(200000, 'x') + ",7";
  struct Case {
    const char* name;
    QByteArray line;
    QString rows;
    QStringList refusals;
  } cases[] = {
      {"many values",
       many,
       "0|1|2|3",
       {"Field Update FAIL : Field index out of range. The table has 4 columns; the 4997 values "
        "past them are skipped."}},
      {"huge value", huge, "a|b|" + QString(200000, 'x') + "|7", {}},
  };
  for (const auto& c : cases) {
    exec("DELETE FROM People;");
    const QStringList log = importBytes(c.line);
    EXPECT_EQ(rows(), c.rows) << c.name;
    EXPECT_EQ(refusals(log), c.refusals) << c.name;
    EXPECT_EQ(log.last(), "1 : rows posted to database.  Success") << c.name;
    qsizetype size = 0, longest = 0;
    for (const QString& l : log) {
      size += l.size();
      longest = std::max(longest, l.size());
    }
    EXPECT_LE(longest, 1100) << c.name;
    EXPECT_LE(size, 8000) << c.name;
  }
}

TEST_F(Import, TheDialogAsksBeforeClearingAndOnlyAdministratorsWithTheToolsSeeIt) {
  insertUser("TESTER", "Tess", "Ter", true);
  useDatabase(path("board.QDB"));
  createForms();
  frmMain->activateBoard();
  EXPECT_FALSE(child<QAction>(*frmMain, "Import1")->isVisible());
  frmMain->setAdminToolsEnabled(true);
  EXPECT_TRUE(child<QAction>(*frmMain, "Import1")->isVisible());

  QFile f(path("in.csv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Smith,Anna\n");
  f.close();
  exec("INSERT INTO People (LName) VALUES ('a'), ('b');");
  auto& dialog = windows_->importData();
  child<QLineEdit>(dialog, "edtFileName")->setText(path("in.csv"));
  child<QLineEdit>(dialog, "edtTableName")->setText("people");
  child<QCheckBox>(dialog, "cbClearTable")->setChecked(true);
  answer(MsgAnswer::No);
  dialog.btnImportClick();
  EXPECT_EQ(promptTexts(), QStringList({"Clear Table deletes all 2 rows of the table People for "
                                        "every Pellora client. Continue?"}));
  EXPECT_EQ(prompts()[0].defaultButton, MsgAnswer::No);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM People;"), 2);  // No: nothing at all
  answer(MsgAnswer::Yes);
  dialog.btnImportClick();
  EXPECT_EQ(rows(), "Smith|Anna|~|~");
  EXPECT_TRUE(dialog.log().endsWith("1 : rows posted to database.  Success"));
}

// A long import keeps the dialog's log to a bounded number of lines: its head, one line
// telling how many lines were left out, and its newest lines with the outcome.
TEST_F(Import, TheDialogKeepsTheHeadAndTheEndOfALongLog) {
  insertUser("TESTER", "Tess", "Ter", true);
  useDatabase(path("board.QDB"));
  createForms();
  frmMain->activateBoard();
  QFile f(path("in.csv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (int i = 0; i < 1500; ++i) f.write("a,b,c,1\n");
  f.close();
  auto& dialog = windows_->importData();
  child<QLineEdit>(dialog, "edtFileName")->setText(path("in.csv"));
  child<QLineEdit>(dialog, "edtTableName")->setText("People");
  dialog.btnImportClick();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM People;"), 1500);
  // 3 header lines, the count, 8 lines for each line of the file and the outcome.
  const int written = 3 + 1 + 8 * 1500 + 1;
  const QStringList shown = dialog.log().split('\n');
  ASSERT_EQ(shown.size(), 10000) << shown.mid(0, 6).join('\n').toStdString();
  EXPECT_EQ(shown[0], "Import file : " + path("in.csv"));
  EXPECT_EQ(shown[4], "a,b,c,1");
  EXPECT_EQ(shown[1000],
            QString("... %1 lines of the log are not shown ...").arg(written - shown.size() + 1));
  EXPECT_EQ(shown.last(), "1500 : rows posted to database.  Success");
  EXPECT_EQ(shown[shown.size() - 2], "Record : 1499   Field : 3  FieldData = 1");
}

// However often the view is brought up to date, it ends with the same lines: the head, the
// count of the lines left out, and the newest lines.
TEST(BoundedLog, EndsTheSameWhateverThePaceOfItsUpdates) {
  for (const int total : {3, 20, 21, 100}) {
    QStringList expected;
    for (int i = 0; i < total; ++i) expected << QString("line %1").arg(i);
    if (total > 20)
      expected = expected.mid(0, 5) +
                 QStringList{QString("... %1 lines of the log are not shown ...").arg(total - 19)} +
                 expected.mid(total - 14);
    for (const int every : {1, 3, 7, 14, 15, 19, 25, 1000}) {
      BoundedLogView view(5, 20);
      for (int i = 0; i < total; ++i) {
        view.addLine(QString("line %1").arg(i));
        if ((i + 1) % every == 0) view.flush();
      }
      view.flush();
      EXPECT_EQ(view.toPlainText().split('\n'), expected) << total << " lines, every " << every;
    }
  }
}
