#pragma once

#include <memory>

class Session;
class DatabaseLocationDialog;
class GroupNamePrompt;
class BoardWindow;
class GroupMembershipDialog;
class SplashScreen;
class StaffDetailsDialog;
class StatusDialog;
class MessageDialog;
class MessageManager;
class SearchDialog;
class ImportDialog;
class RollCallWindow;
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
  BoardWindow& main() { return *m_main; }
  SplashScreen& splash() { return *m_splash; }
  DatabaseLocationDialog& dbFile() { return *m_dbFile; }
  StaffDetailsDialog& staffDetails() { return *m_staffDetails; }
  GroupMembershipDialog& selectGroups() { return *m_selectGroups; }
  StatusDialog& status() { return *m_status; }
  GroupNamePrompt& groupNamePrompt() { return *m_groupNamePrompt; }
  MessageDialog& messageWindow() { return *m_messageWindow; }
  MessageManager& messages() { return *m_messages; }
  SearchDialog& search() { return *m_search; }
  ImportDialog& importData() { return *m_importData; }
  RollCallWindow& rollCall() { return *m_rollCall; }

 private:
  // Destroyed in reverse: the dialogs before the board that parents them, the session last.
  std::unique_ptr<Session> m_session;
  std::unique_ptr<StateImages> m_images;
  std::unique_ptr<BoardWindow> m_main;
  std::unique_ptr<SplashScreen> m_splash;
  std::unique_ptr<DatabaseLocationDialog> m_dbFile;
  std::unique_ptr<GroupNamePrompt> m_groupNamePrompt;
  std::unique_ptr<StaffDetailsDialog> m_staffDetails;
  std::unique_ptr<GroupMembershipDialog> m_selectGroups;
  std::unique_ptr<StatusDialog> m_status;
  std::unique_ptr<MessageDialog> m_messageWindow;
  std::unique_ptr<MessageManager> m_messages;
  std::unique_ptr<SearchDialog> m_search;
  std::unique_ptr<ImportDialog> m_importData;
  std::unique_ptr<RollCallWindow> m_rollCall;
};
