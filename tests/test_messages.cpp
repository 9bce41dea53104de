// Messages between two clients on one file: the window, the prompt and the manager.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "EngineFixture.h"
#include "app/Windows.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlTransaction.h"
#include "gui/messaging/MessageCommands.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/messaging/MessageManager.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
const QString kPrompt = "You have new messages.  Would you like to read them now?";
const QString kNoRecipient = "Cannot find recipient.  Cannot Send.";

MessageDialog& window(ModalDialog& f) {
  return dynamic_cast<MessageDialog&>(f);
}
}  // namespace

class Messages : public EngineBoardTest {
 protected:
  void SetUp() override {
    EngineBoardTest::SetUp();
    colleague = insertUser("COLL", "Col", "League");
  }
  // Writes a message on this board's message window, as "Write Message" does.
  void write(const QString& to, const QString& subject, const QString& body,
             bool expectSent = true) {
    onModal([=](ModalDialog& f) {
      child<QComboBox>(f, "cbTo")->setEditText(to);
      child<QLineEdit>(f, "edtSubject")->setText(subject);
      child<QPlainTextEdit>(f, "memMessage")->setPlainText(body);
      EXPECT_EQ(window(f).btnSendClick(), expectSent) << to.toStdString();
      return int(expectSent ? QDialog::Accepted : QDialog::Rejected);
    });
    frmMain->NewMessage1Click();
  }
  // Shows a window for real, as the modal showing does, so focus and keys act as on screen.
  static void showForReal(QWidget& f) {
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
  }
  qint64 flagOf(int userId) {
    return scalar(QString("SELECT NewMessages FROM Users WHERE UserID = %1;").arg(userId));
  }
  int colleague = 0;
};

INSTANTIATE_ON_BOTH_ENGINES(Messages);

TEST_P(Messages, ASentMessagePromptsTheRecipientWhoseYesOpensAndStampsIt) {
  start();
  write("league, col (coll)", "Lunch 'today'?",
        "Shall we?\nAt one \U0001F600 \u05e9\u05dc\u05d5\u05dd");
  EXPECT_EQ(flagOf(colleague), 1);
  EXPECT_EQ(text("SELECT Message FROM Messages;"),
            "Shall we?\r\nAt one \U0001F600 \u05e9\u05dc\u05d5\u05dd");
  EXPECT_EQ(text("SELECT Subject FROM Messages;"), "Lunch 'today'?");
  EXPECT_EQ(text("SELECT TimeSent FROM Messages;"), "2026-03-11 10:00:02");

  // The colleague's client on the same file.
  Windows other;
  other.session().db().setLocation(setupLocation());
  other.session().loadLocalUser("COLL");
  bringToFront(other.main());
  answer(MsgAnswer::No);
  other.main().CheckMessages();
  EXPECT_EQ(promptTexts().last(), kPrompt);
  EXPECT_EQ(flagOf(colleague), 1);  // No: asked again at the next timed refresh
  other.main().CheckMessages();     // a pass a moment later does not ask again
  EXPECT_EQ(promptTexts().size(), 1);
  Clock::setFixed(Clock::now().addSecs(51));
  answer(MsgAnswer::Yes);
  onModal([](ModalDialog& f) {
    EXPECT_EQ(window(f).mode(), TMessageMode::mmRead);
    EXPECT_EQ(child<QLabel>(f, "lbFrom")->text(), "Ter, Tess");
    EXPECT_EQ(child<QComboBox>(f, "cbTo")->currentText(), "League, Col");
    EXPECT_EQ(child<QLineEdit>(f, "edtSubject")->text(), "Lunch 'today'?");
    EXPECT_EQ(child<QPlainTextEdit>(f, "memMessage")->toPlainText(),
              "Shall we?\nAt one \U0001F600 \u05e9\u05dc\u05d5\u05dd");
    EXPECT_FALSE(child<QLabel>(f, "lbReadDate")->text().isEmpty());
    EXPECT_TRUE(child<QPushButton>(f, "btnSend")->isHidden());
    return int(QDialog::Rejected);
  });
  other.main().CheckMessages();
  expectNoPendingScripts();
  EXPECT_EQ(promptTexts().size(), 2);
  EXPECT_EQ(flagOf(colleague), 0);
  EXPECT_EQ(text("SELECT TimeRead FROM Messages;"), "2026-03-11 10:00:53");
  other.main().CheckMessages();  // nothing new: no prompt
  EXPECT_EQ(promptTexts().size(), 2);
}

TEST_P(Messages, AfterNoOrATellTheSameMessagesWaitForTheNextTimedRefreshANewOneDoesNot) {
  start();
  // The colleague's client on the same file, its messaging driven as its board drives it.
  Windows other;
  other.session().db().setLocation(setupLocation());
  other.session().loadLocalUser("COLL");
  MessageCommands commands(other.session(), other.messageWindowOnUse(), other.messagesOnUse());
  bool inFront = false;
  int told = 0;
  commands.setDesk({[&] { return inFront; }, [&](const QStringList&) { ++told; }, {}, {}, {}});
  int asked = 0;
  Prompts::setHandler([&](const PromptRequest&) {
    ++asked;
    Clock::setFixed(Clock::now().addSecs(5));  // the person thinks before answering
    return MsgAnswer::No;
  });
  const auto send = [&] {
    session().messages().send(localId, colleague, Clock::now(), "Hello", "");
  };
  const auto later = [](int secs) { Clock::setFixed(Clock::now().addSecs(secs)); };

  // Behind another application: told once, not at every pass; a new message is told.
  send();
  commands.CheckMessages();
  commands.CheckMessages();
  EXPECT_EQ(told, 1);
  send();
  commands.CheckMessages();
  EXPECT_EQ(told, 2);
  later(51);
  commands.CheckMessages();
  EXPECT_EQ(told, 3);

  // In front: No holds until the next timed refresh, counted from the question, not from
  // the answer; a new message asks at once.
  inFront = true;
  commands.CheckMessages();
  EXPECT_EQ(asked, 1);
  later(10);
  commands.CheckMessages();
  EXPECT_EQ(asked, 1);
  later(36);  // 51 s after the question, 46 after the answer
  commands.CheckMessages();
  EXPECT_EQ(asked, 2);
  send();
  commands.CheckMessages();
  EXPECT_EQ(asked, 3);
}

// Where the desktop has a notification service, new messages are told by its notice, with
// Read and Later, and no question takes the focus; without one, the question comes.
TEST_P(Messages, ADesktopNotificationTellsOfNewMessagesAndReadOpensThem) {
  start();
  Windows other;
  other.session().db().setLocation(setupLocation());
  other.session().loadLocalUser("COLL");
  MessageCommands commands(other.session(), other.messageWindowOnUse(), other.messagesOnUse());
  bool desktopServes = true;
  QList<QStringList> notices;
  commands.setDesk({[] { return true; },
                    {},
                    {},
                    [&](const QStringList& senders) {
                      if (desktopServes) notices << senders;
                      return desktopServes;
                    },
                    {}});
  const auto send = [&](const QString& subject) {
    session().messages().send(localId, colleague, Clock::now(), subject, "");
  };
  send("one");
  commands.CheckMessages();
  commands.CheckMessages();  // told once, not at every pass
  send("two");
  commands.CheckMessages();  // a new one is told again
  EXPECT_EQ(notices, QList<QStringList>({{"Ter, Tess"}, {"Ter, Tess"}}));
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();

  // Read on the notice: each unread message opens in turn, and the flag falls.
  QStringList opened;
  for (int i = 0; i < 2; ++i)
    onModal([&](ModalDialog& f) {
      opened << child<QLineEdit>(f, "edtSubject")->text();
      return int(QDialog::Rejected);
    });
  commands.readNewMessages();
  expectNoPendingScripts();
  EXPECT_EQ(opened, QStringList({"one", "two"}));
  EXPECT_EQ(flagOf(colleague), 0);

  // No notification service: the question, as before.
  desktopServes = false;
  send("three");
  answer(MsgAnswer::No);
  commands.CheckMessages();
  EXPECT_EQ(promptTexts(), QStringList{kPrompt});
}

TEST_P(Messages, TheFlagFallsOnlyWhenNoUnreadMessageIsLeft) {
  start();
  for (int i = 1; i <= 3; ++i)
    session().messages().send(localId, localId, Clock::now(), QString("m%1").arg(i), "");
  // Opening one of three from the manager leaves the flag up for the other two.
  const int first = static_cast<int>(scalar("SELECT MIN(MessageID) FROM Messages;"));
  session().messages().MarkMessageRead(first, localId, Clock::now());
  EXPECT_EQ(flagOf(localId), 1);
  // Yes opens the two left, one after the other.
  bringToFront(*frmMain);
  answer(MsgAnswer::Yes);
  QStringList opened;
  for (int i = 0; i < 2; ++i)
    onModal([&opened](ModalDialog& f) {
      opened << child<QLineEdit>(f, "edtSubject")->text();
      return int(QDialog::Rejected);
    });
  frmMain->CheckMessages();
  expectNoPendingScripts();
  EXPECT_EQ(opened, QStringList({"m2", "m3"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages WHERE TimeRead IS NULL;"), 0);
  EXPECT_EQ(flagOf(localId), 0);
}

TEST_P(Messages, RecipientsMustBeAWholeEntryAndStillExist) {
  start();
  struct Case {
    QString typed;
    bool sent;
  } cases[] = {{"League, Col (COLL)", true},
               {"LEAGUE, COL (coll)", true},
               {"League, Col", false},
               {"Nobody", false},
               {"", false}};
  for (const auto& c : cases) write(c.typed, "s", "b", c.sent);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages;"), 2);
  EXPECT_EQ(promptTexts(), QStringList(3, kNoRecipient));

  // The colleague is deleted while the window is open: nothing is stored, it stays open.
  onModal([this](ModalDialog& f) {
    child<QComboBox>(f, "cbTo")->setEditText("League, Col (COLL)");
    exec(QString("DELETE FROM Users WHERE UserID = %1;").arg(colleague));
    EXPECT_FALSE(window(f).btnSendClick());
    // A NUL cannot be sent either.
    child<QComboBox>(f, "cbTo")->setEditText("Ter, Tess (TESTER)");
    child<QPlainTextEdit>(f, "memMessage")->setPlainText(QString("a") + QChar(0) + "b");
    EXPECT_FALSE(window(f).btnSendClick());
    child<QPlainTextEdit>(f, "memMessage")->setPlainText(QString(10000, 'x'));
    EXPECT_TRUE(window(f).btnSendClick());
    return int(QDialog::Accepted);
  });
  frmMain->NewMessage1Click();
  EXPECT_EQ(promptTexts().mid(3),
            QStringList({kNoRecipient,
                         "The message holds a NUL character, which cannot be sent. "
                         "Please remove it."}));
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Messages WHERE ToUserID = %1;").arg(localId)), 1);
  EXPECT_EQ(scalar("SELECT MAX(length(Message)) FROM Messages;"), 10000);
}

TEST_P(Messages, TheManagerListsBothWaysReadsAndDeletesTheRememberedRow) {
  start();
  MessageStore& store = session().messages();
  store.send(localId, localId, Clock::now(), "to myself", "");
  Clock::advanceMs(1000);
  sendAs(colleague, localId, "from Col");
  Clock::advanceMs(1000);
  store.send(localId, colleague, Clock::now(), "to Col", "");
  exec(QString("DELETE FROM Users WHERE UserID = %1;").arg(colleague));  // the sender leaves

  onModal([this](ModalDialog& f) {
    auto& m = dynamic_cast<MessageManager&>(f);
    auto* in = child<QTreeWidget>(f, "inList");
    auto* sent = child<QTreeWidget>(f, "sentList");
    auto rows = [](QTreeWidget* l) {
      QStringList out;
      for (int i = 0; i < l->topLevelItemCount(); ++i)
        out << l->topLevelItem(i)->text(0) + "|" + l->topLevelItem(i)->text(2);
      return out;
    };
    EXPECT_EQ(rows(in),
              QStringList({"|from Col", "Ter, Tess|to myself"}));  // a deleted sender: empty From
    EXPECT_EQ(rows(sent), QStringList({"|to Col", "Ter, Tess|to myself"}));
    m.inListKeyUp(46);  // nothing remembered: nothing happens
    m.inListKeyUp(13);

    // Enter reads the remembered row, even with the focus in the other list.
    in->setCurrentItem(in->topLevelItem(1));
    onModal([](ModalDialog& w) {
      EXPECT_EQ(child<QLineEdit>(w, "edtSubject")->text(), "to myself");
      return int(QDialog::Rejected);
    });
    sent->setFocus();
    m.inListKeyUp(13);
    EXPECT_EQ(in->topLevelItem(1)->data(0, Qt::UserRole + 1).toBool(), true);  // read now

    // Delete through the Sent Items row removes it from the Inbox too.
    sent->setCurrentItem(sent->topLevelItem(1));
    answer(MsgAnswer::Yes);
    m.inListKeyUp(46);
    EXPECT_TRUE(
        prompts().back().text.startsWith("Deleting Message:\r\nSubject to myself\r\nSent "));
    EXPECT_EQ(prompts().back().defaultButton, MsgAnswer::No);
    EXPECT_EQ(rows(in), QStringList({"|from Col"}));
    EXPECT_EQ(rows(sent), QStringList({"|to Col"}));
    EXPECT_EQ(m.selectedMessageItem(), nullptr);
    return int(QDialog::Rejected);
  });
  frmMain->Home1Click();
  expectNoPendingScripts();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages;"), 2);
}

TEST_P(Messages, NoPromptWhileTheMessageWindowIsOpenAndSendToReceiverFixesTheRecipient) {
  start();
  sendAs(colleague, localId, "hello");
  session().selectUser(colleague);
  onModal([this](ModalDialog& f) {
    EXPECT_EQ(child<QComboBox>(f, "cbTo")->currentText(), "League, Col (COLL)");
    EXPECT_FALSE(child<QComboBox>(f, "cbTo")->isEnabled());
    bringToFront(f);           // as on screen
    frmMain->CheckMessages();  // no prompt over the open window
    f.hide();
    return int(QDialog::Rejected);
  });
  frmMain->SendToReceiver();
  EXPECT_TRUE(prompts().empty());
}

TEST_P(Messages, TheManagerAsksOnlyAboutARowTheUserSelectedAndNamesIt) {
  start();
  MessageStore& store = session().messages();
  sendAs(colleague, localId, "from Col");
  Clock::advanceMs(1000);
  store.send(localId, colleague, Clock::now(), "to Col", "");
  Clock::advanceMs(1000);
  sendAs(colleague, localId, "newest from Col");
  auto question = [](QTreeWidgetItem* row) {
    return "Deleting Message:\r\nSubject " + row->text(2) + "\r\nSent " + row->text(1);
  };

  onModal([&](ModalDialog& f) {
    showForReal(f);
    auto* in = child<QTreeWidget>(f, "inList");
    auto* sent = child<QTreeWidget>(f, "sentList");
    // Taking the focus makes a row current, as Qt does; nobody selected it.
    in->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), in);
    EXPECT_NE(in->currentItem(), nullptr);
    EXPECT_TRUE(in->selectedItems().isEmpty());
    QTest::keyClick(in, Qt::Key_Delete);  // nothing selected: no question
    QTest::keyClick(in, Qt::Key_Return);  // and no message opened
    EXPECT_TRUE(prompts().empty());

    // Tab into a list with no message chosen: its current row is the one, as Enter and
    // Delete then act on.
    sent->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(sent->selectedItems(), QList<QTreeWidgetItem*>({sent->currentItem()}));
    answer(MsgAnswer::No);
    QTest::keyClick(sent, Qt::Key_Delete);
    EXPECT_EQ(promptTexts(), QStringList({question(sent->currentItem())}));
    prompts_.clear();

    // An Inbox row is clicked; Tab goes on to Sent Items, whose first row becomes current.
    QTreeWidgetItem* chosen = in->topLevelItem(1);
    QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, in->visualItemRect(chosen).center());
    QTest::keyClick(in, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sent);
    EXPECT_NE(sent->currentItem(), nullptr);
    answer(MsgAnswer::No);
    QTest::keyClick(sent, Qt::Key_Delete);
    EXPECT_EQ(promptTexts(), QStringList({question(chosen)}));
    EXPECT_EQ(prompts().back().defaultButton, MsgAnswer::No);

    // Clicking a Sent row makes it the one: the Inbox row is no longer highlighted.
    QTreeWidgetItem* sentRow = sent->topLevelItem(0);
    QTest::mouseClick(sent->viewport(), Qt::LeftButton, {}, sent->visualItemRect(sentRow).center());
    EXPECT_TRUE(in->selectedItems().isEmpty());
    const QString sentQuestion = question(sentRow);
    answer(MsgAnswer::Yes);
    QTest::keyClick(sent, Qt::Key_Delete);
    EXPECT_EQ(promptTexts().last(), sentQuestion);
    f.hide();
    return int(QDialog::Rejected);
  });
  frmMain->Home1Click();
  expectNoPendingScripts();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages;"), 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages WHERE Subject = 'to Col';"), 0);
}

TEST_P(Messages, EnterInTheSubjectGoesOnToTheBodyAndOnlySendOrCtrlEnterSends) {
  start();
  onModal([this](ModalDialog& f) {
    showForReal(f);
    auto* to = child<QComboBox>(f, "cbTo");
    auto* subject = child<QLineEdit>(f, "edtSubject");
    auto* body = child<QPlainTextEdit>(f, "memMessage");
    to->setEditText("League, Col (COLL)");
    QTest::keyClick(to, Qt::Key_Return);
    subject->setFocus();
    QTest::keyClicks(subject, "Lunch?");
    QTest::keyClick(subject, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), body);
    QTest::keyClicks(body, "At one");
    QTest::keyClick(body, Qt::Key_Return);
    QTest::keyClicks(body, "or two");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages;"), 0);
    EXPECT_EQ(flagOf(colleague), 0);

    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
    return f.result();
  });
  frmMain->NewMessage1Click();
  expectNoPendingScripts();
  EXPECT_EQ(text("SELECT Subject FROM Messages;"), "Lunch?");
  EXPECT_EQ(text("SELECT Message FROM Messages;"), "At one\r\nor two");
  EXPECT_EQ(flagOf(colleague), 1);
}

TEST_P(Messages, ASendThatWaitsForAColleaguesLockKeepsTheWindowPaintingSaysSoThenLands) {
  start();
  // A colleague's open transaction holds the recipient's row (on the file, every write).
  SqlDatabase peer;
  peer.setLocation(setupLocation());
  auto held = std::make_unique<SqlTransaction>(peer);
  peer.execScript(QString("UPDATE Users SET Note = 'held' WHERE UserID = %1;").arg(colleague));
  const auto notice = [this] { return child<QLabel>(*frmMain, "StatusNotice")->text(); };
  // Timers still run while the send waits: one of them lets the lock go once the board
  // has said that it waits.
  QStringList seen;
  QTimer release;
  QObject::connect(&release, &QTimer::timeout, [&] {
    if (notice().isEmpty() || !held) return;
    seen << notice();
    held->commit();
    held.reset();
  });
  release.start(20);
  write("league, col (coll)", "Held", "Wait for it");
  release.stop();
  EXPECT_EQ(seen, QStringList{either("Waiting for the shared file...",
                                     "Waiting for the database server...")});
  EXPECT_FALSE(held) << "the send ended before the lock was let go";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages;"), 1);
  EXPECT_EQ(flagOf(colleague), 1);
  EXPECT_EQ(notice(), "");
  EXPECT_TRUE(promptTexts().isEmpty()) << promptTexts().join('|').toStdString();
}

TEST_P(Messages, AMessageReadIsAnsweredFromTheSameWindowQuotingIt) {
  start();
  sendAs(colleague, localId, "Lunch?", "At one\nor two");
  const int id = static_cast<int>(scalar("SELECT MAX(MessageID) FROM Messages;"));
  MessageDialog& w = windows_->messageWindow();
  onModal([&](ModalDialog& f) {
    EXPECT_FALSE(child<QPushButton>(f, "btnReply")->isHidden());
    window(f).btnReplyClick();
    EXPECT_EQ(window(f).mode(), TMessageMode::mmNewToReceiver);
    EXPECT_TRUE(child<QPushButton>(f, "btnReply")->isHidden());
    EXPECT_FALSE(child<QPushButton>(f, "btnSend")->isHidden());
    EXPECT_EQ(child<QComboBox>(f, "cbTo")->currentText(), "League, Col (COLL)");
    EXPECT_FALSE(child<QComboBox>(f, "cbTo")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "edtSubject")->text(), "Re: Lunch?");
    auto* body = child<QPlainTextEdit>(f, "memMessage");
    EXPECT_FALSE(body->isReadOnly());
    EXPECT_TRUE(body->toPlainText().startsWith("\n\nLeague, Col wrote on "))
        << body->toPlainText().toStdString();
    EXPECT_TRUE(body->toPlainText().endsWith(":\n> At one\n> or two"))
        << body->toPlainText().toStdString();
    body->insertPlainText("One it is.");
    EXPECT_TRUE(window(f).btnSendClick());
    return int(QDialog::Accepted);
  });
  w.prepare(TMessageMode::mmRead, id);
  Modal::exec(w);
  expectNoPendingScripts();
  EXPECT_EQ(text("SELECT Subject FROM Messages WHERE MessageID > " + QString::number(id) + ";"),
            "Re: Lunch?");
  EXPECT_EQ(scalar("SELECT ToUserID FROM Messages WHERE MessageID > " + QString::number(id) + ";"),
            colleague);
  EXPECT_TRUE(text("SELECT Message FROM Messages WHERE MessageID > " + QString::number(id) + ";")
                  .startsWith("One it is.\r\n"));
  // One's own sent message has nobody to answer.
  onModal([](ModalDialog& f) {
    EXPECT_TRUE(child<QPushButton>(f, "btnReply")->isHidden());
    return int(QDialog::Rejected);
  });
  w.prepare(TMessageMode::mmRead, id + 1);
  Modal::exec(w);
  expectNoPendingScripts();
}
