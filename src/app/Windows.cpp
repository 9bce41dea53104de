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

Windows::Windows()
    : m_session(std::make_unique<Session>()),
      m_images(std::make_unique<StateImages>()),
      m_splash(std::make_unique<SplashScreen>()),
      m_dbFile(std::make_unique<DatabaseLocationDialog>()),
      m_groupNamePrompt(std::make_unique<GroupNamePrompt>()),
      m_staffDetails(std::make_unique<StaffDetailsDialog>(*m_session)),
      m_selectGroups(std::make_unique<GroupMembershipDialog>(*m_session, *m_groupNamePrompt)),
      m_status(std::make_unique<StatusDialog>(*m_session, *m_images)),
      m_messageWindow(std::make_unique<MessageDialog>(*m_session)),
      m_messages(std::make_unique<MessageManager>(*m_session, *m_messageWindow)),
      m_search(std::make_unique<SearchDialog>(*m_session, *m_images, *m_status)),
      m_importData(std::make_unique<ImportDialog>(*m_session)),
      m_rollCall(std::make_unique<RollCallWindow>(*m_session)) {
  m_main = std::make_unique<BoardWindow>(
      *m_session, *m_images,
      BoardWindow::Dialogs{*m_splash, *m_dbFile, *m_staffDetails, *m_selectGroups, *m_status,
                           *m_messageWindow, *m_messages, *m_search, *m_importData, *m_rollCall});
  // The splash stays a window of its own; the dialogs open over the board.
  for (QDialog* d : std::initializer_list<QDialog*>{
           m_dbFile.get(), m_staffDetails.get(), m_selectGroups.get(), m_status.get(),
           m_groupNamePrompt.get(), m_messageWindow.get(), m_messages.get(), m_search.get(),
           m_importData.get(), m_rollCall.get()})
    d->setParent(m_main.get(), d->windowFlags());
}

Windows::~Windows() = default;
