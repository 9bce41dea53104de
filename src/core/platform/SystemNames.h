#pragma once

#include <QString>

namespace SystemNames {
// The logged-on user: the effective user's name from the password database, then $USER.
// Empty when neither gives one.
QString userName();
// The computer: gethostname, then /etc/hostname; empty when neither gives one.
QString computerName();
// Tests stand in for the logged-on user; a null string restores the system's answer.
void setUserNameForTesting(const QString& name);
}  // namespace SystemNames
