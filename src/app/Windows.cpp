/*
 * Builds the session, the state images, the splash and the board at once, and wraps every other
 * dialog in a Lazy whose factory makes it the first time it is asked for. Each factory goes
 * through overBoard, so each dialog is placed over the board and gets the session, the images or
 * another dialog it needs. The board is handed the Lazy holders themselves, so a dialog it opens
 * is made only then.
 */
#include "app/Windows.h"

#include "core/Session.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/dialogs/GroupMembershipDialog.h"
#include "gui/dialogs/GroupNamePrompt.h"
#include "gui/dialogs/ImportDialog.h"
#include "gui/dialogs/RollCallWindow.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/BoardWindow.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/messaging/MessageManager.h"
#include "gui/widgets/StateImages.h"

template <class T, class... Args>
std::unique_ptr<T> Windows::overBoard(Args&&... args) {
  auto dialog = std::make_unique<T>(std::forward<Args>(args)...);
  // Passing the dialog's own window flags keeps it a separate window of its kind while parenting
  // it to the board; m_main.get() is null until the constructor body has made the board, so a
  // factory run before then leaves the dialog without a parent.
  dialog->setParent(m_main.get(), dialog->windowFlags());
  return dialog;
}

Windows::Windows()
    : m_session(std::make_unique<Session>()),
      m_images(std::make_unique<StateImages>()),
      // The splash stays a window of its own.
      m_splash(std::make_unique<SplashScreen>()),
      m_dbFile([this] { return overBoard<DatabaseLocationDialog>(); }),
      m_groupNamePrompt([this] { return overBoard<GroupNamePrompt>(); }),
      m_staffDetails([this] { return overBoard<StaffDetailsDialog>(*m_session); }),
      m_selectGroups(
          [this] { return overBoard<GroupMembershipDialog>(*m_session, m_groupNamePrompt.get()); }),
      m_status([this] { return overBoard<StatusDialog>(*m_session, *m_images); }),
      m_messageWindow([this] { return overBoard<MessageDialog>(*m_session); }),
      m_messages([this] { return overBoard<MessageManager>(*m_session, m_messageWindow.get()); }),
      m_search([this] { return overBoard<SearchDialog>(*m_session, *m_images, m_status.get()); }),
      m_importData([this] { return overBoard<ImportDialog>(*m_session); }),
      m_rollCall([this] { return overBoard<RollCallWindow>(*m_session); }) {
  // The board is made here, in the body, and not in the initializer list, because m_main is
  // declared before the Lazy members it takes references to.
  m_main = std::make_unique<BoardWindow>(
      *m_session, *m_images,
      BoardWindow::Dialogs{*m_splash, m_dbFile, m_staffDetails, m_selectGroups, m_status,
                           m_messageWindow, m_messages, m_search, m_importData, m_rollCall});
}

// Defaulted here, where the forward-declared types are complete, so the unique_ptr members can
// delete them.
Windows::~Windows() = default;

DatabaseLocationDialog& Windows::dbFile() {
  return m_dbFile.get();
}

StaffDetailsDialog& Windows::staffDetails() {
  return m_staffDetails.get();
}

GroupMembershipDialog& Windows::selectGroups() {
  return m_selectGroups.get();
}

StatusDialog& Windows::status() {
  return m_status.get();
}

GroupNamePrompt& Windows::groupNamePrompt() {
  return m_groupNamePrompt.get();
}

MessageDialog& Windows::messageWindow() {
  return m_messageWindow.get();
}

MessageManager& Windows::messages() {
  return m_messages.get();
}

SearchDialog& Windows::search() {
  return m_search.get();
}

ImportDialog& Windows::importData() {
  return m_importData.get();
}

RollCallWindow& Windows::rollCall() {
  return m_rollCall.get();
}

int Windows::dialogsMade() const {
  // Each comparison converts to 0 or 1, so the sum counts how many of the ten lazy dialogs exist,
  // from 0 to 10; the board and the splash are never counted.
  return (m_dbFile.ifMade() != nullptr) + (m_groupNamePrompt.ifMade() != nullptr) +
         (m_staffDetails.ifMade() != nullptr) + (m_selectGroups.ifMade() != nullptr) +
         (m_status.ifMade() != nullptr) + (m_messageWindow.ifMade() != nullptr) +
         (m_messages.ifMade() != nullptr) + (m_search.ifMade() != nullptr) +
         (m_importData.ifMade() != nullptr) + (m_rollCall.ifMade() != nullptr);
}
