#include "app/Windows.h"

#include "core/Session.h"
#include "gui/dialogs/TfrmDBFile.h"
#include "gui/dialogs/TfrmGroupNamePrompt.h"
#include "gui/dialogs/TfrmImportData.h"
#include "gui/dialogs/TfrmSearch.h"
#include "gui/dialogs/TfrmSelectGroups.h"
#include "gui/dialogs/TfrmSplash.h"
#include "gui/dialogs/TfrmStaffDetailUpdate.h"
#include "gui/dialogs/TfrmStatus.h"
#include "gui/main/TfrmMain.h"
#include "gui/messaging/TfrmMessagefrm.h"
#include "gui/messaging/TfrmMessages.h"
#include "gui/widgets/StateImages.h"

Windows::Windows()
    : m_session(std::make_unique<Session>()),
      m_images(std::make_unique<StateImages>()),
      m_splash(std::make_unique<TfrmSplash>()),
      m_dbFile(std::make_unique<TfrmDBFile>()),
      m_groupNamePrompt(std::make_unique<TfrmGroupNamePrompt>()),
      m_staffDetails(std::make_unique<TfrmStaffDetailUpdate>(*m_session)),
      m_selectGroups(std::make_unique<TfrmSelectGroups>(*m_session, *m_groupNamePrompt)),
      m_status(std::make_unique<TfrmStatus>(*m_session, *m_images)),
      m_messageWindow(std::make_unique<TfrmMessagefrm>(*m_session)),
      m_messages(std::make_unique<TfrmMessages>(*m_session, *m_messageWindow)),
      m_search(std::make_unique<TfrmSearch>(*m_session, *m_images, *m_status)),
      m_importData(std::make_unique<TfrmImportData>(*m_session)) {
  m_main = std::make_unique<TfrmMain>(
      *m_session, *m_images,
      TfrmMain::Dialogs{*m_splash, *m_dbFile, *m_staffDetails, *m_selectGroups, *m_status,
                        *m_messageWindow, *m_messages, *m_search, *m_importData});
  // The splash stays a window of its own; the dialogs open over the board.
  for (QDialog* d : std::initializer_list<QDialog*>{
           m_dbFile.get(), m_staffDetails.get(), m_selectGroups.get(), m_status.get(),
           m_groupNamePrompt.get(), m_messageWindow.get(), m_messages.get(), m_search.get(),
           m_importData.get()})
    d->setParent(m_main.get(), d->windowFlags());
}

Windows::~Windows() = default;
