#include "core/data/NewDatabaseFile.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/data/DatabaseSchema.h"
#include "core/data/QEncryption.h"
#include "core/platform/AppError.h"
#include "core/platform/SharedFilePermissions.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlTransaction.h"

namespace {
// How long a replacement waits for a client that is in the middle of a statement.
constexpr int kLockWaitMs = 2000;
}  // namespace

QString ReadCreationScript(const QString& encPath) {
  QFile enc(encPath);
  if (!enc.open(QIODevice::ReadOnly))
    throw AppError(QCoreApplication::translate("NewDatabaseFile", "Cannot open file \"%1\". %2")
                       .arg(encPath, enc.errorString()),
                   QStringLiteral("EFOpenError"));
  QByteArray stream = enc.readAll();
  TQEncryptor().DecryptData(stream);
  return QString::fromLatin1(stream);  // single-byte text, taken unchanged
}

bool CreateDatabaseFile(const QString& encPath, const QString& path) {
  const QString script = ReadCreationScript(encPath);
  {
    SqlDatabase db;  // closed when it goes, whichever way
    db.setCreationMode(true);
    db.setLocation(path);
    db.execScript(QString());  // makes the file; a place that cannot take it fails here
    try {
      db.execScript(script);
      Dialect::columnsOf(db, QStringLiteral("Users"));
      // A script cut between two statements runs without an error: what it made is checked.
      if (const QString missing = MissingFromNewDatabase(db); !missing.isEmpty())
        throw AppError(missing);
    } catch (const AppError& e) {
      db.close();
      QFile::remove(path);
      //: %1 is DB.ENC's path, %2 the engine's reason.
      throw AppError(
          QCoreApplication::translate("NewDatabaseFile",
                                      "The file %1 is damaged and cannot make a database (%2).")
              .arg(encPath, e.message()));
    }
  }
  return MakeSharedWritable(path);
}

QString DeleteDatabaseFile(const QString& path) {
  SqlDatabase db;
  db.setLocation(path);
  db.setBusyTimeoutMs(kLockWaitMs);
  std::optional<SqlTransaction> lock;
  try {
    lock.emplace(db, SqlTransaction::Lock::Exclusive);
  } catch (const AppError& e) {
    if (e.kind() == FailureKind::Busy)
      throw AppError(QCoreApplication::translate(
                         "NewDatabaseFile",
                         "The file %1 is in use by another Pellora client and cannot be replaced "
                         "now. Please try again in a moment.")
                         .arg(path),
                     kFileInUse);
    // No database the engine can lock: no client can be using it either.
  }
  if (std::remove(QFile::encodeName(path).constData()) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  return QString();
}
