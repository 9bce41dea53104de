#pragma once

#include <QString>

// Where the shared database lies: "FileDB=" in config.txt beside the executable wins;
// the per-user setting "DBPath" is the fallback and the one a chosen location updates.
QString ConfigFileDBPath(const QByteArray& configText);  // last "FileDB=" line, untrimmed
QString GetDBPath();
// The location config.txt or the user's setting names, whether it can be opened or not.
QString NamedDBPath();
void SetDBPath(const QString& path);
// The user followed the office from `from` to `to`: `to` is the answer wherever `from`
// would be, config.txt included, for as long as config.txt names `from`.
void FollowMove(const QString& from, const QString& to);
void WriteConfigFile();
// A location that can be opened: an existing file, or a database server's URI.
bool LocationExists(const QString& location);
