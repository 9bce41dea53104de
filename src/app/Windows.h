#pragma once

#include <memory>

class Session;
class TfrmDBFile;
class TfrmGroupNamePrompt;
class TfrmMain;
class TfrmSelectGroups;
class TfrmSplash;
class TfrmStaffDetailUpdate;
class TfrmStatus;
class TfrmMessagefrm;
class TfrmMessages;
class TfrmSearch;
class TfrmImportData;
struct StateImages;

// Creates the client's session and every window, and owns them for the program's life.
// The dialogs come first so that the board can take them in its constructor; they then
// become the board's transient windows.
class Windows {
 public:
  Windows();
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  Session& session() { return *m_session; }
  TfrmMain& main() { return *m_main; }
  TfrmSplash& splash() { return *m_splash; }
  TfrmDBFile& dbFile() { return *m_dbFile; }
  TfrmStaffDetailUpdate& staffDetails() { return *m_staffDetails; }
  TfrmSelectGroups& selectGroups() { return *m_selectGroups; }
  TfrmStatus& status() { return *m_status; }
  TfrmGroupNamePrompt& groupNamePrompt() { return *m_groupNamePrompt; }
  TfrmMessagefrm& messageWindow() { return *m_messageWindow; }
  TfrmMessages& messages() { return *m_messages; }
  TfrmSearch& search() { return *m_search; }
  TfrmImportData& importData() { return *m_importData; }

 private:
  // Destroyed in reverse: the dialogs before the board that parents them, the session last.
  std::unique_ptr<Session> m_session;
  std::unique_ptr<StateImages> m_images;
  std::unique_ptr<TfrmMain> m_main;
  std::unique_ptr<TfrmSplash> m_splash;
  std::unique_ptr<TfrmDBFile> m_dbFile;
  std::unique_ptr<TfrmGroupNamePrompt> m_groupNamePrompt;
  std::unique_ptr<TfrmStaffDetailUpdate> m_staffDetails;
  std::unique_ptr<TfrmSelectGroups> m_selectGroups;
  std::unique_ptr<TfrmStatus> m_status;
  std::unique_ptr<TfrmMessagefrm> m_messageWindow;
  std::unique_ptr<TfrmMessages> m_messages;
  std::unique_ptr<TfrmSearch> m_search;
  std::unique_ptr<TfrmImportData> m_importData;
};
