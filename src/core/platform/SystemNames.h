#pragma once

#include <QString>

namespace SystemNames {
// The logged-on user: the effective user's name from the password database, then $USER.
// Empty when neither gives one.
QString userName();
// The user's account name on the board: userName() up to a NUL, without blanks or
// control characters at either end, ASCII letters upper-cased.
QString logonName();
// The computer: gethostname, then /etc/hostname; empty when neither gives one.
QString computerName();
// Tests stand in for the logged-on user; a null string restores the system's answer.
void setUserNameForTesting(const QString& name);
}  // namespace SystemNames
