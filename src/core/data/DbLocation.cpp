/*
 * Resolves the shared database's location from two sources: a FileDB= line in config.txt beside
 * the executable, and the per-user DBPath setting. GetDBPath prefers the file and falls back to
 * the setting when the file's entry is blank or names a location that does not exist. A stored
 * MovedFrom lets DBPath override config.txt while config.txt still names that old location.
 * FollowMove sets that pair, SetDBPath writes DBPath only when there is no config.txt, and
 * WriteConfigFile writes the resolved path back as the file's only line.
 */
#include "core/data/DbLocation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/data/UserSettings.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/sql/SqlDatabase.h"

namespace {
const QString kConfigFile = QStringLiteral("config.txt");
const QString kSettingKey = QStringLiteral("DBPath");
const QString kMovedFromKey = QStringLiteral("MovedFrom");

// Leading and trailing blanks and control characters.
QString trimmedControl(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}
}  // namespace

QString ConfigFileDBPath(const QByteArray& configText) {
  QString result;
  // Lines end with CR LF, CR or LF.
  const QString text = QString::fromLocal8Bit(configText);
  qsizetype start = 0;
  // Testing with <= lets an empty text still yield one empty line. The loop actually ends through
  // the check on end further down.
  while (start <= text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
      ++end;
    const QString line = text.mid(start, end - start);
    // The prefix matches in any case and the rest is kept as it is. A later match overwrites an
    // earlier one, so "FileDB=a\r\nfiledb=b" answers "b".
    if (line.startsWith(QStringLiteral("FileDB="), Qt::CaseInsensitive)) result = line.mid(7);
    if (end >= text.size()) break;
    start = end + ((text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                    text[end + 1] == QLatin1Char('\n'))
                       ? 2
                       : 1);
  }
  return result;
}

QString GetDBPath() {
  QString result;
  const QString config = AppPaths::appFile(kConfigFile);
  if (QFileInfo::exists(config)) {
    QFile f(config);
    if (!f.open(QIODevice::ReadOnly))
      throw AppError(QCoreApplication::translate("DbLocation", "Cannot open file \"%1\". %2")
                         .arg(config, f.errorString()),
                     QStringLiteral("EFOpenError"));
    result = ConfigFileDBPath(f.readAll());
    // A file the office moved away from, whose move this user followed.
    const QSettings s = UserSettings();
    const QString movedFrom = s.value(kMovedFromKey).toString();
    // Compared untrimmed with config.txt's value. The setting wins only while the file still names
    // the moved-from location and the setting is not empty.
    if (!movedFrom.isEmpty() && movedFrom == result && !s.value(kSettingKey).toString().isEmpty())
      return s.value(kSettingKey).toString();
  }
  // A missing config.txt, a blank entry or a location that does not exist all fall back to the
  // setting. An absent setting gives an empty string.
  if (trimmedControl(result).isEmpty() || !LocationExists(result)) {
    const QVariant v = UserSettings().value(kSettingKey);
    if (v.isValid() && v.typeId() != QMetaType::QString)
      throw AppError(QCoreApplication::translate("DbLocation", "Invalid data type for 'DBPath'"),
                     QStringLiteral("ERegistryException"));
    result = v.toString();
  }
  return result;
}

QString NamedDBPath() {
  QFile f(AppPaths::appFile(kConfigFile));
  if (f.open(QIODevice::ReadOnly))
    if (const QString named = trimmedControl(ConfigFileDBPath(f.readAll())); !named.isEmpty())
      return named;
  return UserSettings().value(kSettingKey).toString();
}

void SetDBPath(const QString& path) {
  // When config.txt exists, the setting is left as it was.
  if (QFileInfo::exists(AppPaths::appFile(kConfigFile))) return;
  QSettings s = UserSettings();
  s.setValue(kSettingKey, path);
  s.sync();
  if (s.status() != QSettings::NoError)
    throw AppError(QCoreApplication::translate("DbLocation", "Failed to set data for 'DBPath'"),
                   QStringLiteral("ERegistryException"));
}

void FollowMove(const QString& from, const QString& to) {
  QSettings s = UserSettings();
  s.setValue(kSettingKey, to);
  s.setValue(kMovedFromKey, from);
  s.sync();
  if (s.status() != QSettings::NoError)
    throw AppError(QCoreApplication::translate("DbLocation", "Failed to set data for 'DBPath'"),
                   QStringLiteral("ERegistryException"));
}

void WriteConfigFile() {
  const QString path = GetDBPath();
  QFile f(AppPaths::appFile(kConfigFile));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw AppError(QCoreApplication::translate("DbLocation", "Cannot create file \"%1\". %2")
                       .arg(f.fileName(), f.errorString()),
                   QStringLiteral("EFCreateError"));
  // Encoded in the local 8-bit encoding, which is how ConfigFileDBPath decodes it. Truncate means
  // this single line replaces every earlier one.
  const QByteArray line = (QStringLiteral("FileDB=") + path + QStringLiteral("\r\n")).toLocal8Bit();
  if (f.write(line) != line.size())
    throw AppError(QCoreApplication::translate("DbLocation", "Cannot write file \"%1\". %2")
                       .arg(f.fileName(), f.errorString()),
                   QStringLiteral("EWriteError"));
}

bool LocationExists(const QString& location) {
  return SqlDatabase::locationExists(location);
}
