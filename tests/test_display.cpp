#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "BoardFixture.h"
#include "core/data/DbLocation.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/messaging/MessageManager.h"

class SmallFaults : public BoardTest {};

TEST_F(SmallFaults, BrowseStartsInTheFolderOfTheTypedOrConfiguredDatabase) {
  createForms();
  const QString shared = path("share");
  ASSERT_TRUE(QDir().mkpath(shared + "/office"));
  struct Case {
    QString typed;
    QString configured;
    QString folder;
  };
  const Case cases[] = {
      {shared + "/office/board.QDB", path("board.QDB"), shared + "/office"},
      {"", shared + "/office/board.QDB", shared + "/office"},
      {"", "postgresql://host/board", QDir::homePath()},
      {shared + "/gone/board.QDB", path("board.QDB"), QDir(path(".")).absolutePath()},
  };
  for (const Case& c : cases) {
    SetDBPath(c.configured);
    frmDBFile->setFileName(c.typed);
    EXPECT_EQ(frmDBFile->browseFolder(), c.folder) << c.typed.toStdString();
  }
}

TEST_F(SmallFaults, TheManagersSentColumnShowsTheWholeTime) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  session().messages().send(colleague, localId, Clock::now(), "Hello", "");
  onModal([](ModalDialog& f) {
    bringToFront(f);
    auto* inbox = child<QTreeWidget>(f, "inList");
    EXPECT_EQ(inbox->topLevelItemCount(), 1);
    const QTreeWidgetItem* line = inbox->topLevelItem(0);
    const int needed = inbox->fontMetrics().horizontalAdvance(line->text(1));
    EXPECT_GE(inbox->header()->sectionSize(1), needed) << line->text(1).toStdString();
    return int(QDialog::Rejected);
  });
  frmMain->Home1Click();
  expectNoPendingScripts();
}

TEST(ShortTimes, DueBackAndSentTimesShowNoSecondsInTheLocalesShortForm) {
  struct Case {
    const char* locale;
    QDateTime at;
    QString shown;
  };
  const Case cases[] = {
      {"de_DE", QDateTime(QDate(2026, 12, 14), QTime(8, 0, 5)), "14.12.26 08:00"},
      {"en_US", QDateTime(QDate(2026, 12, 14), QTime(14, 30, 59)), "12/14/26 2:30 PM"},
      {"en_GB", QDateTime(QDate(2026, 12, 14), QTime(0, 0)), "14/12/2026"},
      {"C", QDateTime(QDate(2026, 12, 14), QTime(8, 0, 5)), "14 Dec 2026 08:00"},
  };
  const QLocale before;
  for (const Case& c : cases) {
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(DateTimeText::toShortDisplay(c.at), c.shown) << c.locale;
    EXPECT_FALSE(DateTimeText::shortTimeFormat().contains('s')) << c.locale;
  }
  QLocale::setDefault(before);
}

TEST_F(SmallFaults, TheStatusDialogShowsTheDueBackTimeWithoutSeconds) {
  start();
  exec(QString("UPDATE Users SET Status = 3, OutTime = '2026-03-11 09:00:07', "
               "InTime = '2026-03-11 13:15:09' WHERE UserID = %1;")
           .arg(localId));
  onModal([](ModalDialog& f) {
    EXPECT_EQ(child<QLabel>(f, "labTimeBack")->text(),
              DateTimeText::toShortDisplay(QDateTime(QDate(2026, 3, 11), QTime(13, 15))));
    EXPECT_FALSE(child<QLabel>(f, "labTimeBack")->text().contains(":09"));
    EXPECT_FALSE(child<QLabel>(f, "labOutTime")->text().contains(":07"));
    EXPECT_FALSE(child<QTimeEdit>(f, "BackTime")->displayFormat().contains('s'));
    return int(QDialog::Rejected);
  });
  session().selectUser(localId);
  frmMain->UserListDblClick();
  expectNoPendingScripts();
}

TEST_F(SmallFaults, TheSearchBoxListsTheRecentSearchesNewestFirstEachOnce) {
  start();
  auto* box = child<QComboBox>(*frmMain, "cbSearchName");
  EXPECT_EQ(box->count(), 0);
  // None of them is found; each is remembered all the same.
  for (const char* typed : {"ada", "bob", "Ada", "zed"}) {
    box->setEditText(typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  }
  QStringList listed;
  for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
  EXPECT_EQ(listed, QStringList({"zed", "Ada", "bob"}));
  EXPECT_EQ(box->currentText(), "zed");
}

// A window narrower than the toolbar must not cut a caption mid-word ("Internal
// …pointment"): what does not fit goes into the toolbar's overflow menu whole.
TEST_F(SmallFaults, ANarrowWindowShowsEveryToolbarCaptionWholeOrNotAtAll) {
  start();
  frmMain->show();
  frmMain->resize(420, 400);
  QApplication::processEvents();
  int shown = 0;
  for (int i = 1; i <= 14; ++i) {
    auto* b = frmMain->findChild<QToolButton*>(QString("ToolButton%1").arg(i));
    if (!b || !b->isVisible() || b->text().isEmpty()) continue;
    ++shown;
    const int needed = b->fontMetrics().horizontalAdvance(b->text());
    EXPECT_GE(b->contentsRect().width(), needed) << b->text().toStdString();
  }
  EXPECT_GT(shown, 0);
}
