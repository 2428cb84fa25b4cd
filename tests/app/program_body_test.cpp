#include <gtest/gtest.h>

#include "app/program_dir.h"
#include "app/user_name.h"

using namespace tarvil;

TEST(ProgramDir, IsTheExecutablesFolderWithOneSlash) {
  EXPECT_EQ(ProgramDirOf("/opt/A B/tarvil"), "/opt/A B/");
  EXPECT_EQ(ProgramDirOf("/opt//tarvil"), "/opt/");
  EXPECT_EQ(ProgramDirOf("/tarvil"), "/");
  EXPECT_EQ(ProgramDirOf("tarvil"), "./");
  ComputeProgramDir();
  ASSERT_FALSE(ProgramDir.empty());
  EXPECT_EQ(ProgramDir.back(), '/');
  EXPECT_NE(ProgramDir[ProgramDir.size() - 2], '/');
}

TEST(UserName, FullNameOrLogin) {
  EXPECT_EQ(UserNameFromAccount("Иван Петров,,,", "ivan"), "Иван Петров");
  EXPECT_EQ(UserNameFromAccount("", "ivan"), "ivan");
  EXPECT_EQ(UserNameFromAccount(",,,", "ivan"), "ivan");
}
