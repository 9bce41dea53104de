#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Every message box of the program goes through here, so tests can answer them and
// assert their exact texts.
enum class MsgType { Information, Warning, Error, Confirmation, Plain };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct PromptRequest {
  MsgType type;
  MsgButtons buttons;
  QString text;
  QString caption;
  MsgAnswer defaultButton;  // the button Enter presses
  // The words of the buttons, in the order Yes, No, Cancel (Ok alone); empty: the
  // standard words.
  QStringList buttonWords;
};

namespace Prompts {
// The answer that changes nothing: No, Cancel where offered, Ok for a box without a question.
MsgAnswer safeAnswer(MsgButtons buttons);
// A question's default button is the answer that changes nothing unless the caller names
// another, so a stray Enter can never be what destroys data. A question that deletes or
// overwrites names No itself, so the reader sees it; Yes is the default only where asked for.
MsgAnswer show(MsgType type, MsgButtons buttons, const QString& text,
               const QString& caption = QString());
MsgAnswer show(MsgType type, MsgButtons buttons, MsgAnswer defaultButton, const QString& text,
               const QString& caption = QString());
// A question whose buttons say what they do.
MsgAnswer ask(MsgButtons buttons, MsgAnswer defaultButton, const QString& text,
              const QStringList& buttonWords);
using Handler = std::function<MsgAnswer(const PromptRequest&)>;
void setHandler(Handler h);  // empty: real message boxes
}  // namespace Prompts
