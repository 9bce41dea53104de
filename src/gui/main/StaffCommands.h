#pragma once

#include <QString>

class Session;
class TfrmSearch;

// The administrator's and everyone's commands about one colleague that are more than a
// dialog: deleting a user, the e-mail to them, and finding colleagues by name.
class StaffCommands {
 public:
  StaffCommands(Session& session, TfrmSearch& search) : m_session(session), m_search(search) {}
  // The user the commands act on, after the confirmations; true when deleted.
  bool DeleteUser();
  QString GetUserEmail(int userId);
  void SendEmailToReceiver();
  // Lists the colleagues whose name holds the text; true when the results were shown.
  bool Find(QString text);

 private:
  Session& m_session;
  TfrmSearch& m_search;
};
