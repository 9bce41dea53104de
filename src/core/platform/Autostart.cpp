/*
 * Writes, checks and removes the user's login autostart entry. set(true) builds the entry text
 * from the escaped executable path and an optional translated comment line, then writes it through
 * QSaveFile; set(false) deletes the file. isOn reads the file back and counts the desktop's
 * switch-off keys as off. Failures are returned as translated text, success as an empty string.
 */
#include "core/platform/Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/platform/AppPaths.h"

namespace {
// The entry's comment in the reader's language too, as desktop entries carry it.
QString localComment() {
  const QString english = QStringLiteral("Office presence board: who is in, who is out");
  //: The comment of the autostart entry, shown by the desktop's session settings.
  const QString here =
      QCoreApplication::translate("Autostart", "Office presence board: who is in, who is out");
  // When the translation is the English text itself, no localised comment line is added.
  if (here == english) return QString();
  // The key takes only the language part, so a locale "de_AT" gives "Comment[de]=...".
  return QStringLiteral("Comment[%1]=%2\n")
      .arg(QLocale().name().section(QLatin1Char('_'), 0, 0), here);
}
}  // namespace

namespace Autostart {

QString entryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/pellora.desktop");
}

bool isOn() {
  QFile entry(entryPath());
  if (!entry.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = entry.readAll();
  // A desktop's settings switch an entry off without removing it.
  return !text.contains("\nHidden=true") && !text.contains("\nX-GNOME-Autostart-enabled=false");
}

QString set(bool on) {
  const QString path = entryPath();
  if (!on) {
    // An entry that is already missing counts as removed.
    if (!QFile::exists(path) || QFile::remove(path)) return QString();
    return QCoreApplication::translate("Autostart", "%1 could not be removed.").arg(path);
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return QCoreApplication::translate("Autostart", "The folder of %1 could not be made.")
        .arg(path);
  // The program's own path, quoted as the desktop entry format wants it.
  QString exec = AppPaths::executablePath();
  // Backslashes are escaped first, so the backslashes added before the other characters are not
  // doubled.
  exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('"'), QStringLiteral("\\\""))
      .replace(QLatin1Char('`'), QStringLiteral("\\`"))
      .replace(QLatin1Char('$'), QStringLiteral("\\$"));
  // %2 is either empty or a whole line ending in a newline, so the entry's other lines stay
  // intact.
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Pellora\n"
                           "Comment=Office presence board: who is in, who is out\n"
                           "%2"
                           "Exec=\"%1\"\n"
                           "Icon=pellora\n"
                           "Terminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                           .arg(exec, localComment());
  // QSaveFile replaces the entry only on commit, so a failed write leaves any old entry as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
    return QCoreApplication::translate("Autostart", "%1 could not be written: %2")
        .arg(path, file.errorString());
  return QString();
}

}  // namespace Autostart
