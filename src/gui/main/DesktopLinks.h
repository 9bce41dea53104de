#pragma once

#include <QString>
#include <QUrl>

// What leaves the program for the desktop: the help page, the website, the support e-mail.
namespace DesktopLinks {
// Hands the link to the desktop; tells the user `whatFailed` when nothing could open it.
bool openLink(const QUrl& link, const QString& whatFailed);
// The help page shipped beside the program, at the contents (context 9999).
void Help2Click();
// An e-mail to the maker's support, naming the window's caption and the version.
void Support1Click(const QString& caption, const QString& versionText);
void QuarrowSoftwareWebsite1Click();
}  // namespace DesktopLinks
