#pragma once

class Session;
class TfrmMessagefrm;
class TfrmMessages;

// The board's side of messaging: the prompt for new messages and the opening of the
// unread ones, and the commands that start the message window and the manager.
class MessageCommands {
 public:
  MessageCommands(Session& session, TfrmMessagefrm& messageWindow, TfrmMessages& manager)
      : m_session(session), m_messageWindow(messageWindow), m_manager(manager) {}

  // Asks whether to read new messages when the local user's flag is raised, and opens
  // each unread one in turn on Yes. Never while the message window is open, never twice
  // at once.
  void CheckMessages();
  void NewMessage1Click();
  void Home1Click();
  // A message to the user the commands act on.
  void SendToReceiver();

 private:
  Session& m_session;
  TfrmMessagefrm& m_messageWindow;
  TfrmMessages& m_manager;
  bool m_checking = false;
};
