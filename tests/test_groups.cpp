/*
 * Tests the Groups menu and the group membership dialog on each engine: the menu built from the
 * Groups table, choosing the display group, moving groups between SrcList and DstList, storing
 * memberships, and adding and deleting groups. The fixture inserts rows with group() and join()
 * and reads the menu back as shown text through menuEntries(). showMembership() selects a user,
 * queues a dialog script with onModal and runs SelectGroupsClick, so every dialog check happens
 * inside that script. memberships() returns a user's group ids sorted and comma-joined, using
 * string_agg on the server and group_concat otherwise, and group 0 is the Everyone group that
 * stored memberships keep.
 */
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "EngineFixture.h"
#include "core/platform/AppError.h"
#include "gui/dialogs/GroupMembershipDialog.h"
#include "gui/dialogs/GroupNamePrompt.h"

class Groups : public EngineBoardTest {
 protected:
  int group(const QString& name) {
    // Quotes are doubled before the name is pasted into SQL. The new id is read back as
    // MAX(GroupID), which holds only while no larger id exists.
    exec("INSERT INTO Groups (GroupName) VALUES('" + QString(name).replace("'", "''") + "');");
    return static_cast<int>(scalar("SELECT MAX(GroupID) FROM Groups;"));
  }
  void join(int userId, int groupId) {
    exec(QString("INSERT INTO GroupMembers (GroupID,UserID) VALUES(%1,%2);")
             .arg(groupId)
             .arg(userId));
  }
  // A menu caption as shown: a single "&" marks the mnemonic, "&&" shows one "&".
  static QString shown(QString caption) {
    // QChar(1) marks "&&" while the single markers are removed, so "Reception && Building" becomes
    // "Reception & Building" and "&File" becomes "File". A caption that already contains QChar(1)
    // would come out altered.
    return caption.replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), '&');
  }
  QStringList menuEntries() const {
    QStringList out;
    for (QAction* a : child<QMenu>(*frmMain, "menGroups")->actions())
      out << (a->isSeparator() ? "-" : (a->isChecked() ? "*" : "") + shown(a->text()));
    return out;
  }
  static QStringList entries(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  QAction* entry(const QString& text) const {
    // Compares the raw text, markers included, and returns nullptr when no entry matches.
    for (QAction* a : child<QMenu>(*frmMain, "menGroups")->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  // Shows the membership dialog for `userId` as the Group Membership command does.
  void showMembership(int userId, const std::function<int(GroupMembershipDialog&)>& answerWith) {
    frmMain->session().selectUser(userId);
    onModal([answerWith](ModalDialog& f) {
      return answerWith(dynamic_cast<GroupMembershipDialog&>(f));
    });
    frmMain->SelectGroupsClick();
  }
  QString memberships(int userId) {
    // Ids are sorted so that a comparison such as "0,1,3" does not depend on insertion order.
    return text(QString(onServer() ? "SELECT string_agg(GroupID::text, ',' ORDER BY GroupID) FROM "
                                     "GroupMembers WHERE UserID = %1;"
                                   : "SELECT group_concat(GroupID, ',') FROM (SELECT GroupID FROM "
                                     "GroupMembers WHERE UserID = %1 ORDER BY GroupID);")
                    .arg(userId));
  }
};

INSTANTIATE_ON_BOTH_ENGINES(Groups);

TEST_P(Groups, TheMenuListsEveryGroupByNameAndChecksTheDisplayGroup) {
  group("Sales");
  group("Accounts");
  // Both groups named Sales get an entry, the entries are sorted by name, and Everyone is checked
  // as the current display group.
  group("Sales");  // two groups of one name both get an entry
  start();
  EXPECT_EQ(menuEntries(),
            QStringList({"Group Membership", "-", "Accounts", "*Everyone", "Sales", "Sales"}));

  // With no groups left, only the fixed entries remain and a plain "No groups" prompt appears.
  exec("DELETE FROM Groups;");
  frmMain->BuildGroupsMenu();
  EXPECT_EQ(menuEntries(), QStringList({"Group Membership", "-"}));
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].text, "No groups");
  EXPECT_EQ(prompts()[0].type, MsgType::Plain);
}

TEST_P(Groups, ChoosingAGroupNarrowsTheBoardAndFollowsTheUser) {
  const int sales = group("Sales");
  const int colleague = insertUser("COLL", "Col", "League");
  join(colleague, sales);
  start();
  // The status bar names the group the board shows.
  EXPECT_EQ(child<QLabel>(*frmMain, "StatusGroup")->text(), "Group: Everyone");
  entry("Sales")->trigger();
  EXPECT_EQ(child<QLabel>(*frmMain, "StatusGroup")->text(), "Group: Sales");
  // Only the colleague is listed, because the local user is not in Sales.
  EXPECT_EQ(captions(*frmMain), QStringList({"League, Col"}));  // not a member of it herself
  EXPECT_EQ(scalar(QString("SELECT DisplayGroup FROM Users WHERE UserID = %1;").arg(localId)),
            sales);
  EXPECT_EQ(menuEntries().filter("*"), QStringList({"*Sales"}));

  // Another start of the program starts from the stored group.
  destroyForms();
  createForms();
  frmMain->activateBoard();
  EXPECT_EQ(child<QLabel>(*frmMain, "StatusGroup")->text(), "Group: Sales");
  EXPECT_EQ(frmMain->session().displayGroup(), sales);
  EXPECT_EQ(captions(*frmMain), QStringList({"League, Col"}));

  // Deleted on another client: an empty list and no entry checked after the next refresh.
  exec(
      QString("DELETE FROM Groups WHERE GroupID = %1; DELETE FROM GroupMembers WHERE GroupID = %1;")
          .arg(sales));
  // After the group is deleted elsewhere, a refresh shows no lines and no checked entry.
  child<QAction>(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(lineCount(*frmMain), 0);
  EXPECT_TRUE(menuEntries().filter("*").isEmpty());
}

TEST_P(Groups, AChoiceThatCannotBeStoredWarnsAndTheOldOneComesBack) {
  const int sales = group("Sales");
  start();
  // A colleague outside every group shows Sales; the file lets one user only show it.
  const int colleague = insertUser("COLL", "Col", "League", false, 1, "", -1);
  // The partial unique index lets only one user show each non-zero group, and the colleague
  // already shows Sales, so storing the local user's choice must fail.
  exec(QString("UPDATE Users SET DisplayGroup = %1 WHERE UserID = %2;"
               "CREATE UNIQUE INDEX OneViewer ON Users (DisplayGroup) WHERE DisplayGroup <> 0;")
           .arg(sales)
           .arg(colleague));
  entry("Sales")->trigger();
  ASSERT_EQ(promptTexts().size(), 1);
  EXPECT_TRUE(promptTexts()[0].startsWith(
      "Cannot Update DisplayGroup : " +
      either("UNIQUE constraint failed: Users.DisplayGroup",
             "ERROR:  duplicate key value violates unique constraint \"oneviewer\"")))
      << promptTexts()[0].toStdString();
  EXPECT_EQ(prompts()[0].type, MsgType::Warning);
  // The session keeps Sales after the failed store, and only Refresh reloads 0 and shows the one
  // line again.
  EXPECT_EQ(frmMain->session().displayGroup(), sales);
  EXPECT_EQ(lineCount(*frmMain), 0);
  child<QAction>(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(frmMain->session().displayGroup(), 0);
  EXPECT_EQ(lineCount(*frmMain), 1);
}

TEST_P(Groups, TheDialogSplitsTheGroupsAndOkStoresTheMoves) {
  const int a = group("A"), b = group("B"), c = group("C");
  const int loner = insertUser("LONE", "Lo", "Ner", false, 1, "", -1);
  start(true);
  // The local user is left in A and C only, without group 0, to show that OK restores group 0.
  exec(QString("DELETE FROM GroupMembers WHERE UserID = %1;").arg(localId));
  join(localId, a);
  join(localId, c);
  showMembership(localId, [](GroupMembershipDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Group Membership for Tess Ter");
    // SrcList lists the groups the user is not in, sorted; Everyone appears there because group 0
    // was removed.
    EXPECT_EQ(entries(child<QListWidget>(d, "SrcList")), QStringList({"B", "Everyone"}));
    QStringList member = entries(child<QListWidget>(d, "DstList"));
    member.sort();
    EXPECT_EQ(member, QStringList({"A", "C"}));
    EXPECT_TRUE(child<QListWidget>(d, "SrcList")->isEnabled());
    child<QListWidget>(d, "SrcList")->item(0)->setSelected(true);  // B
    d.IncludeBtnClick();
    d.OKBtnClick();
    return int(QDialog::Accepted);
  });
  // Group 0 is everyone's: the store puts it back even where it had gone missing.
  EXPECT_EQ(memberships(localId), QString("0,%1,%2,%3").arg(a).arg(b).arg(c));

  // Right after, a user in no group: everything under "Not member of:".
  showMembership(loner, [](GroupMembershipDialog& d) {
    EXPECT_EQ(entries(child<QListWidget>(d, "SrcList")), QStringList({"A", "B", "C", "Everyone"}));
    EXPECT_TRUE(entries(child<QListWidget>(d, "DstList")).isEmpty());
    // ">>" adds the rest after what is there already.
    child<QListWidget>(d, "SrcList")->item(1)->setSelected(true);  // B
    d.IncludeBtnClick();
    d.IncAllBtnClick();
    EXPECT_EQ(entries(child<QListWidget>(d, "DstList")), QStringList({"B", "A", "C", "Everyone"}));
    // Tab goes from one list through the arrows to the other, as they stand on screen.
    QStringList chain;
    // Walks the focus chain once around from SrcList, keeping widgets that accept Tab; the first
    // six must follow the screen order.
    QWidget* w = child<QListWidget>(d, "SrcList");
    do {
      if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != child<QListWidget>(d, "SrcList"));
    EXPECT_EQ(chain.mid(0, 6), QStringList({"SrcList", "IncludeBtn", "IncAllBtn", "ExcludeBtn",
                                            "ExAllBtn", "DstList"}));
    return int(QDialog::Rejected);
  });

  // Everything moved out and OK: only the group everyone belongs to is left, so the user
  // cannot vanish from every board. Its entry cannot even be picked.
  showMembership(localId, [](GroupMembershipDialog& d) {
    // After "<<" only Everyone stays in DstList; it cannot be selected and both exclude buttons
    // are disabled, so it cannot be removed.
    d.ExcAllBtnClick();
    EXPECT_EQ(entries(child<QListWidget>(d, "DstList")), QStringList({"Everyone"}));
    EXPECT_FALSE(child<QPushButton>(d, "ExcludeBtn")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "ExAllBtn")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "IncludeBtn")->isEnabled());
    QListWidgetItem* everyone = child<QListWidget>(d, "DstList")->item(0);
    EXPECT_FALSE(everyone->flags().testFlag(Qt::ItemIsSelectable));
    everyone->setSelected(true);
    d.ExcludeBtnClick();
    EXPECT_EQ(entries(child<QListWidget>(d, "DstList")), QStringList({"Everyone"}));
    d.OKBtnClick();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(memberships(localId), "0");
  (void)b;
}

TEST_P(Groups, AFailedStoreLeavesTheOldMembershipsWhole) {
  const int a = group("A"), b = group("B");
  start();
  join(localId, a);
  // B takes one member only, and has one: joining it fails after the old memberships
  // were deleted.
  join(insertUser("COLL", "Col", "League"), b);
  // Group B holds one member and the colleague is already in it, so storing the local user's moves
  // must fail.
  exec(QString("CREATE UNIQUE INDEX OneMember ON GroupMembers (GroupID) WHERE GroupID = %1;")
           .arg(b));
  const QString refusal =
      either("UNIQUE constraint failed: GroupMembers.GroupID",
             "ERROR:  duplicate key value violates unique constraint \"onemember\"");
  showMembership(localId, [&refusal](GroupMembershipDialog& d) {
    d.IncAllBtnClick();
    // OKBtnClick must throw an AppError carrying the engine's message; the script catches it so
    // the dialog closes normally.
    try {
      d.OKBtnClick();
      ADD_FAILURE() << "the store should fail";
    } catch (const AppError& e) {
      EXPECT_TRUE(e.message().startsWith(refusal)) << e.message().toStdString();
    }
    return int(QDialog::Accepted);
  });
  // After the failure the stored memberships are still 0 and A.
  EXPECT_EQ(memberships(localId), QString("0,%1").arg(a));
}

TEST_P(Groups, GroupsAreAddedOnceRefusedBlankAndDeletedWithTheirMemberships) {
  const int sales = group("Sales");
  const int colleague = insertUser("COLL", "Col", "League");
  join(colleague, sales);
  start(true);
  // Leading and trailing spaces and quotes must survive both the list and the SQL; the stored row
  // is checked with the quotes doubled.
  const QString quoted = " O'Neil's team ";
  // Queues a script for the name prompt that expects an empty field, types the name, presses
  // Button1 and returns the prompt's result.
  auto typeName = [this](const QString& name) {
    onModal([name](ModalDialog& f) {
      auto& p = dynamic_cast<GroupNamePrompt&>(f);
      EXPECT_TRUE(child<QLineEdit>(p, "edtGroupName")->text().isEmpty());
      child<QLineEdit>(p, "edtGroupName")->setText(name);
      p.Button1Click();
      return p.result();
    });
  };
  showMembership(localId, [&](GroupMembershipDialog& d) -> int {
    EXPECT_TRUE(child<QPushButton>(d, "bbAddGroup")->isEnabled());
    // With nothing selected, deleting neither asks nor prompts.
    d.bbDelGroupClick();  // nothing picked yet: nothing happens
    EXPECT_TRUE(prompts().empty());

    // An empty name and a name of spaces are both refused with the same message.
    for (const QString& blank : {QString(""), QString("   ")}) {
      typeName(blank);
      d.bbAddGroupClick();
    }
    EXPECT_EQ(promptTexts(),
              QStringList({"The Group Name cannot be blank.", "The Group Name cannot be blank."}));

    typeName(quoted);
    d.bbAddGroupClick();
    EXPECT_TRUE(entries(child<QListWidget>(d, "SrcList")).contains(quoted));
    // The same name added a second time is refused as a duplicate.
    typeName(quoted);
    d.bbAddGroupClick();
    EXPECT_EQ(promptTexts().last(), "Cannot create group.  Duplicate name.");

    const auto found = child<QListWidget>(d, "SrcList")->findItems("Sales", Qt::MatchExactly);
    if (found.size() != 1) {
      ADD_FAILURE() << "Sales is not listed once";
      return int(QDialog::Rejected);
    }
    child<QListWidget>(d, "SrcList")->clearSelection();
    found[0]->setSelected(true);
    // setSelected fires no click, so the click handler is called by hand for the dialog to take up
    // the selection.
    d.SrcListClick(child<QListWidget>(d, "SrcList"));
    // Yes is queued to answer the confirmation, whose default button must be No.
    answer(MsgAnswer::Yes);
    d.bbDelGroupClick();
    EXPECT_EQ(promptTexts().last(), "Delete Group Sales?");
    EXPECT_EQ(prompts().back().defaultButton, MsgAnswer::No);
    EXPECT_FALSE(entries(child<QListWidget>(d, "SrcList")).contains("Sales"));
    EXPECT_EQ(d.selectedGroupId(), -1);
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups WHERE GroupName = ' O''Neil''s team ';"), 1);
  // Deleting Sales also removed the colleague's membership of it.
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM GroupMembers WHERE GroupID = %1;").arg(sales)), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groups WHERE GroupName = 'Sales';"), 0);
  EXPECT_TRUE(menuEntries().contains(quoted));  // administrators get the menu rebuilt
  expectNoPendingScripts();
}

TEST_P(Groups, AnOrdinaryUserEditsOnlyTheirOwnMemberships) {
  const int a = group("A");
  const int colleague = insertUser("COLL", "Col", "League");
  join(colleague, a);
  start(false);
  // Viewing a colleague as an ordinary user disables every control, and OK writes back the same
  // memberships, 0 and A.
  showMembership(colleague, [](GroupMembershipDialog& d) {
    EXPECT_FALSE(child<QPushButton>(d, "bbAddGroup")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "bbDelGroup")->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             child<QPushButton>(d, "IncludeBtn"), child<QPushButton>(d, "IncAllBtn"),
             child<QPushButton>(d, "ExcludeBtn"), child<QPushButton>(d, "ExAllBtn"),
             child<QListWidget>(d, "SrcList"), child<QListWidget>(d, "DstList")})
      EXPECT_FALSE(w->isEnabled());
    d.OKBtnClick();  // stores the same memberships again
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(memberships(colleague), QString("0,%1").arg(a));
  // An ordinary user may move their own groups, but adding groups stays disabled.
  showMembership(localId, [](GroupMembershipDialog& d) {
    EXPECT_TRUE(child<QListWidget>(d, "SrcList")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "bbAddGroup")->isEnabled());
    d.IncAllBtnClick();
    d.OKBtnClick();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(memberships(localId), QString("0,%1").arg(a));
  // A showing closed with the close box leaves no permission behind.
  frmSelectGroups->prepare(localId, true);
  showMembership(localId, [](GroupMembershipDialog&) { return int(QDialog::Rejected); });
  EXPECT_FALSE(frmSelectGroups->allowEdit());
}
