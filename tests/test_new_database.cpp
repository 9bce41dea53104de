/*
 * Tests the Create New Database action from end to end: a missing or damaged DB.ENC script, the
 * overwrite question, a delete that fails, a file another client is writing, a second client
 * following the replaced file, and the permission bits a new file gets. Each test queues its file
 * choice, prompt answers and dialog handlers before triggering menCreateNewDB.
 * expectNoPendingScripts then checks that each queued step was used. Prompts are recorded, so the
 * tests compare their texts, types and default buttons.
 */
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include "Fixture.h"
#include "core/data/NewDatabaseFile.h"
#include "core/data/QEncryption.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlTransaction.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/main/BoardWindow.h"

namespace {
// Expected as the first prompt once DB.ENC is present.
const QString kPlace =
    "Please create the Database in a place on the network where all the intended users can access "
    "it.";
// Compared word for word with the prompt, spelling included, so a change to either side breaks the
// match.
const QString kOverwrite =
    "The file allready exists.  All data contained in the file will be overwritten.  Continue?";

// Answers the staff details dialog that registers the first account of a new, empty file; that
// name reads back as "Admin, New" in a board's list.
int registerFirst(ModalDialog& f) {
  auto& d = dynamic_cast<StaffDetailsDialog&>(f);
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
    // Only ADMIN gets the administrator flag, so the board's session can be checked to be an
    // ordinary one.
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
  // Without DB.ENC the action only warns, so no file choice or answer is queued.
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
  // Choosing the board's own file leads to the overwrite question, answered Yes, and then to
  // registering on the emptied file.
  onFileDialog(path("board.QDB"));
  answer(MsgAnswer::Yes);
  onModal(registerFirst);
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  expectNoPendingScripts();
  EXPECT_EQ(promptTexts(), QStringList({kPlace, kOverwrite}));
  EXPECT_EQ(prompts()[1].type, MsgType::Warning);
  EXPECT_EQ(prompts()[1].defaultButton, MsgAnswer::No);  // Enter keeps the office's file
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 1);   // the old users are gone
  EXPECT_TRUE(frmMain->session().isAdministrator());     // and the local user owns the new file
  EXPECT_EQ(lineCount(*frmMain), 1);
  EXPECT_TRUE(frmMain->refreshTimer().isActive());
}

TEST_F(NewDatabase, DecliningTheOverwriteSwitchesToTheExistingFile) {
  createTestDatabase(path("other.QDB"));
  startBoard();
  onFileDialog(path("other.QDB"));
  // No to overwriting means the chosen file is used as it is instead of being replaced.
  answer(MsgAnswer::No);
  onModal(registerFirst);  // other.QDB has no users yet
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  expectNoPendingScripts();
  // Both the stored setting and the open session now point at the existing file.
  EXPECT_EQ(storedDBPath().toString(), path("other.QDB"));
  EXPECT_EQ(frmMain->session().db().location(), path("other.QDB"));
}

TEST_F(NewDatabase, AFailedDeleteShowsTheSystemsReasonAndSwitchesToTheChosenFile) {
  startBoard();
  // A directory holding an entry stands where the file would be, so removing it fails with the
  // system's reason.
  ASSERT_TRUE(QDir(dir()).mkpath("busy.QDB/inside"));  // cannot be deleted
  onFileDialog(path("busy.QDB"));
  // Yes goes to the overwrite question; the next answer goes to the later question about choosing
  // another location after the open fails.
  answer(MsgAnswer::Yes);
  answer(MsgAnswer::No);  // no other location
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  const QStringList texts = promptTexts();
  ASSERT_GE(texts.size(), 3);
  EXPECT_EQ(texts[2], "The file could not be deleted - Directory not empty");
  EXPECT_EQ(prompts()[2].type, MsgType::Error);
  // The chosen path is stored even though the file was never replaced.
  EXPECT_EQ(storedDBPath().toString(), path("busy.QDB"));
  // The chosen path cannot be opened: the user may choose another location.
  EXPECT_EQ(texts.last(), "unable to open database file (" + path("busy.QDB") +
                              ")\r\n\r\nDo you want to choose another database location?");
  expectNoPendingScripts();
}

TEST_F(NewDatabase, ADamagedDbEncIsNamedTheHalfMadeFileRemovedAndTheLocationKept) {
  // Cut between two statements: every statement that is left runs without an error.
  const auto cutBefore = [](const char* statement) {
    // The shipped script is decrypted, cut just before the first occurrence of the statement, and
    // encrypted again; if the statement is absent, indexOf gives -1 and left(-1) keeps the whole
    // script.
    QByteArray script = shippedDbEnc();
    TQEncryptor().DecryptData(script);
    script = script.left(script.indexOf(statement));
    TQEncryptor().EncryptData(script);
    return script;
  };
  struct Case {
    const char* name;
    QByteArray content;
    // When null, only the common opening of the error text is checked.
    const char* detail;
  } cases[] = {
      {"damaged", QByteArray(256, '\0') + "this is not a creation script;", "syntax error"},
      {"key block only", QByteArray(200, '\x01'), "Table 'Users' does not exist"},
      {"empty", QByteArray(), "Table 'Users' does not exist"},
      {"cut short", shippedDbEnc().left(300), nullptr},
      {"cut before group 0", cutBefore("INSERT INTO Groups"),
       "(rows missing: the group every account joins)."},
      {"cut before the states", cutBefore("INSERT INTO States"),
       "(rows missing: the group every account joins, the states)."},
      {"cut before the messages", cutBefore("CREATE TABLE Messages"),
       "(tables missing: Messages, errorlog)."}};
  for (const auto& c : cases) {
    // Prompts and the half-made file from the previous case are cleared and the forms are rebuilt,
    // so each case starts the action afresh.
    prompts_.clear();
    QFile::remove(path("new.QDB"));
    createForms();
    QFile enc(path("DB.ENC"));
    ASSERT_TRUE(enc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    enc.write(c.content);
    enc.close();
    onFileDialog(path("new.QDB"));
    answer(MsgAnswer::Cancel);  // no location yet: the question comes again
    child<QAction>(*frmMain, "menCreateNewDB")->trigger();
    expectNoPendingScripts();
    const auto shown = std::find_if(prompts().begin(), prompts().end(), [](const PromptRequest& p) {
      return p.type == MsgType::Error;
    });
    ASSERT_NE(shown, prompts().end()) << c.name;
    EXPECT_TRUE(shown->text.startsWith("The file " + path("DB.ENC") +
                                       " is damaged and cannot make a database ("))
        << shown->text.toStdString();
    if (c.detail) {
      EXPECT_TRUE(shown->text.contains(c.detail)) << shown->text.toStdString();
    }
    // The file that the failed script started must be gone, and no location may be stored.
    EXPECT_FALSE(QFile::exists(path("new.QDB"))) << c.name;
    EXPECT_FALSE(storedDBPath().isValid()) << c.name;
    destroyForms();
  }
}

TEST_F(NewDatabase, AFileAnotherClientIsWritingIsNotDeleted) {
  startBoard();
  SqlDatabase holder;
  holder.setLocation(path("board.QDB"));
  SqlTransaction lock(holder);  // another client in the middle of a write
  // A no-op UPDATE inside the open transaction takes the file's write lock without changing any
  // data.
  holder.execScript("UPDATE Groups SET GroupName = GroupName;");
  onFileDialog(path("board.QDB"));
  answer(MsgAnswer::Yes);
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  expectNoPendingScripts();
  // Exactly three prompts: the place notice, the overwrite question and the in-use warning, after
  // which the action stops.
  ASSERT_EQ(prompts().size(), 3u);
  EXPECT_EQ(prompts()[2].text,
            "The file " + path("board.QDB") +
                " is in use by another Pellora client and cannot be replaced now. Please try "
                "again in a moment.");
  EXPECT_EQ(prompts()[2].type, MsgType::Warning);
  lock.commit();
  // Two users remain only if the file was left untouched while it was locked.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 2);  // nothing lost
}

TEST_F(NewDatabase, AClientWhoseFileWasReplacedFollowsThePathToTheNewFile) {
  startBoard();
  Windows other;  // a second client on the same file
  other.session().db().setLocation(path("board.QDB"));
  other.main().GetStates();
  other.main().LoadLocalUser("ADMIN");
  other.main().UpdateUserListFull();
  ASSERT_EQ(lineCount(other.main()), 2);

  onFileDialog(path("board.QDB"));
  answer(MsgAnswer::Yes);
  onModal(registerFirst);
  child<QAction>(*frmMain, "menCreateNewDB")->trigger();
  expectNoPendingScripts();

  // A refresh alone moves the second client to the new file, which holds one line: the newly
  // registered account.
  other.main().RefreshUserList();
  ASSERT_EQ(lineCount(other.main()), 1);
  EXPECT_EQ(lineAt(other.main(), 0).text(0), "Admin, New");
  // Its writes land in the new file, not in the deleted one.
  other.main().SetDelta(1, 2, "in the new file");
  EXPECT_EQ(text("SELECT Note FROM StateDelta ORDER BY DeltaID DESC LIMIT 1;"), "in the new file");
}

// Colleagues write a new file through the folder's group, whatever the creator's umask;
// where they cannot, the creator is told, once.
TEST_F(NewDatabase, ANewFileInAGroupFolderIsGroupWritableWhateverTheUmaskElseTheCreatorIsTold) {
  // Cases that hand the folder to another group are skipped unless the tests run as root.
  const bool root = ::geteuid() == 0;  // only root can hand a folder to another group
  struct Case {
    const char* name;
    mode_t folderMode;
    bool otherGroup;  // the folder belongs to a group other than the creator's
    mode_t umask;
    mode_t fileMode;
    bool told;
  } cases[] = {
      {"set-group-id group folder, stock umask", 02775, true, 022, 0664, false},
      {"set-group-id group folder, strict umask", 02770, true, 077, 0660, false},
      {"set-group-id group folder, group umask", 02775, true, 002, 0664, false},
      {"the creator's own group's folder", 0775, false, 022, 0664, false},
      {"another group's folder without set-group-id", 0775, true, 022, 0644, true},
      {"a folder only the creator writes", 0755, false, 022, 0644, true},
      {"a folder anyone writes, open umask", 0777, true, 000, 0666, false},
  };
  const QString told = "Colleagues will not be able to write the new database file ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherGroup && !root) continue;
    // Each case gets its own folder, named after the case with spaces turned into underscores and
    // apostrophes dropped.
    const QString folder = path(QString(c.name).replace(' ', '_').remove('\''));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray name = QFile::encodeName(folder);
    if (c.otherGroup) {
      // The folder keeps its owner but moves to a different group.
      ASSERT_EQ(::chown(name.constData(), ::geteuid(), 65534), 0);
    }
    ASSERT_EQ(::chmod(name.constData(), c.folderMode), 0);
    prompts_.clear();
    createForms();
    onFileDialog(folder + "/new.QDB");
    onModal(registerFirst);
    // The umask applies only while the action runs and is restored right after. In the strict
    // case, umask 077 alone would give 0600, yet 0660 is expected, so the group bits come from the
    // folder and not from the umask.
    const mode_t before = ::umask(c.umask);
    child<QAction>(*frmMain, "menCreateNewDB")->trigger();
    ::umask(before);
    expectNoPendingScripts();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/new.QDB").constData(), &st), 0);
    // Only the permission bits are compared, without the file type or the set-id bits.
    EXPECT_EQ(st.st_mode & 0777, c.fileMode);
    QStringList expected = {kPlace};
    // The warning is expected only where the group cannot write the new file; it follows the place
    // notice and names the full path.
    if (c.told)
      expected << told + folder +
                      "/new.QDB: only you can. Their boards will be read-only until the file and "
                      "its folder are writable for their group; a folder that belongs to the "
                      "group, group-writable and set-group-id (mode 2775), does this for every "
                      "new file.";
    EXPECT_EQ(promptTexts(), expected);
    destroyForms();
  }
}
