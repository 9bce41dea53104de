#pragma once

#include <QString>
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
};

namespace Prompts {
MsgAnswer show(MsgType type, MsgButtons buttons, const QString& text,
               const QString& caption = QString());
using Handler = std::function<MsgAnswer(const PromptRequest&)>;
void setHandler(Handler h);  // empty: real message boxes
}  // namespace Prompts
