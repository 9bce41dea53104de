#include "core/platform/Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/platform/AppPaths.h"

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
    if (!QFile::exists(path) || QFile::remove(path)) return QString();
    return QCoreApplication::translate("Autostart", "%1 could not be removed.").arg(path);
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return QCoreApplication::translate("Autostart", "The folder of %1 could not be made.")
        .arg(path);
  // The program's own path, quoted as the desktop entry format wants it.
  QString exec = AppPaths::executablePath();
  exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('"'), QStringLiteral("\\\""))
      .replace(QLatin1Char('`'), QStringLiteral("\\`"))
      .replace(QLatin1Char('$'), QStringLiteral("\\$"));
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Pellora\n"
                           "Comment=Office presence board: who is in, who is out\n"
                           "Exec=\"%1\"\n"
                           "Icon=pellora\n"
                           "Terminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                           .arg(exec);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
    return QCoreApplication::translate("Autostart", "%1 could not be written: %2")
        .arg(path, file.errorString());
  return QString();
}

}  // namespace Autostart
