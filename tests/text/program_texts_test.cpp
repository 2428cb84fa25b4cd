// The program's texts live in src/core/texts: a Russian text written straight into
// code elsewhere is one the next change of wording misses. And the system's reasons
// for a failure must still read as they always have.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "system/error.h"

namespace tarvil {
namespace {

bool HasCyrillic(const std::string& utf8) {
  // Cyrillic letters are two-byte sequences led by 0xD0 or 0xD1.
  for (unsigned char c : utf8)
    if (c == 0xD0 || c == 0xD1) return true;
  return false;
}

// The string literals of a C++ source, comments and character literals skipped.
std::vector<std::string> StringLiterals(const std::string& code) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < code.size()) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2) + 2;
    } else if (code[i] == '"' || code[i] == '\'') {
      const char quote = code[i];
      std::size_t j = i + 1;
      while (j < code.size() && code[j] != quote) j += code[j] == '\\' ? 2 : 1;
      if (quote == '"') out.push_back(code.substr(i + 1, j - i - 1));
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

TEST(ProgramTextsTest, russianTextsOutsideTheTextsFolderAreOnlyNamesAndWordLists) {
  // What may stay at its use: file and folder names, the keyboard layouts and the
  // layout fix's word lists and the abbreviations, the dictionary «Русский» the catalogue stores by name,
  // and configP.ini's default records (a stored format).
  const std::set<std::string> notTexts = {
      "словари",
      "словари\\\\",
      "словари/config.ini",
      "словари\\\\Русский.txt",
      "Русский",
      "несохраненые",
      "несохраненые/",
      "Новый",
      "орфография.txt",
      "выученное.txt",
      "сокращения.txt",
      "гг вв др пр руб коп тыс млн млрд трлн долл см ср стр рис табл гл разд прим напр ок ",
      "им ул пер просп пл наб обл корп кв эт пос дер тов гр св ст чл корр проф доц акад ",
      "зам нач зав ред изд вып сост мин сек англ лат нем франц греч итал исп рус укр ",
      "род жен муж ед мн шт пн вт ср чт пт сб вс янв февр апр авг сент окт нояб дек ",
      "восстановление-",
      "йцукенгшщзхъфывапролджэячсмитьбю.ё",
      "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,Ё",
      "аеёиоуыэюяАЕЁИОУЫЭЮЯ",
      "то",
      "либо",
      "нибудь",
      "таки",
      "ка",
      "де",
      "с",
      "а б в ж и к о с у я ах ба бы в во вы да до ее её ей ем же за из им их ко ли мы на не ни ",
      "но ну об он от ох по со та те то ту ты уж",
      "0-словарь не загружаеться, 1-загружаеться",
      "шрифт в поле ввода текста",
      "шрифт в списке слов",
      "Время автосохранения документа в минутах. 0 - автосохранение отключено",
      "Горячия клавиша для перехода к списку",
      "Горячия клавиша для возвращения к тексту",
      "Горячия клавиша для добавления нового слова в список",
      "Горячия клавиша для включения или отключения текужего списка",
      "Горячия клавиша для выбора слова в списке",
      "Виртуальная клавиатура 0-выключена, 1-включена",
      "Звуковая клавиатура 0-выключена, 1-включена"};
  namespace fs = std::filesystem;
  const fs::path sources = fs::path(TARVIL_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(sources)) << sources;
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    if (path.parent_path().filename() == "texts") continue;
    std::ifstream in(path, std::ios::binary);
    std::stringstream code;
    code << in.rdbuf();
    for (const std::string& literal : StringLiterals(code.str()))
      if (HasCyrillic(literal) && !notTexts.count(literal))
        found.push_back(fs::relative(path, sources).string() + ": \"" + literal + "\"");
  }
  std::string list;
  for (const std::string& f : found) list += f + "\n";
  EXPECT_TRUE(found.empty()) << "Move these texts to src/core/texts:\n" << list;
}

TEST(ProgramTextsTest, systemReasonsReadInRussian) {
  const struct {
    int osError;
    const char* reason;
  } cases[] = {
      {ENOSPC, "на диске нет места"},
      {EACCES, "нет прав доступа"},
      {EROFS, "файловая система доступна только для чтения"},
      {ENOENT, "нет такого файла или папки"},
  };
  for (const auto& c : cases) EXPECT_EQ(OsReason(c.osError), c.reason) << c.osError;
  EXPECT_EQ(OsReason(EPIPE), "системная ошибка " + std::to_string(EPIPE) + " (" + std::strerror(EPIPE) + ")");
}

TEST(ProgramTextsTest, anErrorNamesItsFileAndReasonOnLinesOfTheirOwn) {
  EXPECT_EQ(Error("Не удалось прочитать файл.", "/tmp/a.txt", EACCES).fullText(),
            "Не удалось прочитать файл.\nФайл: /tmp/a.txt\nПричина: нет прав доступа");
  EXPECT_EQ(Error("Словарь слишком велик.").fullText(), "Словарь слишком велик.");
}

}  // namespace
}  // namespace tarvil
