/*
 * Exercises the SQL layer against a fresh database file for each test. SqlQuery reads whole
 * results with typed fields, while scripts, SqlTransaction, SqlRowEditor and SqlBulkInsert write.
 * The later tests use POSIX hard links, unlink and rename to delete or swap the file under an open
 * connection, keeping the old file under a second name to check that no write reached it. The file
 * ends with DateTimeText's conversion between date-times and stored text.
 */
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <functional>

#include "Fixture.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlBulkInsert.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlRowEditor.h"
#include "core/sql/SqlTransaction.h"

// Each test gets a freshly created board.QDB. db only records its location, and the first test
// shows it stays closed until a query opens it.
class QueryLayer : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    db.setLocation(path("board.QDB"));
  }
  SqlDatabase db;
};

TEST_F(QueryLayer, OpensLazilyAndReadsTheWholeResultWithTypedFields) {
  EXPECT_FALSE(db.isOpen());
  exec(
      "INSERT INTO Users (AccountName,FName,LunchMin,Administrator,OutTime) "
      "VALUES('A',NULL,45,TRUE,'2026-03-11 12:45:00');");
  SqlQuery q(db);
  q.setText(
      "SELECT AccountName, FName, LunchMin, Administrator, OutTime, InTime, Note FROM Users;");
  q.open();
  EXPECT_TRUE(db.isOpen());
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.field("accountname").asString(), "A");  // names in any case
  EXPECT_EQ(q.field("FName").asString(), "");         // NULL reads empty
  EXPECT_EQ(q.field("LUNCHMIN").asInteger(), 45);
  EXPECT_TRUE(q.field("Administrator").asBoolean());
  EXPECT_EQ(q.field("OutTime").asDateTime(), QDateTime(QDate(2026, 3, 11), QTime(12, 45)));
  // A missing date-time reads as DateTimeText::zero(), whose date the row-editor test shows being
  // stored as 1899-12-30.
  EXPECT_EQ(q.field("InTime").asDateTime(), DateTimeText::zero());
  EXPECT_EQ(q.field(2).asInteger(), 45);
  EXPECT_THROW(q.field("NoSuchColumn"), AppError);
  q.next();
  EXPECT_TRUE(q.eof());
}

TEST_F(QueryLayer, JournalModeIsReadBackAsDelete) {
  SqlQuery q(db);
  q.setText("PRAGMA journal_mode;");
  q.open();
  EXPECT_EQ(q.field(0).asString().toLower(), "delete");
}

TEST_F(QueryLayer, ScriptRunsAllOrNothing) {
  SqlQuery q(db);
  q.add("INSERT INTO Groups (GroupName) VALUES('One');");
  q.add("INSERT INTO NoSuchTable VALUES(1);");
  try {
    // The second statement fails, and the test expects the first one's insert to be undone with it
    // and no transaction left open.
    q.execSql();
    FAIL() << "the script should fail";
  } catch (const AppError& e) {
    EXPECT_EQ(e.typeName(), "EDatabaseError");
    EXPECT_TRUE(e.message().contains("no such table")) << e.message().toStdString();
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups WHERE GroupName = 'One';"), 0);
  EXPECT_FALSE(db.inTransaction());

  // clear empties the script, so the next run holds only the two new statements.
  q.clear();
  q.add("INSERT INTO Groups (GroupName) VALUES('One');");
  q.add("INSERT INTO Groups (GroupName) VALUES('Two');");
  q.execSql();
  // The fresh database already holds one group and the failed 'One' was undone, so 1 + 2 = 3.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups;"), 3);
  // text gives the statements back as they were added, each ended by CR LF.
  EXPECT_EQ(q.text(),
            "INSERT INTO Groups (GroupName) VALUES('One');\r\nINSERT INTO Groups (GroupName) "
            "VALUES('Two');\r\n");
}

TEST_F(QueryLayer, TransactionRollsBackWhenLeftWithoutCommit) {
  {
    // Leaving the block without commit rolls the insert back.
    SqlTransaction tx(db);
    db.execScript("INSERT INTO Groups (GroupName) VALUES('Lost');");
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups WHERE GroupName = 'Lost';"), 0);
  {
    SqlTransaction tx(db);
    db.execScript("INSERT INTO Groups (GroupName) VALUES('Kept');");
    tx.commit();
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups WHERE GroupName = 'Kept';"), 1);
}

TEST_F(QueryLayer, RowEditorPostsWithBoundValuesAndRefusesBadOnes) {
  SqlRowEditor row(db, "Users");
  row.append();
  // Stored verbatim, this text shows the value is bound rather than pasted into the SQL.
  const QString odd = "O'Brien; DROP TABLE Users; --";
  row.setValue("AccountName", odd);
  row.setValue("LunchMin", 30);
  // A time given alone sits on the zero date, so it is stored as 1899-12-30 09:00:00.
  row.setValue("WorkStartTime", QDateTime(DateTimeText::zero().date(), QTime(9, 0)));
  const qint64 id = row.post();
  EXPECT_EQ(text(QString("SELECT AccountName FROM Users WHERE UserID = %1;").arg(id)), odd);
  EXPECT_EQ(text(QString("SELECT WorkStartTime FROM Users WHERE UserID = %1;").arg(id)),
            "1899-12-30 09:00:00");

  struct Case {
    const char* column;
    QVariant value;
    const char* expected;
  } cases[] = {
      {"NoSuchColumn", 1, "Field 'NoSuchColumn' not found"},
      {"LunchMin", QString("lots"), "'lots' is not a valid integer value for field 'LunchMin'"},
      {"Sun", QString("Yes"), "'Yes' is not a valid boolean value for field 'Sun'"},
      {"WorkStartTime", QString("8:30"),
       "'8:30' is not a valid date and time value for field 'WorkStartTime'"}};
  for (const auto& c : cases) {
    // Each case starts a new edit of the same row, found by its UserID, and sets one bad value.
    // post must then throw with the message given.
    row.edit("UserID", id);
    row.setValue(c.column, c.value);
    try {
      row.post();
      ADD_FAILURE() << c.column;
    } catch (const AppError& e) {
      EXPECT_TRUE(e.message().startsWith(c.expected)) << e.message().toStdString();
    }
  }
  // None of the refused posts changed the row: LunchMin is still the 30 first posted.
  EXPECT_EQ(scalar(QString("SELECT LunchMin FROM Users WHERE UserID = %1;").arg(id)), 30);
}

TEST_F(QueryLayer, FilesThatAreNoDatabaseFailOnTheFirstStatement) {
  QFile junk(path("junk.QDB"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // This 4096-byte file of filler bytes is no database; a folder and a missing file are tried
  // alongside it.
  junk.write(QByteArray(4096, '\x5a'));
  junk.close();
  for (const QString& p : {path("junk.QDB"), dir(), path("missing.QDB")}) {
    SqlDatabase other;
    other.setLocation(p);
    SqlQuery q(other);
    q.setText("SELECT COUNT(*) FROM USERS;");
    // Setting the location does not fail; the error comes only when the first statement runs.
    EXPECT_THROW(q.open(), AppError) << p.toStdString();
  }
  EXPECT_FALSE(QFile::exists(path("missing.QDB")));  // the shared connection never creates a file
}

// Every way the layer writes, on a connection that opened the file before it was replaced
// (a restore moved another file onto the path) or deleted. The old file is kept under a
// second name (a hard link) to see what reached it.
TEST_F(QueryLayer, EveryWritePathFollowsAReplacedFileAndRefusesADeletedOne) {
  const QByteArray board = QFile::encodeName(path("board.QDB"));
  const QByteArray old = QFile::encodeName(path("old.QDB"));
  // Counts the 'Written' rows through a connection of its own, so the client under test plays no
  // part in the count.
  auto countIn = [this](const QString& file) {
    SqlDatabase other;
    other.setLocation(path(file));
    SqlQuery q(other);
    q.setText("SELECT COUNT(*) FROM Groups WHERE GroupName = 'Written';");
    q.open();
    return q.field(0).asInteger();
  };
  struct Case {
    const char* name;
    std::function<void(SqlDatabase&)> write;
  } cases[] = {
      {"script",
       [](SqlDatabase& d) { d.execScript("INSERT INTO Groups (GroupName) VALUES('Written');"); }},
      {"transaction",
       [](SqlDatabase& d) {
         SqlTransaction tx(d);
         d.execScript("INSERT INTO Groups (GroupName) VALUES('Written');");
         tx.commit();
       }},
      {"row editor",
       [](SqlDatabase& d) {
         SqlRowEditor row(d, "Groups");
         row.append();
         row.setValue("GroupName", QString("Written"));
         row.post();
       }},
  };
  // Each write path is tried twice, once with the file replaced and once with it deleted. Every
  // run starts from a freshly created board.QDB and no old.QDB.
  for (const bool deleted : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (deleted ? ", deleted" : ", replaced"));
      QFile::remove(path("old.QDB"));
      QFile::remove(path("board.QDB"));
      createTestDatabase(path("board.QDB"));
      SqlDatabase client;
      client.setLocation(path("board.QDB"));
      ASSERT_EQ(countIn("board.QDB"), 0);
      // A harmless update makes the client open the file before it is swapped.
      client.execScript("UPDATE Groups SET GroupName = GroupName;");  // the client has it open
      // The hard link keeps the client's open file reachable as old.QDB after board.QDB is
      // unlinked or renamed over.
      ASSERT_EQ(::link(board.constData(), old.constData()), 0);
      if (deleted) {
        // Only the name goes; the file lives on as old.QDB, and the client's write must be refused
        // with this message.
        ASSERT_EQ(::unlink(board.constData()), 0);
        try {
          c.write(client);
          ADD_FAILURE() << "the write should be refused";
        } catch (const AppError& e) {
          EXPECT_EQ(e.message(), "The database file " + path("board.QDB") +
                                     " no longer exists (it was deleted or moved away); nothing "
                                     "was written.");
        }
        // The refused write did not create a new file at the path.
        EXPECT_FALSE(QFile::exists(path("board.QDB")));
      } else {
        createTestDatabase(path("restored.QDB"));
        // A new database is moved onto the path, as a restore does, and the write must land in it.
        ASSERT_EQ(
            std::rename(QFile::encodeName(path("restored.QDB")).constData(), board.constData()), 0);
        c.write(client);
        EXPECT_EQ(countIn("board.QDB"), 1);
      }
      // In both cases nothing reached the file the client first opened.
      EXPECT_EQ(countIn("old.QDB"), 0);
    }
  }
}

// The import keeps its prepared statements across batches; a batch after a restore must
// not write through the statements made on the old file.
TEST_F(QueryLayer, ABulkInsertFollowsAFileReplacedBetweenItsBatches) {
  // One inserter serves both batches, each committed in its own transaction, and the file is
  // swapped between them.
  SqlBulkInsert rows(db, "Groups", {"GroupID", "GroupName"});
  {
    SqlTransaction batch(db);
    rows.insert({1}, {"First"});
    batch.commit();
  }
  // old.QDB keeps the first file, holding 'First', reachable after the rename replaces board.QDB.
  ASSERT_EQ(::link(QFile::encodeName(path("board.QDB")).constData(),
                   QFile::encodeName(path("old.QDB")).constData()),
            0);
  createTestDatabase(path("restored.QDB"));
  ASSERT_EQ(std::rename(QFile::encodeName(path("restored.QDB")).constData(),
                        QFile::encodeName(path("board.QDB")).constData()),
            0);
  {
    SqlTransaction batch(db);
    rows.insert({1}, {"Second"});
    batch.commit();
  }
  // GroupID > 0 leaves out the group a fresh database already holds, so only the row of the second
  // batch is expected.
  EXPECT_EQ(text("SELECT GROUP_CONCAT(GroupName) FROM Groups WHERE GroupID > 0;"), "Second");
  SqlDatabase old;
  old.setLocation(path("old.QDB"));
  SqlQuery q(old);
  q.setText("SELECT GROUP_CONCAT(GroupName) FROM Groups WHERE GroupID > 0;");
  q.open();
  // The second batch did not reach the old file.
  EXPECT_EQ(q.field(0).asString(), "First");
}

TEST(DateTimeText, WritesSortableTextAndTheDateAloneAtMidnight) {
  EXPECT_EQ(DateTimeText::toSql(QDateTime(QDate(2004, 10, 14), QTime(12, 0, 5))),
            "2004-10-14 12:00:05");
  EXPECT_EQ(DateTimeText::toSql(QDateTime(QDate(2004, 10, 15), QTime(0, 0))), "2004-10-15");
  for (const QDateTime& t : {QDateTime(QDate(2004, 10, 14), QTime(12, 0, 5)),
                             QDateTime(QDate(2004, 10, 15), QTime(0, 0))})
    EXPECT_EQ(DateTimeText::fromSql(DateTimeText::toSql(t)), t);
  EXPECT_EQ(DateTimeText::fromSql(""), DateTimeText::zero());
  // Month 13, hour 24 and a letter in the day each read as the zero date-time, just as empty text
  // does.
  for (const char* bad : {"2004-13-14 12:00:05", "2004-10-14 24:00:05", "2004-10-1x 12:00:05"})
    EXPECT_EQ(DateTimeText::fromSql(bad), DateTimeText::zero()) << bad;
  EXPECT_EQ(DateTimeText::fromSql(" 2004-10-14 12:00:05 "),
            QDateTime(QDate(2004, 10, 14), QTime(12, 0, 5)));
  // Shown at midnight, a date-time carries no time; at 9:30 the hour is written with two digits.
  EXPECT_FALSE(DateTimeText::toDisplay(QDateTime(QDate(2004, 10, 15), QTime(0, 0))).contains(':'));
  EXPECT_TRUE(
      DateTimeText::toDisplay(QDateTime(QDate(2004, 10, 15), QTime(9, 30))).contains("09:30"));
}
