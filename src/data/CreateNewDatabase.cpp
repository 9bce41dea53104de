/*
 * Creates a new shared database file from an encrypted script kept in the program's folder. It
 * checks that the script file is there and asks where to save. An existing file is deleted only
 * after a confirmation, and when that file is the board's open database the timer and the board's
 * queries are closed first. The script is then decrypted and run through a separate connection in
 * creation mode. Whatever happened, a chosen path is stored and the window's activation runs
 * again; after that the first failure is shown and rethrown.
 */
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/TfrmMain.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"
#include "core/data/regsettings.h"

void TfrmMain::menCreateNewDBClick() { CreateNewDatabase(); }

// A missing script file ends here with a warning, before any question is asked, so no path is
// stored and the window is not activated again.
void TfrmMain::CreateNewDatabase() {
  const QString encPath = AppPaths::appFile(QStringLiteral("DB.ENC"));
  if (!QFileInfo::exists(encPath)) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  QStringLiteral("The file ") + AppPaths::appDir() + QStringLiteral("DB.ENC") +
                      QStringLiteral("cannot be found.") + QStringLiteral("\r\n") +
                      QStringLiteral("Please make sure the file is in the application directory."));
    return;
  }

  QString chosen;
  // Holds the first failure of the creation steps, so that storing the path and activating the
  // window still run before it is shown.
  std::exception_ptr failure;
  try {
    Prompts::show(MsgType::Information, MsgButtons::Ok,
                  QStringLiteral("Please create the Database in a place on the network where all the intended users can "
                                 "access it."));
    chosen = Modal::saveFileName(this, QStringLiteral("Quarrow Software DB (*.QDB)"), QStringLiteral("QDB"));
    bool create = !chosen.isEmpty();
    if (create && QFileInfo::exists(chosen)) {
      create = Prompts::show(MsgType::Warning, MsgButtons::YesNo,
                             QStringLiteral("The file allready exists.  All data contained in the file will be "
                                            "overwritten.  Continue?")) == MsgAnswer::Yes;
      // An overwrite of the open database first stops the refresh timer and closes every query and
      // the connection, so nothing holds or reads the file while it is deleted and replaced.
      if (create && chosen.compare(DB.fileName(), Qt::CaseInsensitive) == 0) {
        RefreshTimer.stop();
        GenQuery.close();
        DisplayQuery.close();
        IncUpdateQuery.close();
        ErrorQuery.close();
        DB.close();
      }
      // std::remove returns nonzero and sets errno on failure; create then turns false so nothing
      // is written, but chosen stays set and is still stored below.
      if (create && std::remove(QFile::encodeName(chosen).constData()) != 0) {
        Prompts::show(MsgType::Error, MsgButtons::Ok,
                      QStringLiteral("The file could not be deleted - ") + QString::fromLocal8Bit(std::strerror(errno)));
        create = false;
      }
    }
    if (create) {
      QFile enc(encPath);
      if (!enc.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"") + encPath + QStringLiteral("\". ") + enc.errorString(),
                       QStringLiteral("EFOpenError"));
      QByteArray stream = enc.readAll();
      Encryptor->DecryptData(stream);
      // Latin-1 maps each byte to one character, so the decrypted bytes reach the script as they
      // are.
      const QString script = QString::fromLatin1(stream);  // single-byte text, taken unchanged
      QueryCreateDB.setText(script);
      try {
        // The connection is closed before its mode and file name change, so the script runs on the
        // chosen file.
        DBCreateDB.close();
        DBCreateDB.setCreationMode(true);
        DBCreateDB.setFileName(chosen);
        QueryCreateDB.execSql();
        QueryCreateDB.clear();
      } catch (...) {
        // The exclusive connection must not hold the file while the board opens it.
        DBCreateDB.close();
        throw;
      }
      DBCreateDB.close();
    }
  } catch (...) {
    failure = std::current_exception();
  }

  try {
    // Runs after a failure or a declined overwrite too: any chosen path becomes the stored
    // location.
    if (!chosen.isEmpty()) SetDBPath(chosen);
    Activated = false;
    FormActivate();
  } catch (const AppError& e) {
    // Only one failure travels on; a second one is still reported.
    if (!failure)
      failure = std::current_exception();
    else
      Failures::report(this, e);
  }

  if (failure) {
    try {
      // Only an AppError is shown and rethrown here; a failure of any other type leaves this
      // method without a message.
      std::rethrow_exception(failure);
    } catch (const AppError& e) {
      Prompts::show(MsgType::Error, MsgButtons::Ok, e.message());
      throw;
    }
  }
}
