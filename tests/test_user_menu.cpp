// The user menu, administration, search and the e-mail link.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "EngineFixture.h"
#include "core/platform/AppError.h"
#include "core/platform/MailtoLink.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/main/UserMenu.h"
#include "gui/seams/Launcher.h"

// Each case gets a colleague row and a Launcher handler that records every URL instead of opening
// it, answering with launchWorks.
class UserMenuTest : public EngineBoardTest {
 protected:
  void SetUp() override {
    EngineBoardTest::SetUp();
    colleague = insertUser("COLL", "Col", "League");
    Launcher::setHandler([this](const QUrl& url) {
      opened << url.toEncoded();
      return launchWorks;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the fixture goes.
    Launcher::setHandler(nullptr);
    BoardTest::TearDown();
  }
  QMenu* menu() { return frmMain->userMenu(); }
  // A caption as shown: a single "&" marks the mnemonic, "&&" shows one "&".
  static QString shown(QString caption) {
    // The character with code 1 holds each "&&" while single "&" are dropped, then turns back into
    // "&": "R&&D &Save" gives "R&D Save".
    return caption.replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), '&');
  }
  QStringList entries() {
    QStringList out;
    for (QAction* a : menu()->actions()) out << (a->isSeparator() ? "-" : shown(a->text()));
    return out;
  }
  // Matches on the shown caption; when none matches it records a non-fatal failure and returns
  // nullptr.
  QAction* entry(const QString& caption) {
    for (QAction* a : menu()->actions())
      if (shown(a->text()) == caption) return a;
    ADD_FAILURE() << "no entry " << caption.toStdString();
    return nullptr;
  }
  QPoint centre(int userId) {
    // The centre of the user's row in viewport coordinates, where mouse events are delivered.
    return userList(*frmMain)->visualRect(lineOf(*frmMain, userId).index()).center();
  }
  // A right click on a row as the mouse gives it: the press (which selects nothing new on
  // the current row), then the context menu.
  void rightClick(StaffListView* list, const QModelIndex& row) {
    // QTest::mouseClick sends no context menu event, so the press and release are followed by a
    // QContextMenuEvent sent straight to the viewport; the menu must then be visible, and is
    // hidden so its actions can be triggered by caption.
    QWidget* viewport = list->viewport();
    const QPoint at = list->visualRect(row).center();
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &e);
    EXPECT_TRUE(menu()->isVisible());
    menu()->hide();
  }
  void rightClick(int userId) { rightClick(userList(*frmMain), lineOf(*frmMain, userId).index()); }
  int colleague = 0;
  // What the recording handler answers; false makes opening a link fail.
  bool launchWorks = true;
  // Every URL opened, encoded, in call order.
  QList<QByteArray> opened;
};

INSTANTIATE_ON_BOTH_ENGINES(UserMenuTest);

// For an ordinary user the menu reads: the user's name, a separator, the commands, the heading
// "Set my status", one entry per state, a separator. After States is emptied and reloaded, an
// administrator gets no state entries but a separator and Delete User.
TEST_P(UserMenuTest, EntriesForAnAdministratorAndAnOrdinaryUser) {
  const QStringList head = {"Send Email to User", "Send Message to User", "-",
                            "User Details",       "Group Membership",     "-"};
  const QStringList states = {
      "In", "Back in 5", "Lunch", "Home", "DND", "Internal Appointment", "External Appointment"};
  start(false);
  // Opened for the local user: its name as the title, the states under their heading.
  static_cast<UserMenu*>(menu())->popupFor(localId, QPoint());
  EXPECT_EQ(entries(), QStringList({"Tess Ter", "-"}) + head + QStringList({"Set my status"}) +
                           states + QStringList({"-"}));
  // Each command has a key of its own; the states, named by the office, have none.
  QStringList keys;
  // QKeySequence::mnemonic gives the Alt+letter of a single "&" in a caption and is empty when
  // there is none; each command's key must exist and differ from the others.
  for (QAction* a : menu()->actions()) {
    const QString key = QKeySequence::mnemonic(a->text()).toString();
    if (head.contains(shown(a->text()))) {
      EXPECT_FALSE(key.isEmpty()) << a->text().toStdString();
      EXPECT_FALSE(keys.contains(key)) << a->text().toStdString();
      keys << key;
    } else if (states.contains(shown(a->text()))) {
      EXPECT_TRUE(key.isEmpty()) << a->text().toStdString();
    }
  }
  menu()->hide();
  session().setAdministrator(true);
  // Emptying States and calling GetStates loads an empty catalogue, so the rebuilt menu has no
  // state entries.
  exec("DELETE FROM States;");
  frmMain->GetStates();
  frmMain->BuildAdminMenu();
  static_cast<UserMenu*>(menu())->popupFor(localId, QPoint());
  EXPECT_EQ(entries(), QStringList({"Tess Ter", "-"}) + head +
                           QStringList({"Set my status", "-", "Delete User"}));
  menu()->hide();
}

// A right click on the colleague selects that line. An ordinary user then gets the colleague's
// details read-only, and a state entry still sets the local user's own status; once an
// administrator, the same entry sets the colleague's.
TEST_P(UserMenuTest, TheMenuActsOnTheLineItWasOpenedOn) {
  start(false);
  rightClick(colleague);
  EXPECT_EQ(session().selectedUserId(), colleague);
  // An ordinary user gets a colleague's details read-only, and sets only their own status.
  onModal([](ModalDialog& f) {
    EXPECT_FALSE(dynamic_cast<StaffDetailsDialog&>(f).allowEdit());
    EXPECT_EQ(child<QLineEdit>(f, "edtFName")->text(), "Col");
    return int(QDialog::Rejected);
  });
  entry("User Details")->trigger();
  entry("DND")->trigger();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId)), 5);
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(colleague)), 1);
  // An administrator sets the colleague's.
  exec(QString("UPDATE Users SET Administrator = TRUE WHERE UserID = %1;").arg(localId));
  // The database row and the session flag are both set so the two agree.
  session().setAdministrator(true);
  rightClick(colleague);
  entry("Back in 5")->trigger();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(colleague)), 2);
  expectNoPendingScripts();
}

// One user is selected on the board; before every command a search is run and the found user's
// status is opened with Enter from the search window. Each command afterwards must still act on
// the board's line: double click, Enter, the menu's windows, mail, delete, a state and the Groups
// menu.
TEST_P(UserMenuTest, AfterASearchEveryCommandActsOnTheLineItWasStartedOn) {
  const int brown = insertUser("BBROWN", "Bob", "Brown");
  const int smith = insertUser("ASMITH", "Anna", "Smith");
  // Every user gets an address built from the account name, so the mail link shows whose address
  // was used.
  exec("UPDATE Users SET EmailAddress = lower(AccountName) || '@example.org';");
  start(true);
  frmMain->show();
  StaffListView* list = userList(*frmMain);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(brown));
  ASSERT_EQ(list->currentIndex(), lineOf(*frmMain, brown).index());
  // Whom the next window opened is about.
  QString shown;
  // Queues a handler that stores in shown what the next modal tells about its user, then closes
  // it.
  auto nextWindow = [&](std::function<QString(ModalDialog&)> about) {
    onModal([&shown, about](ModalDialog& f) {
      shown = about(f);
      return int(QDialog::Rejected);
    });
  };
  auto title = [](ModalDialog& f) { return f.windowTitle(); };
  // Before every command: a search for Smith, her status shown by Enter, closed with OK.
  auto searchSmith = [&] {
    // Inside the search window nextWindow is queued before Enter so the status window that Enter
    // opens is caught; shown is cleared afterwards so a later check cannot pass on this leftover.
    child<QComboBox>(*frmMain, "cbSearchName")->setEditText("smith");
    onModal([&](ModalDialog& f) {
      nextWindow(title);
      QTest::keyClick(child<StaffListView>(f, "lvUsers"), Qt::Key_Return);
      EXPECT_EQ(shown, "Smith, Anna (ASMITH)");
      return int(QDialog::Accepted);
    });
    child<QPushButton>(*frmMain, "btnFind")->click();
    shown.clear();
  };
  const QString brownStatus = "Brown, Bob (BBROWN)";

  searchSmith();
  nextWindow(title);
  // A double click on the board line opens that line's status, not the one last shown from the
  // search.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(brown));
  EXPECT_EQ(shown, brownStatus) << "double click";

  searchSmith();
  nextWindow(title);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(shown, brownStatus) << "Enter";

  struct MenuCase {
    const char* entry;
    std::function<QString(ModalDialog&)> about;
    QString expected;
  } windows[] = {
      {"User Details", [](ModalDialog& f) { return child<QLineEdit>(f, "edtFName")->text(); },
       "Bob"},
      {"Group Membership", title, "Group Membership for Bob Brown"},
      {"Send Message to User",
       [](ModalDialog& f) { return child<QComboBox>(f, "cbTo")->currentText(); },
       "Brown, Bob (BBROWN)"},
  };
  for (const MenuCase& c : windows) {
    searchSmith();
    rightClick(brown);
    nextWindow(c.about);
    entry(c.entry)->trigger();
    EXPECT_EQ(shown, c.expected) << c.entry;
  }

  searchSmith();
  rightClick(brown);
  entry("Send Email to User")->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.last().startsWith("mailto:bbrown@example.org?")) << opened.last().data();

  searchSmith();
  rightClick(brown);
  // No declines the deletion, so the user stays for the later commands; only the question's
  // wording is checked.
  answer(MsgAnswer::No);
  entry("Delete User")->trigger();
  EXPECT_EQ(prompts().back().text,
            "Are you sure you want to delete user : \r\nBrown, Bob (BBROWN)?");

  searchSmith();
  rightClick(brown);
  entry("DND")->trigger();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(brown)), 5);
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(smith)), 1);

  // The Groups menu's "Group Membership" is about the line selected on the board too.
  searchSmith();
  nextWindow(title);
  // The first entry of the Groups menu is Group Membership, as the expected title shows.
  child<QMenu>(*frmMain, "menGroups")->actions().first()->trigger();
  EXPECT_EQ(shown, "Group Membership for Bob Brown");
  expectNoPendingScripts();
}

// A message to the colleague makes the deletion reach Messages too, and a second client showing
// the colleague checks that other boards drop the line. Renaming Messages makes the last step
// fail, and the whole deletion must roll back, keeping the Users and GroupMembers rows.
TEST_P(UserMenuTest, DeletingAColleagueIsOneTransactionAndOtherBoardsDropTheLine) {
  start(true);
  session().messages().send(localId, colleague, QDateTime::currentDateTime(), "bye", "");
  Windows other;  // a second client that shows the colleague
  other.session().db().setLocation(dbLocation());
  other.main().GetStates();
  other.main().LoadLocalUser("TESTER");
  other.main().UpdateUserListFull();
  ASSERT_TRUE(lineOf(other.main(), colleague));

  rightClick(colleague);
  // The last statement of the deletion fails: its table is gone for the moment.
  exec("ALTER TABLE Messages RENAME TO Kept;");
  // answer queues the reply for the next prompt, here the deletion question, whose default must be
  // No.
  answer(MsgAnswer::Yes);
  EXPECT_THROW(frmMain->DeleteUser(), AppError);
  EXPECT_EQ(prompts().back().text,
            "Are you sure you want to delete user : \r\nLeague, Col (COLL)?");
  EXPECT_EQ(prompts().back().defaultButton, MsgAnswer::No);
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Users WHERE UserID = %1;").arg(colleague)),
            1);  // nothing half done
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM GroupMembers WHERE UserID = %1;").arg(colleague)),
            1);

  exec("ALTER TABLE Kept RENAME TO Messages;");
  answer(MsgAnswer::Yes);
  entry("Delete User")->trigger();
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Users WHERE UserID = %1;").arg(colleague)), 0);
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM GroupMembers WHERE UserID = %1;").arg(colleague)),
            0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages;"), 0);
  EXPECT_FALSE(lineOf(*frmMain, colleague));
  // RefreshUserList picks the deletion up from the journal instead of rebuilding, and still drops
  // the line.
  other.main().RefreshUserList();  // a journal pass, not a rebuild
  EXPECT_FALSE(lineOf(other.main(), colleague));

  // Deleted meanwhile by another administrator: told, nothing changes.
  other.session().selectUser(colleague);
  // Both sessions point at the id already deleted, as if another administrator got there first;
  // the delete reports the missing id and changes nothing.
  session().selectUser(colleague);
  frmMain->DeleteUser();
  EXPECT_EQ(prompts().back().text, "Could not find userid : " + QString::number(colleague));
  expectNoPendingScripts();
}

// Two replies are queued: Yes to the usual question, No to the warning about one's own account,
// whose default is No, so the row stays.
TEST_P(UserMenuTest, AnAdministratorDeletingTheirOwnRowIsAskedTwice) {
  start(true);
  session().selectUser(localId);
  answer(MsgAnswer::Yes);
  answer(MsgAnswer::No);
  frmMain->DeleteUser();
  ASSERT_EQ(prompts().size(), 2u);
  EXPECT_EQ(prompts()[1].type, MsgType::Warning);
  EXPECT_TRUE(prompts()[1].text.startsWith("This is your own account."));
  EXPECT_EQ(prompts()[1].defaultButton, MsgAnswer::No);
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Users WHERE UserID = %1;").arg(localId)), 1);
}

// "a" matches five users, the local user's name having none; they come sorted by surname and then
// first name, so the two sharing a surname follow their first names, and the header's sort
// indicator sits on the Name column.
TEST_P(UserMenuTest, SearchResultsComeInTheOrderTheirHeaderShows) {
  insertUser("AARON", "Zed", "Aaron");
  insertUser("ZIMM", "Al", "Zimmer");
  insertUser("BROWNB", "Bea", "Brown");
  insertUser("BROWNA", "Al", "Brown");
  start();
  ASSERT_EQ(frmSearch()->Search("a"), 5);
  const auto* list = child<StaffListView>(*frmSearch(), "lvUsers");
  QStringList names;
  for (int row = 0; row < list->model()->rowCount(); ++row)
    names << list->model()->index(row, 0).data().toString();
  EXPECT_EQ(names,
            QStringList({"Aaron, Zed", "Brown, Al", "Brown, Bea", "League, Col", "Zimmer, Al"}));
  EXPECT_EQ(list->header()->sortIndicatorSection(), int(BoardModel::Name));
}

// Matching ignores case for non-ASCII letters too ("ÜLL" finds a "ü"), finds names holding
// apostrophes and underscores, and "%" finds every user; a long string of emoji, Hebrew and 500
// letters just finds nothing.
TEST_P(UserMenuTest, SearchFindsByAnyPartOfANameInAnyCase) {
  insertUser("MUELLER", "Eva", "Müller");
  insertUser("ONEIL", "Ian", "O'Neil");
  insertUser("UNDER", "Una", "Score_d");
  start();
  struct Case {
    QString text;
    QStringList found;
  } cases[] = {{"league", {"League, Col"}},
               {"müller", {"Müller, Eva"}},
               {"ÜLL", {"Müller, Eva"}},
               {"o'n", {"O'Neil, Ian"}},
               {"re_d", {"Score_d, Una"}},
               {"%", {"Ter, Tess", "League, Col", "Müller, Eva", "O'Neil, Ian", "Score_d, Una"}},
               {"zzz", {}},
               {QString("\U0001F600 \u05e9") + QString(500, 'x'), {}}};
  for (const auto& c : cases) {
    frmSearch()->Search(c.text);
    QStringList found;
    auto* list = child<StaffListView>(*frmSearch(), "lvUsers");
    for (int i = 0; i < list->model()->rowCount(); ++i) found << ShownLine(list, i).text(0);
    // The search promises no order, so both lists are sorted before comparing.
    found.sort();  // the engine's order: none is asked for
    QStringList expected = c.found;
    expected.sort();
    EXPECT_EQ(found, expected) << c.text.toStdString();
  }
}

// Text of blanks only does nothing at all; text with no match gives one message; a match opens the
// search window.
TEST_P(UserMenuTest, FindShowsTheResultsOrSaysThereIsNoMatch) {
  start();
  auto* box = child<QComboBox>(*frmMain, "cbSearchName");
  box->setEditText("   ");
  child<QPushButton>(*frmMain, "btnFind")->click();  // blanks only: nothing
  box->setEditText("nobody");
  child<QPushButton>(*frmMain, "btnFind")->click();
  EXPECT_EQ(promptTexts(), QStringList({"There was no matching user found."}));

  box->setEditText("leag");
  onModal([this](ModalDialog& f) {
    auto& s = dynamic_cast<SearchDialog&>(f);
    auto* list = child<StaffListView>(f, "lvUsers");
    // Every column fits as it opens, the note with room for a few words.
    f.show();
    // The window is shown and events processed so the columns get their real widths before the
    // checks.
    QApplication::processEvents();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_GE(list->columnWidth(BoardModel::Note), 150);
    f.hide();
    // The first result is selected, and SelectedResultID gives the colleague while the board's own
    // selection stays on the local user.
    const ShownLine current(list, list->currentIndex().row());
    EXPECT_EQ(current.text(0), "League, Col");  // the first row, selected
    EXPECT_EQ(current.text(1), "In");           // looks like a board row
    EXPECT_EQ(s.SelectedResultID(), colleague);
    EXPECT_EQ(session().selectedUserId(), localId);  // the board's commands are not moved
    // The user menu opened on a result row acts on that row.
    rightClick(list, list->currentIndex());
    // The right click inside the window opens the user menu for the result row, so User Details
    // shows the colleague.
    onModal([](ModalDialog& details) {
      EXPECT_EQ(child<QLineEdit>(details, "edtFName")->text(), "Col");
      return int(QDialog::Rejected);
    });
    entry("User Details")->trigger();
    return int(QDialog::Accepted);
  });
  child<QPushButton>(*frmMain, "btnFind")->click();
  expectNoPendingScripts();
}

// MailtoLink percent-encodes address and subject: "&", "?", "#", "%", space, quotes and angle
// brackets are escaped, "@" stays, and non-ASCII letters become their UTF-8 bytes, "ü" as %C3%BC.
// An empty address gives a link starting "mailto:?". The menu entry then opens such a link, and a
// launch that fails gives a message.
TEST_P(UserMenuTest, MailLinksEncodeEveryPart) {
  struct Case {
    QString address, subject;
    QByteArray link;
  } cases[] = {{"col@example.org", "Pellora Message from Tess Ter",
                "mailto:col@example.org?subject=Pellora%20Message%20from%20Tess%20Ter"},
               {"a&b?c#d%e f@x.org", "R&D? #1 100%",
                "mailto:a%26b%3Fc%23d%25e%20f@x.org?subject=R%26D%3F%20%231%20100%25"},
               {"", "Pellora Message from Jürgen 山田",
                "mailto:?subject=Pellora%20Message%20from%20J%C3%BCrgen%20%E5%B1%B1%E7%94%B0"},
               {"\"Q\" <q@x.org>", "s", "mailto:%22Q%22%20%3Cq@x.org%3E?subject=s"}};
  for (const auto& c : cases)
    EXPECT_EQ(MailtoLink(c.address, c.subject).toEncoded(), c.link) << c.link.toStdString();

  start();
  exec(QString("UPDATE Users SET EmailAddress = 'col@example.org' WHERE UserID = %1;")
           .arg(colleague));
  rightClick(colleague);
  entry("Send Email to User")->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], "mailto:col@example.org?subject=Pellora%20Message%20from%20Tess%20Ter");
  // From here the handler reports failure, as when no mail program can be started.
  launchWorks = false;
  entry("Send Email to User")->trigger();
  EXPECT_EQ(promptTexts(),
            QStringList({"No e-mail program could be started. Please check that one is set up on "
                         "this computer."}));
}

TEST_P(UserMenuTest, HelpSupportAndWebsiteOpenTheirLinks) {
  start();
  // At first there is no help folder beside the program, so Help gives the message naming the
  // missing file.
  action(*frmMain, "Help2")->trigger();  // no help folder beside the program
  ASSERT_EQ(promptTexts().size(), 1);
  EXPECT_EQ(promptTexts()[0], "The help cannot be found: " + path("help/index.html") +
                                  " is missing. Please reinstall Pellora.");
  ASSERT_TRUE(QDir(dir()).mkpath("help"));
  QFile page(path("help/index.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  action(*frmMain, "Help2")->trigger();
  action(*frmMain, "QuarrowSoftwareWebsite1")->trigger();
  action(*frmMain, "Support1")->trigger();
  ASSERT_EQ(opened.size(), 3);
  // The help page opens as a file URL with a fragment appended.
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(path("help/index.html")).toEncoded() + "#context-9999");
  EXPECT_EQ(opened[1], "https://www.quarrowsoftware.com/");
  // The support link's subject and body carry the window title and version, percent-encoded the
  // same way.
  const QByteArray caption = QUrl::toPercentEncoding(frmMain->windowTitle());
  EXPECT_EQ(opened[2], "mailto:support@quarrowsoftware.com?subject=Support%20%3A%20" + caption +
                           "&body=DO%20NOT%20DELETE%20%5B" + caption + "%20%7C%20Version%3A" +
                           QUrl::toPercentEncoding(frmMain->versionText()) + "%5D");
  QStringList help;
  for (QAction* a : child<QMenu>(*frmMain, "menHelp")->actions())
    help << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(help,
            QStringList({"&Help", "-", "Quarrow Software &Website", "&Support", "-", "&About"}));
}

// In the search window typing only starts the pause timer; searchAsTyped, called here directly
// instead of waiting, runs the search and selects the first result. A result row is drawn as on
// the board, an overdue Back column in bold with a colour, and no match leaves an empty list with
// no message.
TEST_P(UserMenuTest, TheSearchWindowSearchesAgainAsYouTypeAfterAPauseWithTheBoardsLines) {
  const int brown = insertUser("BBROWN", "Bob", "Brown");
  exec(QString("UPDATE Users SET Status = 2, OutTime = '2026-03-11 09:00:00', InTime = "
               "'2026-03-11 09:35:00' WHERE UserID = %1;")
           .arg(brown));
  start();
  child<QComboBox>(*frmMain, "cbSearchName")->setEditText("leag");
  onModal([&](ModalDialog& f) {
    auto& search = dynamic_cast<SearchDialog&>(f);
    auto* list = child<StaffListView>(f, "lvUsers");
    auto* box = child<QLineEdit>(f, "edtSearch");
    const auto found = [&] {
      QStringList out;
      for (int i = 0; i < list->model()->rowCount(); ++i) out << ShownLine(list, i).text(0);
      return out;
    };
    EXPECT_EQ(box->text(), "leag");  // what was searched for
    EXPECT_EQ(found(), QStringList({"League, Col"}));
    // Typed: nothing is searched until the pause has passed.
    box->selectAll();
    // selectAll makes the typed "bro" replace "leag".
    QTest::keyClicks(box, "bro");
    EXPECT_TRUE(search.typingPause().isActive());
    EXPECT_EQ(found(), QStringList({"League, Col"}));
    search.searchAsTyped();  // the pause's end
    EXPECT_FALSE(search.typingPause().isActive());
    EXPECT_EQ(box->text(), "bro");
    EXPECT_EQ(found(), QStringList({"Brown, Bob"}));
    EXPECT_EQ(search.SelectedResultID(), brown);
    // The board's own line: the Back column, overdue in bold red.
    const ShownLine line(list, 0);
    EXPECT_EQ(line.text(5), "overdue 25 min");
    EXPECT_TRUE(line.data(5, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(line.data(5, Qt::ForegroundRole).isValid());
    // No match is an empty list, without a message.
    QTest::keyClicks(box, "zzz");
    // "zzz" is appended to "bro", so the search is for "brozzz", which matches nobody.
    search.searchAsTyped();
    EXPECT_EQ(found(), QStringList());
    return int(QDialog::Accepted);
  });
  child<QPushButton>(*frmMain, "btnFind")->click();
  // Neither the window nor its searches left a prompt behind.
  EXPECT_EQ(promptTexts(), QStringList());
  expectNoPendingScripts();
}
