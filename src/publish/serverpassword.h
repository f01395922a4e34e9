#pragma once

#include "publish/serversettings.h"

#include <QString>

#include <optional>

// The server password in the desktop's keyring (the freedesktop Secret Service, or KWallet), through
// QtKeychain; never in the program folder. Where no keyring answers, nothing is kept and the password is
// asked for each time.
namespace ServerPassword {

// The password kept for the user and server of these settings; nullopt when none is kept or no keyring
// answers.
std::optional<QString> read(const ServerSettings::Settings &settings);
// Keeps it; false, with the reason in `*problem`, when the keyring does not.
bool store(const ServerSettings::Settings &settings, const QString &password, QString *problem);
// Forgets it (nothing happens when none was kept).
void forget(const ServerSettings::Settings &settings);

} // namespace ServerPassword
