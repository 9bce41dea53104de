#include "gui/main/DesktopLinks.h"

#include <QCoreApplication>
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
    Prompts::show(
        MsgType::Warning, MsgButtons::Ok,
        QCoreApplication::translate("DesktopLinks",
                                    "The help cannot be found: %1 is missing. Please reinstall "
                                    "Pellora.")
            .arg(page));
    return;
  }
  QUrl url = QUrl::fromLocalFile(page);
  url.setFragment(QStringLiteral("context-9999"));
  openLink(url, QCoreApplication::translate("DesktopLinks",
                                            "No web browser could be started to show the help."));
}

void Support1Click(const QString& caption, const QString& versionText) {
  // The bracketed line is how the maker's support tells the program and version: it stays
  // as it is in every language.
  const QString reference = QStringLiteral("[") + caption + QStringLiteral(" | Version:") +
                            versionText + QStringLiteral("]");
  openLink(
      MailtoLink(SupportAddress(),
                 //: Subject of the e-mail to the maker's support; %1 is the window's title
                 QCoreApplication::translate("DesktopLinks", "Support : %1").arg(caption),
                 //: %1 is a reference line that the maker's support reads as it is
                 QCoreApplication::translate("DesktopLinks", "DO NOT DELETE %1").arg(reference)),
      QCoreApplication::translate("DesktopLinks",
                                  "No e-mail program could be started. Please check "
                                  "that one is set up on this computer."));
}

void QuarrowSoftwareWebsite1Click() {
  openLink(QUrl(WebsiteAddress()),
           QCoreApplication::translate("DesktopLinks",
                                       "No web browser could be started to show the website."));
}
}  // namespace DesktopLinks
