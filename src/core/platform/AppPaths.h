#pragma once

#include <QString>

// The folder the program ships in: config.txt, DB.ENC and ErrLog.txt are looked up
// here. Tests point it at a folder of their own.
namespace AppPaths {
QString appDir();  // ends with '/'
QString appFile(const QString& name);
QString executablePath();
// A file the program writes beside itself where it can (a copy on a share), otherwise in the
// user's own data folder (an installed copy in a system folder).
QString writableAppFile(const QString& name);
// A file of this user's own that outlives a logout (status changes not sent yet): in the
// user's data folder; under the test folder while a test points the program there.
QString userDataFile(const QString& name);
void setAppDirForTesting(const QString& dir);  // empty: the executable's folder again
}  // namespace AppPaths
