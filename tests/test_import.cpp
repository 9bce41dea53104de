// Loading comma-separated files into tables of the shared file.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Fixture.h"
#include "core/data/CsvImport.h"
#include "core/sql/SqlDatabase.h"
#include "gui/dialogs/TfrmImportData.h"
#include "gui/main/TfrmMain.h"

class Import : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    db.setFileName(path("board.QDB"));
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
        "Field Update FAIL : Field index out of range"}},
      {"utf-8", "M\xc3\xbcller,\xe5\xb1\xb1\xe7\x94\xb0", "M\u00fcller|\u5c71\u7530|~|~", {}},
      {"latin-1", "M\xfcller,Eva", "M\u00fcller|Eva|~|~", {}},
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
