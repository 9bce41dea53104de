#pragma once

#include <QObject>
#include <functional>

#include "core/status/StatusChange.h"
#include "gui/widgets/Lazy.h"

class BoardRefresher;
class BoardStatusBar;
class QAction;
class Session;
class StatusToolBar;
class StatusDialog;

// Setting a status from the toolbar, the user menu or the tray, and what the window shows
// meanwhile: whether the commands are offered and why not, that a statement waits for
// another client's lock, that a change waits for the file, and the change once it landed.
class StatusCommands : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    StatusToolBar& toolBar;
    BoardStatusBar& statusBar;
    BoardRefresher& refresher;
    Lazy<StatusDialog>& statusDialog;
    QAction& importAction;
  };
  StatusCommands(Session& session, Parts parts, QObject* parent);

  void UpdateStatus(int userId, int stateId);
  // A state button of the toolbar: the local user's status.
  void StatusChangeClick(QObject* sender);
  // A state entry of the user menu: an administrator's acts on the selected user.
  void StatusMenuClick(QObject* sender);
  // The status commands are offered only to a registered user who can write the file,
  // and not while a change waits for the file; the tooltips say why not.
  void updateStatusCommands();
  void setAdminToolsEnabled(bool on);
  // A status change has landed and the board does not show it yet.
  bool hasLandedChangeToShow() const { return m_changeToShow; }
  // Before the program ends: status changes still on their way to the shared file get a
  // few seconds to land, the window staying usable; when one still waits, the user
  // chooses between quitting without it and staying. True: the program may end.
  bool letQuit();
  void setQuitWaitMs(int ms) { m_quitWaitMs = ms; }

 private:
  void showWaitsForTheFile();
  void showLandedChange();
  void showWaiting();
  // Why a change kept from an earlier run was not sent.
  QString overtakenText(const StatusChange& change) const;

  Session& m_session;
  Parts m_parts;
  bool m_waiting = false;      // a statement of the window's waits for another client's lock
  bool m_changeWaits = false;  // a status change waits for the file on the writer's thread
  bool m_readWaits = false;    // a refresh of the user's own waits on the reader's thread
  bool m_changeToShow = false;
  bool m_adminTools = false;
  int m_quitWaitMs = 5000;
};
