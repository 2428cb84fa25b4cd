// Faults while the program writes its files: a full disk, a read-only file or
// folder, and a save killed half way. Every time the old file must stay exactly
// as it was (or be replaced whole), the user must be told, and no temporary file
// may be left behind.
//
// Runs as root in CI: the full disk is a tiny tmpfs, and the read-only cases run
// in a copy of this program as an unprivileged user.

#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "system/program_dir.h"
#include "typing/dictionary_mode.h"
#include "dictionaries/dictionary_session.h"
#include "system/error.h"
#include "system/file_io.h"
#include "dictionaries/catalog.h"
#include "dictionaries/word_files.h"
#include "editor/main_window.h"
#include "typing/smart_mode.h"
#include "fake_prompter.h"
#include "not_tested.h"
#include "settings/param_table.h"
#include "settings/params_dialog.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "type_text.h"
#include "user_commands.h"

using namespace tarvil;
using tarvil::test::Click;
using tarvil::test::FakePrompter;
using tarvil::test::Trigger;

namespace {

const char* g_self = nullptr;

std::string Read(const std::string& path) {
  try {
    return ReadFile(path);
  } catch (const Error&) {
    return "<missing>";
  }
}

int FilesIn(const std::string& dir) {
  int n = 0;
  for (const std::string sub : {"", "словари/", "несохраненые/"}) {
    const std::string cmd = "ls -A '" + dir + sub + "' 2>/dev/null | grep -c tarvil-tmp";
    if (FILE* p = popen(cmd.c_str(), "r")) {
      int k = 0;
      if (fscanf(p, "%d", &k) == 1) n += k;
      pclose(p);
    }
  }
  return n;
}

// One of the program's writes, done the way the user does it, with the target
// file it replaces. `size` picks how much it writes where the size is the user's.
struct Write {
  const char* name;
  std::string target;  // relative to the program folder
  std::function<void(MainWindow&, std::size_t size)> run;
};

std::vector<Write> Writes() {
  return {
      {"document", "doc.txt",
       [](MainWindow& form, std::size_t size) {
         test::EditText(form.textArea(), QString(static_cast<int>(size), QLatin1Char('n')));
         Trigger(form, "saveAction");
       }},
      {"autosave", "несохраненые/Новый.txt",
       [](MainWindow& form, std::size_t size) {
         test::EditText(form.textArea(), QString(static_cast<int>(size), QLatin1Char('n')));
         // A new document autosaved before: its own file in несохраненые.
         form.document().setCurrentFile(QString::fromStdString(form.folder().file("несохраненые/Новый.txt")),
                                        DocumentFormat(), false);
         form.autosaveNow();
         form.document().waitForWrites();
       }},
      {"configP.ini", "configP.ini",
       [](MainWindow& form, std::size_t) {
         Trigger(form, "parametersAction");
         Click(form.findChildren<ParamsDialog*>().last(), "okButton");
       }},
      {"tarvil.ini", "tarvil.ini", [](MainWindow& form, std::size_t) { form.smartMode()->setOn(true); }},
      {"catalogue", "словари/config.ini", [](MainWindow& form, std::size_t) { form.finishClosing(); }},
      {"word file", "словари/a.txt",
       [](MainWindow& form, std::size_t size) {
         DictionarySession& session = form.session();
         std::string lines;
         for (std::size_t i = 0; lines.size() < size; ++i) lines += "w" + std::to_string(1000000 + i) + "\n";
         WordList words;
         words.loadFromBytes(lines);
         words.sort();
         session.SwitchOn(session.activeDictionary(), std::move(words));
         session.AddWord("x");
         form.dictionaryMode()->WriteActiveIfChanged();
         session.SwitchOff();
       }},
  };
}

// The program folder with every file the writes replace, old contents known.
void Populate(const std::string& dir) {
  mkdir((dir + "словари").c_str(), 0777);
  mkdir((dir + "несохраненые").c_str(), 0777);
  WriteFileSafely(dir + "doc.txt", std::string(40 * 1024, 'o'));
  WriteFileSafely(dir + "несохраненые/Новый.txt", std::string(40 * 1024, 'o'));
  WriteFileSafely(dir + "configP.ini", FormatParamFile(DefaultParamTable()));
  WriteFileSafely(dir + "tarvil.ini", "[suggestions]\nsmart=false\n");
  WriteFileSafely(dir + "словари/config.ini", cp1251::FromUtf8("0|a|словари\\a.txt|1|\r\n"));
  WriteFileSafely(dir + "словари/a.txt", "old\r\n");
}

void Prepare(MainWindow& form, const std::string& dir) {
  form.session().catalogueReplaced(ParseCatalog(ReadFile(dir + "словари/config.ini")));
  form.session().Choose({0, "a", cp1251::FromUtf8("словари\\a.txt")});
  form.openFile(QString::fromStdString(dir + "doc.txt"));
  form.document().setCurrentFile(QString::fromStdString(dir + "doc.txt"), DocumentFormat(), true);
}

// Runs every write in the given state of the disk, `trials` times, and checks the outcome.
void ExpectEveryWriteRefused(const std::string& dir, int trials, const std::vector<std::size_t>& sizes,
                             const std::vector<std::string>& only = {}) {
  for (const Write& w : Writes()) {
    if (!only.empty() && std::find(only.begin(), only.end(), w.name) == only.end()) continue;
    for (std::size_t size : sizes) {
      for (int trial = 0; trial < trials; ++trial) {
        FakePrompter prompter;
        MainWindow form(prompter, ProgramFolder(dir));
        Prepare(form, dir);
        const std::string before = Read(dir + w.target);
        w.run(form, size);
        EXPECT_EQ(Read(dir + w.target), before) << w.name << " size " << size;
        bool told = false;
        for (const auto& a : prompter.asked) told |= a.icon == QMessageBox::Critical;
        EXPECT_TRUE(told) << w.name << ": the user was not told";
        EXPECT_EQ(FilesIn(dir), 0) << w.name << ": a temporary file was left";
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace

// Fills the disk, then frees `leave` bytes again.
void FillDisk(const std::string& dir, std::size_t leave) {
  const std::string filler = dir + "filler";
  ::unlink(filler.c_str());
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  struct stat st;
  fstat(fd, &st);
  ::close(fd);
  ::truncate(filler.c_str(),
             st.st_size > static_cast<off_t>(leave) ? st.st_size - static_cast<off_t>(leave) : 0);
}

TEST(FullDisk, EveryWriteKeepsTheOldFile) {
  if (geteuid() != 0) TARVIL_NOT_TESTED("a full disk (mounting a tmpfs needs root)");
  tarvil::test::TempProgramDir base;
  const std::string dir = base.path() + "disk/";
  mkdir(dir.c_str(), 0755);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
    TARVIL_NOT_TESTED("a full disk (no tmpfs could be mounted here)");
  Populate(dir);
  // Nothing free: every write fails, the small ones (configP.ini, the catalogue) too.
  FillDisk(dir, 0);
  ExpectEveryWriteRefused(dir, 20, {1024});
  {
    // The message says why, whichever file it is.
    FakePrompter prompter;
    MainWindow form(prompter, ProgramFolder(dir));
    Prepare(form, dir);
    form.smartMode()->setOn(true);
    ASSERT_FALSE(prompter.asked.isEmpty());
    EXPECT_TRUE(prompter.asked.last().text.contains(QString::fromStdString(OsReason(ENOSPC))))
        << prompter.asked.last().text.toStdString();
  }
  // 8 KiB free: one large write (1 MiB), and one that a 16 KiB buffer would hold
  // but the disk cannot (12 KiB).
  FillDisk(dir, 8 * 1024);
  ExpectEveryWriteRefused(dir, 20, {1u << 20, 12u * 1024}, {"document", "autosave", "word file"});
  umount(dir.c_str());
}

// As an unprivileged user (a copy of this program when the tests run as root).
TEST(ReadOnly, FileAndFolderAreLeftAlone) {
  if (geteuid() == 0) {
    char tmpl[] = "/tmp/tarvil-ro-XXXXXX";
    const std::string home = mkdtemp(tmpl);
    chmod(home.c_str(), 0777);
    const std::string copy = home + "/fault_injection_test";
    std::system(("cp '" + std::string(g_self) + "' '" + copy + "' && chmod 755 '" + copy + "'").c_str());
    const std::string cmd = "cd '" + home +
                            "' && setpriv --reuid=65534 --regid=65534 --clear-groups env HOME='" + home +
                            "' XDG_RUNTIME_DIR='" + home + "' QT_QPA_PLATFORM=offscreen '" + copy +
                            "' --gtest_filter=ReadOnly.* > '" + home + "/log' 2>&1";
    const int status = std::system(cmd.c_str());
    std::system(("tail -30 '" + home + "/log'").c_str());
    std::system(("rm -rf '" + home + "'").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return;
  }
  tarvil::test::TempProgramDir base;
  const std::string dir = base.path();
  Populate(dir);
  // Read-only files in writable folders.
  for (const char* f : {"doc.txt", "несохраненые/Новый.txt", "configP.ini", "tarvil.ini",
                        "словари/config.ini", "словари/a.txt"})
    chmod((dir + f).c_str(), 0444);
  ExpectEveryWriteRefused(dir, 1, {1u << 20, 12u * 1024});
  // Writable files in read-only folders.
  for (const char* f : {"doc.txt", "несохраненые/Новый.txt", "configP.ini", "tarvil.ini",
                        "словари/config.ini", "словари/a.txt"})
    chmod((dir + f).c_str(), 0644);
  for (const char* d : {"", "словари", "несохраненые"}) chmod((dir + d).c_str(), 0555);
  ExpectEveryWriteRefused(dir, 1, {1u << 20, 12u * 1024});
  for (const char* d : {"", "словари", "несохраненые"}) chmod((dir + d).c_str(), 0755);
}

TEST(Killed, ASaveKilledAtAnyMomentLeavesOldOrNewBytes) {
  tarvil::test::TempProgramDir base;
  const std::string path = base.path() + "big.txt";
  const std::string oldBytes(5u << 20, 'o'), newBytes(5u << 20, 'n');
  // The kills fall anywhere in twice the time a save takes here, so that many of
  // them land while the new bytes are being written.
  const auto started = std::chrono::steady_clock::now();
  for (int k = 0; k < 3; ++k) WriteFileSafely(path, k % 2 ? newBytes : oldBytes);
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
          .count() /
      3;
  const long window = std::max<long>(2 * oneSave, 2000);
  std::mt19937 rng(12345);
  int sawOld = 0, sawNew = 0, interrupted = 0;
  for (int trial = 0; trial < 100; ++trial) {
    WriteFileSafely(path, trial % 2 ? newBytes : oldBytes);
    const std::string& before = trial % 2 ? newBytes : oldBytes;
    const std::string& after = trial % 2 ? oldBytes : newBytes;
    const pid_t child = fork();
    if (child == 0) {
      WriteFileSafely(path, after);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(rng() % window));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = ReadFile(path);
    ASSERT_TRUE(now == before || now == after) << "trial " << trial << ": " << now.size() << " bytes";
    (now == before ? sawOld : sawNew)++;
    // A temporary file left behind proves the kill came while the save was writing.
    if (RemoveLeftoverTemporaryFiles(base.path()) > 0) ++interrupted;
  }
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
  RecordProperty("interrupted", interrupted);
  std::printf(
      "killed saves (one save takes %ld us): %d interrupted while writing, %d left the "
      "old bytes, %d the new ones\n",
      static_cast<long>(oneSave), interrupted, sawOld, sawNew);
  EXPECT_GT(interrupted, 0) << "no kill landed in the middle of a save: nothing was proven";
}

int main(int argc, char** argv) {
  g_self = argv[0];
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
