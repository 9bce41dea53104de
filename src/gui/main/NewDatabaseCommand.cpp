/*
 * Carries out the new-database command. It first checks that DB.ENC is beside the program, then
 * asks for a save path, confirms and deletes any existing file there, and creates the new file
 * from DB.ENC. Whatever happened, it then points the client at the chosen path unless creation
 * threw, and calls the reconnect callback. An AppError raised on the way is shown at once. The
 * first failure is rethrown at the end, and a later AppError is reported through Failures instead.
 */
#include "gui/main/NewDatabaseCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <exception>

#include "core/Session.h"
#include "core/data/DbLocation.h"
#include "core/data/NewDatabaseFile.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "gui/main/BoardRefresher.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

NewDatabaseCommand::NewDatabaseCommand(Session& session, BoardRefresher& refresher, QWidget& window,
                                       std::function<void()> reconnect)
    : m_session(session),
      m_refresher(refresher),
      m_window(window),
      m_reconnect(std::move(reconnect)) {}

bool NewDatabaseCommand::deleteForReplacement(const QString& path) {
  try {
    const QString refused = DeleteDatabaseFile(path);
    // An empty answer means the file was deleted; any other text is the system's refusal, shown as
    // an error.
    if (refused.isEmpty()) return true;
    Prompts::show(MsgType::Error, MsgButtons::Ok,
                  tr("The file could not be deleted - %1").arg(refused));
  } catch (const AppError& e) {
    // Only a file in use is told here; any other AppError goes on to the caller.
    if (e.typeName() != kFileInUse) throw;
    Prompts::show(MsgType::Warning, MsgButtons::Ok, e.message());
  }
  return false;
}

void NewDatabaseCommand::CreateNewDatabase() {
  const QString encPath = AppPaths::appFile(QStringLiteral("DB.ENC"));
  if (!QFileInfo::exists(encPath)) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  //: %1 is the path of the file DB.ENC
                  tr("The file %1cannot be found.\r\nPlease make sure the file is in the "
                     "application directory.")
                      .arg(AppPaths::appDir() + QStringLiteral("DB.ENC")));
    return;
  }

  QString chosen;
  bool creating = false;  // a failure while creating leaves the location as it was
  std::exception_ptr failure;
  try {
    Prompts::show(
        MsgType::Information, MsgButtons::Ok,
        tr("Please create the Database in a place on the network where all the intended users "
           "can access it."));
    //: A file dialog's filter: the pattern in brackets stays as it is
    chosen =
        Modal::saveFileName(&m_window, tr("Quarrow Software DB (*.QDB)"), QStringLiteral("QDB"));
    // An empty path means the dialog was cancelled.
    bool create = !chosen.isEmpty();
    if (create && QFileInfo::exists(chosen)) {
      create = Prompts::show(MsgType::Warning, MsgButtons::YesNo, MsgAnswer::No,
                             tr("The file allready exists.  All data contained in the file will be "
                                "overwritten.  Continue?")) == MsgAnswer::Yes;
      // When the open database is being replaced, the refresh timer stops and the connection
      // closes first so the file can be deleted; m_reconnect opens a connection again afterwards.
      if (create && chosen.compare(m_session.db().location(), Qt::CaseInsensitive) == 0) {
        m_refresher.timer().stop();
        m_session.db().close();
      }
      if (create) create = deleteForReplacement(chosen);
    }
    if (create) {
      // Stays true when CreateDatabaseFile throws, which makes the code below skip SetDBPath.
      creating = true;
      const bool shared = CreateDatabaseFile(encPath, chosen);
      creating = false;
      if (!shared)
        Prompts::show(
            MsgType::Warning, MsgButtons::Ok,
            tr("Colleagues will not be able to write the new database file %1: only you can. "
               "Their boards will be read-only until the file and its folder are writable for "
               "their group; a folder that belongs to the group, group-writable and set-group-id "
               "(mode 2775), does this for every new file.")
                .arg(chosen));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Told before the board opens again: with no location yet, that asks the first-start
  // question, and the user must know why the new database is not there.
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const AppError& e) {
      Prompts::show(MsgType::Error, MsgButtons::Ok, e.message());
    } catch (const std::exception&) {
      // told by whoever catches it below
    }
  }

  try {
    // A path that was chosen but not created, because overwriting was declined or the delete
    // refused, still becomes the location. A cancelled dialog leaves the location as it was, yet
    // the client reconnects in every case.
    if (!chosen.isEmpty() && !creating) SetDBPath(chosen);
    m_reconnect();
  } catch (const AppError& e) {
    // Only one failure travels on; a second one is still reported.
    if (!failure)
      failure = std::current_exception();
    else
      Failures::report(&m_window, e);
  }

  // Only now does the first failure reach the caller, after the client has reconnected.
  if (failure) std::rethrow_exception(failure);
}

void NewDatabaseCommand::CreateConfigurationFile() {
  Prompts::show(
      MsgType::Information, MsgButtons::Ok,
      tr("This action will create a configuration file.\r\nThis is only of use if the Pellora "
         "program is installed on a network share.Any user using this version of Pellora will "
         "not have configure a Database location."));
  WriteConfigFile();
}
