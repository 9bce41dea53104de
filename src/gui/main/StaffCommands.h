#pragma once

#include <QCoreApplication>
#include <QString>

#include "gui/widgets/Lazy.h"

class Session;
class SearchDialog;
class GroupMembershipDialog;
class StaffDetailsDialog;

// The administrator's and everyone's commands about one colleague that are more than a
// dialog: deleting a user, the e-mail to them, and finding colleagues by name.
class StaffCommands {
  Q_DECLARE_TR_FUNCTIONS(StaffCommands)

 public:
  StaffCommands(Session& session, Lazy<SearchDialog>& search, Lazy<StaffDetailsDialog>& details,
                Lazy<GroupMembershipDialog>& groups)
      : m_session(session), m_search(search), m_details(details), m_groups(groups) {}
  // The selected user's details and group membership; either may be edited by an
  // administrator or by the user themself.
  void ChangeDetails();
  void SelectGroups();
  // The user the commands act on, after the confirmations; true when deleted.
  bool DeleteUser();
  QString GetUserEmail(int userId);
  void SendEmailToReceiver();
  // Lists the colleagues whose name holds the text; true when the results were shown.
  bool Find(QString text);

 private:
  Session& m_session;
  Lazy<SearchDialog>& m_search;
  Lazy<StaffDetailsDialog>& m_details;
  Lazy<GroupMembershipDialog>& m_groups;
};
