// The program's questions as real message boxes: which answer Enter and Escape give.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "Fixture.h"

namespace {
// Presses `key` in the first message box that opens, where the keyboard focus is in it,
// as a person would; closes any box still open after ten seconds so no run can hang.
void pressInNextBox(Qt::Key key, QString& defaultCaption) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, key, &defaultCaption] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
  });
  poll->start();
  QTimer::singleShot(10000, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->reject();
  });
}
}  // namespace

class QuestionBox : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    Prompts::setHandler(nullptr);  // the real boxes
  }
};

TEST_F(QuestionBox, EnterGivesTheDefaultAndEscapeTheAnswerThatChangesNothing) {
  struct Case {
    const char* what;
    MsgButtons buttons;
    std::optional<MsgAnswer> asked;  // the default the caller names, if any
    MsgAnswer enter, escape;
  } cases[] = {
      {"a question that names no default", MsgButtons::YesNo, {}, MsgAnswer::No, MsgAnswer::No},
      {"a question that destroys data", MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No,
       MsgAnswer::No},
      {"a harmless question asking for Yes", MsgButtons::YesNo, MsgAnswer::Yes, MsgAnswer::Yes,
       MsgAnswer::No},
      {"a default that is not offered", MsgButtons::YesNo, MsgAnswer::Cancel, MsgAnswer::No,
       MsgAnswer::No},
      {"three answers, none named",
       MsgButtons::YesNoCancel,
       {},
       MsgAnswer::Cancel,
       MsgAnswer::Cancel},
      {"three answers, Yes named", MsgButtons::YesNoCancel, MsgAnswer::Yes, MsgAnswer::Yes,
       MsgAnswer::Cancel},
      {"a box that asks nothing", MsgButtons::Ok, {}, MsgAnswer::Ok, MsgAnswer::Ok},
  };
  for (const Case& c : cases)
    for (const auto& [key, expected] :
         {std::pair{Qt::Key_Return, c.enter}, std::pair{Qt::Key_Escape, c.escape}}) {
      QString defaultCaption;
      pressInNextBox(key, defaultCaption);
      const MsgAnswer got = c.asked
                                ? Prompts::show(MsgType::Confirmation, c.buttons, *c.asked, "Sure?")
                                : Prompts::show(MsgType::Confirmation, c.buttons, "Sure?");
      EXPECT_EQ(got, expected) << c.what << (key == Qt::Key_Return ? ", Enter" : ", Escape");
      EXPECT_FALSE(defaultCaption.isEmpty()) << c.what << ": no default button";
    }
}
