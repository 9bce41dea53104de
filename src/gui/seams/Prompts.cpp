/*
 * Shows every message box either through an installed handler or as a QMessageBox. The request is
 * normalised first: a default button the box does not offer becomes the safe answer. Only after
 * that does a handler see it, so tests observe the default that would really apply. Captions fall
 * back to a per-type title, and custom button words replace the standard ones. Escape always gives
 * the safe answer.
 */
#include "gui/seams/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace {
Prompts::Handler handler;

// A plain message has no type title and uses the application name instead.
QString defaultCaption(MsgType t) {
  switch (t) {
    case MsgType::Information:
      //: Title of a message box
      return QCoreApplication::translate("Prompts", "Information");
    case MsgType::Warning:
      //: Title of a message box
      return QCoreApplication::translate("Prompts", "Warning");
    case MsgType::Error:
      //: Title of a message box
      return QCoreApplication::translate("Prompts", "Error");
    case MsgType::Confirmation:
      //: Title of a message box that asks a question
      return QCoreApplication::translate("Prompts", "Confirm");
    case MsgType::Plain:
      break;
  }
  return QApplication::applicationName();
}

// Tells whether a button set contains an answer. YesNoCancel offers everything except Ok; for
// example, a default of Ok with YesNo is not offered.
bool offers(MsgButtons buttons, MsgAnswer answer) {
  switch (buttons) {
    case MsgButtons::Ok:
      return answer == MsgAnswer::Ok;
    case MsgButtons::YesNo:
      return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    case MsgButtons::YesNoCancel:
      break;
  }
  return answer != MsgAnswer::Ok;
}
}  // namespace

namespace Prompts {
// Declared ahead so the overloads above the definition can forward to it.
MsgAnswer show(PromptRequest request);

void setHandler(Handler h) {
  handler = std::move(h);
}

// Maps Ok to Ok, YesNo to No and YesNoCancel to Cancel.
MsgAnswer safeAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return MsgAnswer::Ok;
    case MsgButtons::YesNo:
      return MsgAnswer::No;
    case MsgButtons::YesNoCancel:
      break;
  }
  return MsgAnswer::Cancel;
}

MsgAnswer show(MsgType type, MsgButtons buttons, const QString& text, const QString& caption) {
  return show(type, buttons, safeAnswer(buttons), text, caption);
}

MsgAnswer show(MsgType type, MsgButtons buttons, MsgAnswer defaultButton, const QString& text,
               const QString& caption) {
  return show(PromptRequest{type, buttons, text, caption, defaultButton, {}});
}

MsgAnswer ask(MsgButtons buttons, MsgAnswer defaultButton, const QString& text,
              const QStringList& buttonWords) {
  return show(
      PromptRequest{MsgType::Confirmation, buttons, text, QString(), defaultButton, buttonWords});
}

MsgAnswer show(PromptRequest request) {
  const MsgType type = request.type;
  const MsgButtons buttons = request.buttons;
  const QString text = request.text;
  const QString caption = request.caption;
  // For example, YesNo with a requested Cancel default becomes No.
  if (!offers(buttons, request.defaultButton)) request.defaultButton = safeAnswer(buttons);
  const MsgAnswer defaultButton = request.defaultButton;
  if (handler) return handler(request);
  // The box is parented to whichever window is active.
  QMessageBox box(QApplication::activeWindow());
  switch (type) {
    case MsgType::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgType::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgType::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgType::Confirmation:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgType::Plain:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  box.setWindowTitle(caption.isEmpty() ? defaultCaption(type) : caption);
  box.setText(text);
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const QMessageBox::StandardButton order[] = {QMessageBox::Yes, QMessageBox::No,
                                               QMessageBox::Cancel};
  // At most three words are used. A word whose button the box lacks, such as Cancel in YesNo, is
  // skipped. With Ok only, each word in turn is set on the Ok button.
  for (qsizetype i = 0; i < request.buttonWords.size() && i < 3; ++i)
    if (QAbstractButton* b = box.button(buttons == MsgButtons::Ok ? QMessageBox::Ok : order[i]))
      b->setText(request.buttonWords[i]);
  // Qt would make Yes the default of a question: the caller's choice is set explicitly.
  const auto standard = [](MsgAnswer a) {
    switch (a) {
      case MsgAnswer::Yes:
        return QMessageBox::Yes;
      case MsgAnswer::No:
        return QMessageBox::No;
      case MsgAnswer::Ok:
        return QMessageBox::Ok;
      case MsgAnswer::Cancel:
        break;
    }
    return QMessageBox::Cancel;
  };
  box.setDefaultButton(standard(defaultButton));
  // Escape presses the safe answer's button.
  box.setEscapeButton(box.button(standard(safeAnswer(buttons))));
  // The failure box of ErrorReporter, known by its caption in the language shown.
  box.setWindowFlag(Qt::WindowStaysOnTopHint,
                    caption == QCoreApplication::translate("ErrorReporter", "Exception"));
  // Any result other than Yes, No or Ok, including closing the box, is reported as Cancel.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Ok:
      return MsgAnswer::Ok;
    default:
      return MsgAnswer::Cancel;
  }
}
}  // namespace Prompts
