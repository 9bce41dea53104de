#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTreeWidget>

#include "Fixture.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "gui/dialogs/TfrmStaffDetailUpdate.h"
#include "gui/main/TfrmMain.h"

namespace {
const QString kPlace =
    "Please create the Database in a place on the network where all the intended users can access "
    "it.";
const QString kOverwrite =
    "The file allready exists.  All data contained in the file will be overwritten.  Continue?";

int registerFirst(ModalDialog& f) {
  auto& d = dynamic_cast<TfrmStaffDetailUpdate&>(f);
  child<QLineEdit>(d, "edtFName")->setText("New");
  child<QLineEdit>(d, "edtLName")->setText("Admin");
  d.btnOKClick();
  return QDialog::Accepted;
}
}  // namespace

class NewDatabase : public PelloraTest {
 protected:
  // A running board on board.QDB whose local user is an ordinary member.
  void startBoard() {
    createTestDatabase(path("board.QDB"));
    insertUser("ADMIN", "Ada", "Admin", true);
    insertUser("TESTER", "Tess", "Ter");
    useDatabase(path("board.QDB"));
    createForms();
    frmMain->activateBoard();
    ASSERT_TRUE(frmMain->isActivated());
    ASSERT_FALSE(frmMain->session().isAdministrator());
  }
};

TEST_F(NewDatabase, AMissingDbEncIsAWarningAndNothingElse) {
  createForms();
  QFile::remove(path("DB.ENC"));
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  EXPECT_EQ(
      promptTexts(),
      QStringList({"The file " + dir() +
                   "DB.ENCcannot be found.\r\nPlease make sure the file is in the application "
                   "directory."}));
  EXPECT_EQ(prompts()[0].type, MsgType::Warning);
  EXPECT_FALSE(frmMain->isActivated());
}

TEST_F(NewDatabase, ReplacingTheClientsOwnDatabaseRestartsOnAnEmptyOne) {
  startBoard();
  onFileDialog(path("board.QDB"));
  answer(MsgAnswer::Yes);
  onModal(registerFirst);
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  expectNoPendingScripts();
  EXPECT_EQ(promptTexts(), QStringList({kPlace, kOverwrite}));
  EXPECT_EQ(prompts()[1].type, MsgType::Warning);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 1);  // the old users are gone
  EXPECT_TRUE(frmMain->session().isAdministrator());    // and the local user owns the new file
  EXPECT_EQ(userList(*frmMain)->topLevelItemCount(), 1);
  EXPECT_TRUE(frmMain->refreshTimer().isActive());
}

TEST_F(NewDatabase, DecliningTheOverwriteSwitchesToTheExistingFile) {
  createTestDatabase(path("other.QDB"));
  startBoard();
  onFileDialog(path("other.QDB"));
  answer(MsgAnswer::No);
  onModal(registerFirst);  // other.QDB has no users yet
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  expectNoPendingScripts();
  EXPECT_EQ(storedDBPath().toString(), path("other.QDB"));
  EXPECT_EQ(frmMain->session().db().fileName(), path("other.QDB"));
}

TEST_F(NewDatabase, AFailedDeleteShowsTheSystemsReasonAndSwitchesToTheChosenFile) {
  startBoard();
  ASSERT_TRUE(QDir(dir()).mkpath("busy.QDB/inside"));  // cannot be deleted
  onFileDialog(path("busy.QDB"));
  answer(MsgAnswer::Yes);
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  const QStringList texts = promptTexts();
  ASSERT_GE(texts.size(), 3);
  EXPECT_EQ(texts[2], "The file could not be deleted - Directory not empty");
  EXPECT_EQ(prompts()[2].type, MsgType::Error);
  EXPECT_EQ(storedDBPath().toString(), path("busy.QDB"));
  // The chosen path cannot be opened: the failure is shown and reaches the handler.
  EXPECT_TRUE(texts.last().startsWith("Exception\r\n")) << texts.last().toStdString();
  EXPECT_TRUE(texts.last().contains(
      "TfrmMain.FormActivate>TfrmMain.GetUserCount>unable to open database file"));
}

TEST_F(NewDatabase, ADamagedOrShortDbEncIsReportedAndTheNewFileIsLeftClosed) {
  struct Case {
    const char* name;
    QByteArray content;
    const char* error;
  } cases[] = {
      {"damaged", QByteArray(256, '\0') + "this is not a creation script;", "syntax error"},
      {"key block only", QByteArray(200, '\x01'), nullptr}};
  for (const auto& c : cases) {
    prompts_.clear();
    QFile::remove(path("new.QDB"));
    createForms();
    QFile enc(path("DB.ENC"));
    ASSERT_TRUE(enc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    enc.write(c.content);
    enc.close();
    onFileDialog(path("new.QDB"));
    child<QAction>(*frmMain, "menCreateNewDB")->trigger();
    const QStringList texts = promptTexts();
    if (c.error) {
      const auto shown =
          std::find_if(prompts().begin(), prompts().end(),
                       [](const PromptRequest& p) { return p.type == MsgType::Error; });
      ASSERT_NE(shown, prompts().end()) << c.name;
      EXPECT_TRUE(shown->text.contains(c.error)) << shown->text.toStdString();
      EXPECT_TRUE(texts.last().contains(c.error))
          << texts.last().toStdString();  // and the handler's box
    }
    // The client points at the file; no connection holds it exclusively.
    EXPECT_EQ(storedDBPath().toString(), path("new.QDB")) << c.name;
    SqlDatabase other;
    other.setFileName(path("new.QDB"));
    EXPECT_NO_THROW(other.execScript("CREATE TABLE Probe (A INTEGER);")) << c.name;
    // Starting on the empty file fails as well, and that is reported too.
    EXPECT_FALSE(
        texts.filter("TfrmMain.FormActivate>TfrmMain.GetUserCount>no such table: USERS").isEmpty())
        << texts.join(" | ").toStdString();
    destroyForms();
  }
}
