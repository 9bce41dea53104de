#include "core/data/NewDatabaseFile.h"

#include <QFile>

#include "core/data/QEncryption.h"
#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

QString ReadCreationScript(const QString& encPath) {
  QFile enc(encPath);
  if (!enc.open(QIODevice::ReadOnly))
    throw AppError(QStringLiteral("Cannot open file \"") + encPath + QStringLiteral("\". ") +
                       enc.errorString(),
                   QStringLiteral("EFOpenError"));
  QByteArray stream = enc.readAll();
  TQEncryptor().DecryptData(stream);
  return QString::fromLatin1(stream);  // single-byte text, taken unchanged
}

void CreateDatabaseFromScript(const QString& path, const QString& script) {
  SqlDatabase db;  // closed when it goes, whichever way
  db.setCreationMode(true);
  db.setFileName(path);
  db.execScript(script);
}

void CreateDatabaseFile(const QString& encPath, const QString& path) {
  CreateDatabaseFromScript(path, ReadCreationScript(encPath));
}
