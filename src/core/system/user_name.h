#pragma once

#include <string>

namespace tarvil {

// The full name from the account database (the GECOS field up to its first ','),
// or the login name when that is empty. UTF-8.
std::string CurrentUserName();
std::string UserNameFromAccount(const std::string& gecos, const std::string& login);

}  // namespace tarvil
