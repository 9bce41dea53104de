/*
 * Carries out the staff commands on the session's selected user: deleting them after
 * confirmations, mailing them, finding colleagues by name, and opening the details and group
 * dialogs. Each command reads the selected and local user ids from the session at the moment it
 * runs, so it acts on whatever is selected then. The dialogs are held by reference and prepared
 * before each modal run.
 */
#include "gui/main/StaffCommands.h"

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/platform/MailtoLink.h"
#include "gui/dialogs/GroupMembershipDialog.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/main/DesktopLinks.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

bool StaffCommands::DeleteUser() {
  return withContext(QStringLiteral("TfrmMain.DeleteUser>"), [this] {
    const int id = m_session.selectedUserId();
    const auto row = m_session.staff().details(id);
    // The id has no staff row: the error names the id and nothing is deleted.
    if (!row) {
      Prompts::show(MsgType::Error, MsgButtons::Ok,
                    tr("Could not find userid : %1").arg(QString::number(id)));
      return false;
    }
    // The default answer is No, so Enter cancels; any answer other than Yes stops the deletion.
    if (Prompts::show(MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
                      //: %1 is the last name, %2 the first name, %3 the account name
                      tr("Are you sure you want to delete user : \r\n%1, %2 (%3)?")
                          .arg(row->lastName, row->firstName, row->accountName)) != MsgAnswer::Yes)
      return false;
    // Deleting one's own row ends one's administration: asked once more, plainly.
    if (id == m_session.localUserId() &&
        Prompts::show(
            MsgType::Warning, MsgButtons::YesNo, MsgAnswer::No,
            tr("This is your own account. Deleting it takes you off every board and ends your "
               "rights as administrator. Delete your own account?")) != MsgAnswer::Yes)
      return false;
    // Reached only after the first confirmation, and for one's own account after the second as
    // well; true tells the caller the row went.
    m_session.staff().deleteUser(id);
    return true;
  });
}

QString StaffCommands::GetUserEmail(int userId) {
  try {
    return m_session.staff().GetUserEmail(userId);
  } catch (const AppError& e) {
    Prompts::show(MsgType::Error, MsgButtons::Ok, e.message());
    throw;
  }
}

void StaffCommands::SendEmailToReceiver() {
  const QString address = GetUserEmail(m_session.selectedUserId());
  const QString sender = m_session.staff().fullName(m_session.localUserId());
  DesktopLinks::openLink(
      //: Subject of an e-mail to a colleague; %1 is the sender's name
      MailtoLink(address, tr("Pellora Message from %1").arg(sender)),
      tr("No e-mail program could be started. Please check that one is set up on this computer."));
}

bool StaffCommands::Find(QString text) {
  // Every character at or below code 32 (space and control characters) is trimmed from both ends,
  // e.g. "  Smith\t" becomes "Smith"; all-blank text returns false without a search.
  qsizetype b = 0, e = text.size();
  while (b < e && text[b].unicode() <= 32) ++b;
  while (e > b && text[e - 1].unicode() <= 32) --e;
  text = text.mid(b, e - b);
  if (text.isEmpty()) return false;
  // A count of zero gives a message instead of an empty results dialog.
  if (m_search->Search(text) == 0) {
    Prompts::show(MsgType::Information, MsgButtons::Ok, tr("There was no matching user found."));
    return false;
  }
  Modal::exec(*m_search);
  return true;
}

void StaffCommands::ChangeDetails() {
  const int selected = m_session.selectedUserId();
  // The second argument allows editing: administrators may edit anyone, other users only their own
  // row.
  m_details->prepare(selected, m_session.isAdministrator() || selected == m_session.localUserId());
  Modal::exec(*m_details);
}

void StaffCommands::SelectGroups() {
  const int selected = m_session.selectedUserId();
  m_groups->prepare(selected, m_session.isAdministrator() || selected == m_session.localUserId());
  Modal::exec(*m_groups);
}
