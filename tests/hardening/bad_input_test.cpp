// Files that are damaged, binary, wrongly encoded or far too large: a clear
// message or a sound result, never a crash or a hang.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <random>
#include <string>

#include "system/program_dir.h"
#include "system/error.h"
#include "system/file_io.h"
#include "dictionaries/catalog.h"
#include "dictionaries/word_files.h"
#include "document/document_format.h"
#include "editor/main_window.h"
#include "fake_prompter.h"
#include "settings/key_table.h"
#include "settings/param_table.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "type_text.h"
#include "user_commands.h"

using namespace tarvil;
using tarvil::test::FakePrompter;
using tarvil::test::TempProgramDir;
using tarvil::test::Trigger;

namespace {

void Sparse(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_EQ(ftruncate(fd, size), 0);
  ::close(fd);
}

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

}  // namespace

TEST(BadInput, HugeFilesAreRefusedWithTheLimitNamed) {
  TempProgramDir dir;
  FakePrompter prompter;
  Sparse(dir.path() + "huge.txt", off_t(200) << 20);
  MainWindow form(prompter, dir.folder());
  test::EditText(form.textArea(), QStringLiteral("kept"));
  prompter.answers.enqueue(QMessageBox::No);  // "Сохранить файл?"
  EXPECT_FALSE(form.openFile(QString::fromStdString(dir.path() + "huge.txt")));
  ASSERT_EQ(prompter.asked.size(), 2);
  EXPECT_TRUE(prompter.asked[1].text.contains(QStringLiteral("64 МБ")));
  EXPECT_EQ(form.textArea()->toPlainText(), QStringLiteral("kept"));

  // A document over the open limit is saved only when the user says so, knowing
  // that it will not open again; autosave leaves it alone.
  QString big;
  const QString line = QString(79, QLatin1Char('x')) + QLatin1Char('\n');
  big.reserve((65 << 20) + line.size());
  while (big.size() < (65 << 20)) big += line;
  form.textArea()->setPlainText(big);
  form.document().markUnsaved();
  big.clear();
  prompter.files.enqueue(QString::fromStdString(dir.path() + "big.txt"));
  prompter.answers.enqueue(QMessageBox::Cancel);
  Trigger(form, "saveAsAction");
  ASSERT_EQ(prompter.asked.size(), 3);
  EXPECT_TRUE(prompter.asked[2].text.contains(QStringLiteral("не сможет открыть снова")));
  EXPECT_FALSE(dir.exists("big.txt"));
  form.document().setCurrentFile(QString::fromStdString(dir.path() + "big.txt"), DocumentFormat(), false);
  form.autosaveNow();
  form.document().waitForWrites();
  EXPECT_FALSE(dir.exists("big.txt"));
  EXPECT_EQ(prompter.asked.size(), 3);

  dir.mkdir("словари");
  Sparse(dir.path() + "словари/big.txt", off_t(1) << 30);
  WordList words;
  try {
    LoadWordFile(dir.folder(), words, cp1251::FromUtf8("словари\\big.txt"));
    FAIL() << "a 1 GB word file was loaded";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("256 МБ"), std::string::npos);
  }

  // Settings files: a huge configP.ini reads as the default table, a huge
  // catalogue is kept aside.
  Sparse(dir.path() + "configP.ini", off_t(2) << 20);
  ParamTable table;
  LoadParamTable(dir.folder(), true, table);
  EXPECT_EQ(table, DefaultParamTable());
  Sparse(dir.path() + "словари/config.ini", off_t(2) << 20);
  std::vector<TClovarRecord> catalog;
  std::string aside;
  EXPECT_EQ(LoadClovarCatalog(dir.folder(), catalog, &aside), 0);
  EXPECT_FALSE(aside.empty());
}

TEST(BadInput, BinaryAndDamagedFilesGiveSoundResults) {
  TempProgramDir dir;
  FakePrompter prompter;
  MainWindow form(prompter, dir.folder());
  // A binary document and UTF-8 cut in the middle of a character both open
  // (as code page 1251) and save back byte for byte.
  std::string binary = RandomBytes(100000, 1);
  for (char& c : binary)
    if (c == '\r' || c == '\n') c = ' ';
  const std::string cut = std::string("\xD0\xBF\xD1\x80\xD0", 5);
  for (const std::string& bytes : {binary, cut}) {
    dir.put("doc.txt", bytes);
    ASSERT_TRUE(form.openFile(QString::fromStdString(dir.path() + "doc.txt")));
    ASSERT_TRUE(form.WriteDocument(QString::fromStdString(dir.path() + "copy.txt")));
    EXPECT_EQ(dir.get("copy.txt"), bytes);
  }
  EXPECT_TRUE(prompter.asked.isEmpty());

  // A line of 100,000 characters opens, takes typing and saves.
  const std::string line(100000, 'x');
  dir.put("line.txt", line + "\r\nend");
  ASSERT_TRUE(form.openFile(QString::fromStdString(dir.path() + "line.txt")));
  form.textArea()->moveCursor(QTextCursor::End);
  form.textArea()->insertPlainText(QStringLiteral("!"));
  ASSERT_TRUE(form.WriteDocument(QString::fromStdString(dir.path() + "line.txt")));
  EXPECT_EQ(dir.get("line.txt"), line + "\r\nend!");

  // Binary settings and word files: defaults, a catalogue kept aside, a word file
  // refused and left as it is.
  dir.put("configP.ini", RandomBytes(5000, 2));
  ParamTable table;
  LoadParamTable(dir.folder(), true, table);  // whatever the lines say, capacities hold
  for (const auto& r : table) EXPECT_LE(r.Value.size(), 100u);
  dir.mkdir("словари");
  dir.put("словари/config.ini", RandomBytes(5000, 3));
  std::vector<TClovarRecord> catalog;
  std::string aside;
  EXPECT_EQ(LoadClovarCatalog(dir.folder(), catalog, &aside), 0);
  dir.put("словари/w.txt", RandomBytes(100000, 4));
  WordList words;
  EXPECT_THROW(LoadWordFile(dir.folder(), words, cp1251::FromUtf8("словари\\w.txt")), Error);
  EXPECT_EQ(dir.get("словари/w.txt"), RandomBytes(100000, 4));
}
