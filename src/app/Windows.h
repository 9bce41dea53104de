#pragma once

#include <memory>

#include "gui/widgets/Lazy.h"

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

// Creates the client's session and its windows, and owns them for the program's life. The
// board and the splash are made at once; every dialog is made the first time it is opened,
// as a transient window of the board.
class Windows {
 public:
  Windows();
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  Session& session() { return *m_session; }
  BoardWindow& main() { return *m_main; }
  SplashScreen& splash() { return *m_splash; }
  // Each makes its window if it was not made yet.
  DatabaseLocationDialog& dbFile();
  StaffDetailsDialog& staffDetails();
  GroupMembershipDialog& selectGroups();
  StatusDialog& status();
  GroupNamePrompt& groupNamePrompt();
  MessageDialog& messageWindow();
  MessageManager& messages();
  SearchDialog& search();
  ImportDialog& importData();
  RollCallWindow& rollCall();
  // The message windows as the commands that open them hold them: made on first use.
  Lazy<MessageDialog>& messageWindowOnUse() { return m_messageWindow; }
  Lazy<MessageManager>& messagesOnUse() { return m_messages; }
  // The dialogs made so far.
  int dialogsMade() const;

 private:
  // Made as a transient window of the board.
  template <class T, class... Args>
  std::unique_ptr<T> overBoard(Args&&... args);

  // Destroyed in reverse: the dialogs before the board that parents them, the session last.
  std::unique_ptr<Session> m_session;
  std::unique_ptr<StateImages> m_images;
  std::unique_ptr<SplashScreen> m_splash;
  std::unique_ptr<BoardWindow> m_main;
  Lazy<DatabaseLocationDialog> m_dbFile;
  Lazy<GroupNamePrompt> m_groupNamePrompt;
  Lazy<StaffDetailsDialog> m_staffDetails;
  Lazy<GroupMembershipDialog> m_selectGroups;
  Lazy<StatusDialog> m_status;
  Lazy<MessageDialog> m_messageWindow;
  Lazy<MessageManager> m_messages;
  Lazy<SearchDialog> m_search;
  Lazy<ImportDialog> m_importData;
  Lazy<RollCallWindow> m_rollCall;
};
