#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "system/program_dir.h"
#include "system/user_name.h"

using namespace tarvil;

TEST(ProgramDir, IsTheExecutablesFolderWithOneSlash) {
  EXPECT_EQ(ProgramDirOf("/opt/A B/tarvil"), "/opt/A B/");
  EXPECT_EQ(ProgramDirOf("/opt//tarvil"), "/opt/");
  EXPECT_EQ(ProgramDirOf("/tarvil"), "/");
  EXPECT_EQ(ProgramDirOf("tarvil"), "./");
  const std::string chosen = ComputeProgramDir().folder.path();
  ASSERT_GE(chosen.size(), 2u);
  EXPECT_EQ(chosen.back(), '/');
  EXPECT_NE(chosen[chosen.size() - 2], '/');
  const struct {
    const char* given;
    const char* path;
  } folders[] = {{"/opt/tarvil", "/opt/tarvil/"}, {"/opt/tarvil//", "/opt/tarvil/"}, {"/", "/"}, {"", "./"}};
  for (const auto& f : folders) {
    EXPECT_EQ(ProgramFolder(f.given).path(), f.path) << f.given;
    EXPECT_EQ(ProgramFolder(f.given).file("configP.ini"), std::string(f.path) + "configP.ini") << f.given;
  }
}

TEST(UserName, FullNameOrLogin) {
  EXPECT_EQ(UserNameFromAccount("Иван Петров,,,", "ivan"), "Иван Петров");
  EXPECT_EQ(UserNameFromAccount("", "ivan"), "ivan");
  EXPECT_EQ(UserNameFromAccount(",,,", "ivan"), "ivan");
}

namespace {

// Runs the helper from `folder` (as an unprivileged user when the tests run as
// root) and returns the program folder it chose, then "moved" when a read-only
// folder sent it to the user's data folder (which the user is told), else "kept". A read-only folder is
// closed to writing once the helper is in it, so that this holds for any user.
std::string ProgramDirFrom(const std::string& folder, const std::string& dataHome, bool readOnly = false) {
  std::system(
      ("cp '" PROGRAM_DIR_HELPER "' '" + folder + "/helper' && chmod 755 '" + folder + "/helper'").c_str());
  if (readOnly) chmod(folder.c_str(), 0555);
  std::string cmd = "env XDG_DATA_HOME='" + dataHome + "' '" + folder + "/helper'";
  if (geteuid() == 0) cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups " + cmd;
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

TEST(ProgramDir, ReadOnlyExecutableFolderFallsBackToTheUsersDataFolder) {
  char tmpl[] = "/tmp/tarvil-pd-XXXXXX";
  const std::string root = mkdtemp(tmpl);
  chmod(root.c_str(), 0755);
  const std::string dataHome = root + "/data";
  mkdir(dataHome.c_str(), 0777);
  chmod(dataHome.c_str(), 0777);
  const std::string installed = root + "/installed";  // the user may not write here
  mkdir(installed.c_str(), 0755);
  const std::string portable = root + "/portable";
  mkdir(portable.c_str(), 0777);
  chmod(portable.c_str(), 0777);

  EXPECT_EQ(ProgramDirFrom(installed, dataHome, true), dataHome + "/tarvil/ moved");
  struct stat st;
  EXPECT_EQ(stat((dataHome + "/tarvil").c_str(), &st), 0);
  EXPECT_EQ(ProgramDirFrom(portable, dataHome), portable + "/ kept");
  chmod(installed.c_str(), 0755);
  std::system(("rm -rf '" + root + "'").c_str());
}
