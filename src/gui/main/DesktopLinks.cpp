#include "gui/main/DesktopLinks.h"

#include <QFileInfo>

#include "core/data/LinkSettings.h"
#include "core/platform/AppPaths.h"
#include "core/platform/MailtoLink.h"
#include "gui/seams/Launcher.h"
#include "gui/seams/Prompts.h"

namespace DesktopLinks {
bool openLink(const QUrl& link, const QString& whatFailed) {
  if (Launcher::open(link)) return true;
  Prompts::show(MsgType::Warning, MsgButtons::Ok, whatFailed);
  return false;
}

void Help2Click() {
  const QString page = AppPaths::appFile(QStringLiteral("help/index.html"));
  if (!QFileInfo::exists(page)) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  QStringLiteral("The help cannot be found: ") + page +
                      QStringLiteral(" is missing. Please reinstall Pellora."));
    return;
  }
  QUrl url = QUrl::fromLocalFile(page);
  url.setFragment(QStringLiteral("context-9999"));
  openLink(url, QStringLiteral("No web browser could be started to show the help."));
}

void Support1Click(const QString& caption, const QString& versionText) {
  openLink(
      MailtoLink(SupportAddress(), QStringLiteral("Support : ") + caption,
                 QStringLiteral("DO NOT DELETE [") + caption + QStringLiteral(" | ") +
                     QStringLiteral("Version:") + versionText + QStringLiteral("]")),
      QStringLiteral(
          "No e-mail program could be started. Please check that one is set up on this computer."));
}

void QuarrowSoftwareWebsite1Click() {
  openLink(QUrl(WebsiteAddress()),
           QStringLiteral("No web browser could be started to show the website."));
}
}  // namespace DesktopLinks
