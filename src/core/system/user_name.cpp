/*
 * Builds a display name from the effective user's account entry.
 */
#include "system/user_name.h"

#include <pwd.h>
#include <unistd.h>

namespace tarvil {

std::string UserNameFromAccount(const std::string& gecos, const std::string& login) {
  // "Full Name,Room 5" gives "Full Name"; a GECOS field that starts with ',' gives the login.
  std::string full = gecos.substr(0, gecos.find(','));
  return full.empty() ? login : full;
}

std::string CurrentUserName() {
  const passwd* pw = getpwuid(geteuid());
  if (!pw) return {};
  return UserNameFromAccount(pw->pw_gecos ? pw->pw_gecos : "", pw->pw_name ? pw->pw_name : "");
}

}  // namespace tarvil
