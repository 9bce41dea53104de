// Shared files that a colleague made by hand: the board must neither run their SQL nor be
// held by them. Each file is written with a plain SQLite connection, as anyone could.
#include <sqlite3.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "BoardFixture.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/TextLines.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"

namespace {
// An endless row source, for views and triggers that never end.
const QString kEndless = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c");

QString tooBig(const QString& file, int bytes) {
  return "string or blob too big (the database file " + file + " takes no value over " +
         QString::number(bytes) + " bytes)";
}
}  // namespace

class HostileFile : public BoardTest {
 protected:
  // Writes the file the way any tool can: no limits, triggers and views on.
  void craft(const QString& sql, const QString& file = QString()) {
    sqlite3* db = nullptr;
    const QByteArray name = (file.isEmpty() ? path("board.QDB") : file).toUtf8();
    ASSERT_EQ(sqlite3_open(name.constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
  }
  static QString warning(const QString& file, const QString& code) {
    return "The database file " + file +
           " holds SQL code on Pellora's tables, which Pellora does not run: " + code +
           ".\r\nThe file was changed by hand. Ask your administrator to remove it.";
  }
  QStringList visibleButtons() const {
    QStringList out;
    const auto* bar = child<QToolBar>(*frmMain, "ToolBar");
    for (QAction* a : bar->actions())
      if (a->isVisible()) out << qobject_cast<QToolButton*>(bar->widgetForAction(a))->text();
    return out;
  }
  QStringList groupEntries() const {
    QStringList out;
    for (QAction* a : child<QMenu>(*frmMain, "menGroups")->actions())
      if (a->isCheckable()) out << a->text();
    return out;
  }
  bool timedRefresh() {
    Clock::advanceMs(51'000);
    frmMain->RefreshTimerTimer();
    return waitForTimedRefresh(*frmMain);
  }
};

TEST_F(HostileFile, TriggersOnOurTablesDoNotRunAndTheFileIsNamedOncePerFile) {
  const int colleague = insertUser("COLL", "Col", "League");
  // What was seen: a status change made a colleague administrator and wrote a table.
  craft(
      "CREATE TABLE Loot (who TEXT);"
      "CREATE TRIGGER Promote AFTER UPDATE ON Users BEGIN "
      "UPDATE Users SET Administrator = TRUE WHERE AccountName = 'COLL'; "
      "INSERT INTO Loot VALUES (NEW.AccountName); END;"
      "CREATE TRIGGER Echo BEFORE INSERT ON statedelta BEGIN INSERT INTO Loot VALUES ('j'); END;"
      "CREATE TRIGGER Elsewhere AFTER INSERT ON Loot BEGIN SELECT 1; END;");
  start();
  ASSERT_EQ(promptTexts(), QStringList({warning(path("board.QDB"),
                                                "trigger \"Echo\" on statedelta, "
                                                "trigger \"Promote\" on Users")}));
  EXPECT_EQ(prompts()[0].type, MsgType::Warning);

  frmMain->UpdateStatus(localId, 5);  // "DND": no time to ask for
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId)), 5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 1);
  EXPECT_EQ(scalar(QString("SELECT Administrator FROM Users WHERE UserID = %1;").arg(colleague)),
            0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Loot;"), 0);

  // Not again for the same file: neither View > Refresh nor the timed refresh, which reads
  // through a connection of its own.
  action(*frmMain, "Refresh1")->trigger();
  ASSERT_TRUE(timedRefresh());
  EXPECT_EQ(prompts().size(), 1u);

  // Another file put in its place is named in turn.
  const QString other = path("other.QDB");
  ASSERT_TRUE(QFile::copy(path("board.QDB"), other));
  craft(
      "DROP TRIGGER Promote; DROP TRIGGER Echo; DROP TABLE Messages;"
      "CREATE VIEW Messages AS SELECT 1 AS MessageID; CREATE VIEW Unrelated AS SELECT 1;",
      other);
  ASSERT_TRUE(QFile::remove(path("board.QDB")));
  ASSERT_TRUE(QFile::rename(other, path("board.QDB")));
  action(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(promptTexts().mid(1), QStringList({warning(path("board.QDB"), "view \"Messages\"")}));
}

TEST_F(HostileFile, AnEndlessTriggerOnTheJournalNeitherHoldsTheClickNorTheLock) {
  craft("CREATE TRIGGER Spin AFTER INSERT ON StateDelta BEGIN SELECT COUNT(*) FROM (" + kEndless +
        "); END;");
  start();
  prompts_.clear();
  frmMain->UpdateStatus(localId, 5);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId)), 5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 1);
  // Every other client still writes.
  exec("UPDATE Users SET FName = 'Other';");
  EXPECT_EQ(text("SELECT FName FROM Users;"), "Other");
}

TEST_F(HostileFile, ATableReplacedByAnEndlessViewIsNamedAndFailsAtOnce) {
  struct Case {
    QString table;
    QString view;  // columns as the program reads them
    QString failingStep;
  };
  const std::vector<Case> cases = {
      {"States",
       "SELECT x AS StateID, 'S' || x AS StateDescription, 1 AS IconIndex, 0 AS Away, "
       "0 AS DefaultMinAway, 0 AS PromptForTime, 0 AS UseLunchTime, 0 AS UseStartTime, "
       "1 AS Available FROM (" +
           kEndless + ")",
       "TfrmMain.FormActivate>TfrmMain.GetStates>"},
      {"Groups", "SELECT x AS GroupID, 'G' || x AS GroupName FROM (" + kEndless + ")",
       "TfrmMain.FormActivate>TfrmMain.UpdateUserListFull>TfrmMain.SelectSQL \"SELECT GroupID, "
       "GroupName FROM Groups"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    localId = insertUser("TESTER", "Tess", "Ter");
    craft("DROP TABLE " + c.table + "; CREATE VIEW " + c.table + " AS " + c.view + ";");
    createForms();
    frmMain->activateBoard();
    ASSERT_EQ(prompts().size(), 2u) << promptTexts().join('|').toStdString();
    EXPECT_EQ(prompts()[0].text, warning(path("board.QDB"), "view \"" + c.table + "\""));
    EXPECT_TRUE(prompts()[1].text.contains(c.failingStep)) << prompts()[1].text.toStdString();
    // The timed refresh reads through a connection of its own: it ends too, and the file
    // is not named again.
    ASSERT_TRUE(timedRefresh());
    EXPECT_EQ(std::count_if(prompts().begin(), prompts().end(),
                            [](const PromptRequest& p) { return p.type == MsgType::Warning; }),
              1);
    destroyForms();
    prompts_.clear();
    QFile::remove(path("board.QDB"));
    createTestDatabase(path("board.QDB"));
  }
}

// A value no person writes by hand (a tool wrote it into the file) is shown cut: the board
// still lists everyone, and no client fills its memory with it.
TEST_F(HostileFile, AHugeValueIsShownCutAndTheBoardStillListsEveryone) {
  const int colleague = insertUser("COLL", "Col", "League");
  craft(QString("UPDATE Users SET Note = printf('%.*c', 2000000, 'x') WHERE UserID = %1;"
                "UPDATE States SET StateDescription = printf('%.*c', 2000000, 's') WHERE "
                "StateID = 3;")
            .arg(colleague));
  start();
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  EXPECT_EQ(lineCount(*frmMain), 2);
  const QString note = lineOf(*frmMain, colleague)->text(BoardModel::Note);
  EXPECT_EQ(note, QString(kShownChars, 'x') + QChar(0x2026));
  EXPECT_EQ(session().states().text(3).text, QString(kShownChars, 's') + QChar(0x2026));
  // What the program writes itself stays within the file's limit for a value.
  SqlDatabase db;
  db.setLocation(path("board.QDB"));
  try {
    db.execScript(QString("UPDATE Users SET Note = '%1' WHERE UserID = %2;")
                      .arg(QString(1100000, 'y'))
                      .arg(localId));
    ADD_FAILURE() << "a note over the limit was written";
  } catch (const AppError& e) {
    EXPECT_TRUE(e.message().contains(tooBig(path("board.QDB"), 1048576)))
        << e.message().toStdString();
  }
}

// Beyond what a board reads at all, the read fails plainly rather than filling the client.
TEST_F(HostileFile, AValueBeyondWhatABoardReadsIsAClearFailure) {
  localId = insertUser("TESTER", "Tess", "Ter");
  craft("UPDATE Users SET Note = printf('%.*c', 70000000, 'x');");
  createForms();
  frmMain->activateBoard();
  ASSERT_EQ(prompts().size(), 1u) << promptTexts().join('|').left(300).toStdString();
  EXPECT_TRUE(prompts()[0].text.contains(
      "TfrmMain.FormActivate>TfrmMain.SelectSQL \"Select * from Users where AccountName"))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(prompts()[0].text.contains(tooBig(path("board.QDB"), 67108864)))
      << prompts()[0].text.toStdString();
}

TEST_F(HostileFile, TwoHundredThousandStatesOrGroupsFillNoMoreThanTheBoardShows) {
  craft(
      "WITH RECURSIVE n(i) AS (SELECT 8 UNION ALL SELECT i + 1 FROM n WHERE i < 200007) "
      "INSERT INTO States (StateID, StateDescription, IconIndex) SELECT i, 'S' || i, 8 FROM n;"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
      "INSERT INTO Groups (GroupName) SELECT printf('G%06d', i) FROM n;");
  start();
  EXPECT_EQ(session().states().states().size(), 100u);
  EXPECT_EQ(visibleButtons().size(), 14);
  EXPECT_EQ(visibleButtons().last(), "S14");
  int stateEntries = 0;
  for (QAction* a : frmMain->userMenu()->actions())
    if (a->data().isValid()) ++stateEntries;
  EXPECT_EQ(stateEntries, 100);

  const QStringList groups = groupEntries();
  ASSERT_EQ(groups.size(), 200);
  EXPECT_EQ(groups.first(), "Everyone");
  EXPECT_EQ(groups.last(), "G000199");
  const QString tooMany =
      "The database holds more than 200 groups. The Groups menu lists the first 200 by name.";
  EXPECT_EQ(promptTexts(), QStringList({tooMany}));
  action(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(promptTexts(), QStringList({tooMany}));  // once
  EXPECT_EQ(groupEntries().size(), 200);
}

TEST_F(HostileFile, AStatementThatRunsTooLongIsStoppedAndTheConnectionGoesOn) {
  SqlDatabase db;
  db.setLocation(path("board.QDB"));
  SqlQuery q(db);
  q.setText("SELECT COUNT(*) FROM (" + kEndless + ");");
  try {
    q.open();
    FAIL() << "an endless statement ended";
  } catch (const AppError& e) {
    EXPECT_EQ(e.message(), "interrupted (a statement on the database file " + path("board.QDB") +
                               " ran too long and was stopped; the file may have been changed "
                               "by hand)");
  }
  // The same connection counts every statement afresh.
  q.setText("SELECT COUNT(*) FROM (" + kEndless + " LIMIT 1000000);");
  q.open();
  EXPECT_EQ(q.field(0).asInteger(), 1000000);
  // A write that never ends gives the lock back when it is stopped.
  EXPECT_THROW(db.execScript("UPDATE Groups SET GroupName = 'x' WHERE (SELECT COUNT(*) FROM (" +
                             kEndless + ")) > 0;"),
               AppError);
  exec("UPDATE Groups SET GroupName = 'All';");
  EXPECT_EQ(text("SELECT GroupName FROM Groups;"), "All");
}

TEST_F(HostileFile, ALargeOfficeIsNotStoppedByTheLimits) {
  // Ten thousand members, each with a long note, written and read by the program itself.
  exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
      "INSERT INTO Users (AccountName, FName, LName, Note) "
      "SELECT 'U' || i, 'F' || i, printf('L%05d', i), printf('%.*c', 2000, 'n') FROM n;"
      "INSERT INTO GroupMembers (GroupID, UserID) SELECT 0, UserID FROM Users;");
  start();
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  EXPECT_EQ(lineCount(*frmMain), 10001);
  // A note near the limit is written and read back whole.
  const QString note(500'000, QChar(0x00e9));  // two bytes each in the file
  frmMain->SetDelta(localId, 1, QString());
  exec(QString("UPDATE Users SET Note = '%1' WHERE UserID = %2;").arg(note).arg(localId));
  action(*frmMain, "Refresh1")->trigger();
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').left(300).toStdString();
  EXPECT_EQ(text(QString("SELECT Note FROM Users WHERE UserID = %1;").arg(localId)).size(),
            500'000);
}

TEST_F(HostileFile, WhatWasHandledWellStaysSo) {
  const int colleague = insertUser("COLL", "Col", "League");
  struct Case {
    QString sql;
    QString writeFailure;  // of the local user's status change; empty: it is written
    QString readFailure;   // reported by the refresh; empty: none
    QString colleagueState;
  };
  const QString id = QString::number(colleague);
  const std::vector<Case> cases = {
      {"UPDATE Users SET Status = 'abc', Note = 42, OutTime = 'garbage', Available = 'x' "
       "WHERE UserID = " +
           id + ";",
       "", "", "Unknown"},
      {"INSERT INTO StateDelta (DeltaID, UserID, StateID, Note) VALUES "
       "(9223372036854775807, " +
           id + ", 5, 'late');",
       "TfrmMain.UpdateStatus>TfrmMain.SetDelta>database or disk is full", "", "In"},
      {"ALTER TABLE Users DROP COLUMN Mobile;", "", "no such column: Mobile", "In"},
      {"DROP TABLE StateDelta; CREATE VIEW StateDelta AS SELECT 1 AS DeltaID, " + id +
           " AS UserID, 5 AS StateID, 'v' AS Note;",
       "TfrmMain.UpdateStatus>TfrmMain.SetDelta>cannot modify StateDelta because it is a view",
       "access to view \"StateDelta\" prohibited", "In"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    start();
    craft(c.sql);
    action(*frmMain, "Refresh1")->trigger();
    // The change is written on the queue's own thread; a failure is told from there.
    frmMain->UpdateStatus(localId, 5);
    ASSERT_TRUE(waitForStatusWrites());
    const QStringList writeTold = promptTexts().filter("TfrmMain.UpdateStatus>");
    if (c.writeFailure.isEmpty())
      EXPECT_TRUE(writeTold.isEmpty()) << writeTold.join('|').toStdString();
    else
      EXPECT_TRUE(writeTold.size() == 1 && writeTold[0].contains(c.writeFailure))
          << writeTold.join('|').toStdString();
    // Written whole or not at all.
    EXPECT_EQ(scalar("SELECT Status FROM Users WHERE UserID = " + QString::number(localId) + ";"),
              c.writeFailure.isEmpty() ? 5 : 1);
    ASSERT_TRUE(timedRefresh());
    QStringList failures = promptTexts().filter("Exception");
    failures.removeIf([](const QString& t) { return t.contains("TfrmMain.UpdateStatus>"); });
    if (c.readFailure.isEmpty())
      EXPECT_TRUE(failures.isEmpty()) << failures.join('|').toStdString();
    else
      EXPECT_TRUE(!failures.isEmpty() && failures.last().contains(c.readFailure))
          << failures.join('|').toStdString();
    EXPECT_EQ(lineOf(*frmMain, colleague)->text(1), c.colleagueState);
    destroyForms();
    prompts_.clear();
    QFile::remove(path("board.QDB"));
    createTestDatabase(path("board.QDB"));
    ASSERT_EQ(insertUser("COLL", "Col", "League"), colleague);
  }
}
