#include "session_tester.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <sys/stat.h>

#include "dictionaries/catalog.h"
#include "dictionaries/dictionary_mode_control.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_files.h"
#include "known_faults.h"
#include "suggest/counts_files.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/program_dir.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "typed_text_folding.h"
#include "typing/completion.h"
#include "typing/keyboard_layout.h"
#include "typing/layout_fix.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "word_list_check.h"
#include "session_words.h"

namespace tarvil::test {
namespace {

constexpr std::uint16_t kEnter = 13, kEsc = 27;
// Signs a user types; braces and "|" are left out, the script needs them.
constexpr const char* kSignsUtf8 = ".,:;!?-()\"«»[]'+=*/";
constexpr std::size_t kStepsPerDocument = 300;

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

bool Letter(char c) { return cp1251::IsLetter(static_cast<unsigned char>(c)); }
char Lower(char c) { return static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(c))); }
bool Capital(char c) {
  const auto b = static_cast<unsigned char>(c);
  return cp1251::ToLower(b) != b;
}

// Lower case with ё as е.
std::string FoldYo(std::string_view word) {
  std::string out = cp1251::Lower(word);
  for (char& c : out)
    if (static_cast<unsigned char>(c) == 0xB8) c = static_cast<char>(0xE5);
  return out;
}

// The letters as keys of the Latin layout, small: a word and the same word
// typed in the other layout («привет», "ghbdtn") have the same. Keys that are
// signs on the Latin layout (',' for «б») are left out on both sides.
// «ё», its key '`' and «е» count as one letter.
std::string KeyLetters(std::string_view text) {
  std::string out;
  for (char ch : FoldYo(text)) {
    auto c = static_cast<unsigned char>(ch);
    if (layout::IsCyrillicLetter(c)) c = layout::ToLatinKey(c);
    if (c == '`' || c == '~') c = 't';
    c = cp1251::ToLower(c);
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c);
  }
  return out;
}

std::size_t CountLines(const std::string& bytes) {
  std::size_t n = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n') ++n;
  return n;
}

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace

// --- Scripts ------------------------------------------------------------------

std::vector<Step> ParseScript(const std::string& utf8) {
  const std::string bytes = W(utf8);
  std::vector<Step> steps;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '{' && i + 2 < bytes.size()) {
      const bool withText = bytes[i + 1] == 'V' || bytes[i + 1] == 'G';
      const std::size_t close = withText ? bytes.find('}', i + 2) : i + 2;
      if (close != std::string::npos && bytes[close] == '}') {
        Step step{bytes[i + 1], {}};
        if (withText) step.text = bytes.substr(i + 2, close - i - 2);
        steps.push_back(std::move(step));
        i = close;
        continue;
      }
    }
    steps.push_back({'t', std::string(1, bytes[i] == '|' ? '\r' : bytes[i])});
  }
  return steps;
}

std::string FormatScript(const std::vector<Step>& steps) {
  std::string bytes;
  for (const Step& step : steps) {
    if (step.kind == 't')
      bytes += step.text == "\r" ? std::string("|") : step.text;
    else
      bytes +=
          "{" + std::string(1, step.kind) + (step.kind == 'V' || step.kind == 'G' ? step.text : "") + "}";
  }
  return U(bytes);
}

std::string TableRow(const std::vector<Step>& steps, const std::string& invariant) {
  std::string quoted;
  for (char c : FormatScript(steps)) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\n') {
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  return "{\"" + quoted + "\", \"" + invariant + "\"},";
}

// --- The dictionary -----------------------------------------------------------

const SessionData* SessionData::instance() {
  static const std::unique_ptr<SessionData> data = []() -> std::unique_ptr<SessionData> {
    const std::string source = TARVIL_SHARED_DATA "/ru-forms-cp1251.txt";
    if (!FileExists(source)) return nullptr;
    auto made = std::make_unique<SessionData>();
    std::string bytes = ReadFile(source);
    // A copy on the temporary folder's file system, so that every session's
    // word file can be a hard link to it (a write replaces the link, never the copy).
    static std::string folder;
    char tmpl[] = "/tmp/tarvil-forms-XXXXXX";
    folder = mkdtemp(tmpl);
    made->path_ = folder + "/forms.txt";
    WriteFileSafely(made->path_, bytes);
    std::atexit([] { std::system(("rm -rf '" + folder + "'").c_str()); });
    made->forms_.loadFromBytes(std::move(bytes));
    made->forms_.sort();
    made->forms_.prepareSearch();
    for (std::size_t i = 0; i < made->forms_.size(); i += 997) {
      made->second_ += made->forms_[i];
      made->second_ += '\n';
    }
    made->second_ += W("ёж\nеж\nёлка\nелка\nвсё\nвсе\nещё\nеще\n");
    return made;
  }();
  return data.get();
}

// --- A session ----------------------------------------------------------------

struct Session::State {
  State(const SessionData& d, bool typePhrases) : data(d), phrases(typePhrases) {
    // Debian's list when it is there, else a few words: what is English only
    // decides which words are turned.
    if (!english.load()) english.loadText("hello\nworld\nsome\nhouse\nwhat\nthe\n");
    engine.setLayoutFix(&fix);
  }

  const SessionData& data;
  const bool phrases;  // nextStep types phrases
  TempProgramDir dir;
  DictionarySession session;
  TypingEngine engine{session};
  DictionaryModeControl dictionaryMode{session};
  TextAreaModel area{engine};
  test::WordListCheck forms{data.forms()};
  RussianWords russian{session, &forms};
  EnglishWords english;
  LayoutFix fix{russian, english};
  std::vector<Fault> faults;
  std::size_t stepNo = 0;

  std::vector<TActiveClovar> dictionaries;
  std::size_t active = 0;
  std::map<std::string, std::size_t> linesOnDisk;                 // path -> most lines seen
  std::map<std::string, long long> sizeOnDisk;                    // path -> size when last counted
  std::map<std::string, std::vector<std::string>> awaitingWrite;  // path -> words added, not yet on disk
  std::string learnedPath;
  LearnedOnDisk learnedOnDisk;  // the learned file as this session last wrote it
  std::size_t editorWords = 0;

  struct Action {
    std::size_t depth;
    std::vector<std::string> lines;
    Caret caret;
  };
  std::vector<Action> actions;  // what each undo takes back
  struct Undone {
    Action action;                   // the action as it stood before its undo
    std::size_t steps;               // edits of the model that undo took back
    std::vector<std::string> lines;  // the text and the caret the undo found
    Caret caret;
  };
  std::vector<Undone> undone;  // what each redo makes again
  char lastChange = 't';       // the step that last changed the text
  bool programSpace = false;   // the character before the caret is a space the program put
  bool altConsumed = true;
  std::vector<std::string> listShown;  // the list as last checked
  bool listSmart = false;              // smart suggestions were on when it was made
  std::size_t stepsInDocument = 0;
  std::vector<Step> plan;  // steps the generator has lined up
  // Text typed since {(}: the line it is typed into, as it was then, must read
  // as that line and the characters typed at {)}.
  struct OpenPhrase {
    int line = 0;
    std::string before;
    std::string typed;
  };
  std::optional<OpenPhrase> phrase;

  std::string path(const std::string& fileName) const {
    std::string relative = fileName;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return dir.path() + U(relative);
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 0;; ++i) {
      out.push_back(area.line(i));
      if (i + 1 >= lineCount()) break;
    }
    return out;
  }
  int lineCount() const { return area.lineCount(); }
  std::string text() const { return area.text(); }

  void fault(const std::string& invariant, const std::string& detail) {
    faults.push_back({invariant, detail, stepNo});
  }

  WordList load(const TActiveClovar& entry) {
    // The forms list as read once, while its file is as it was copied in.
    if (entry.Number == 0 && FileSize(path(entry.FileName)) == FileSize(data.path()))
      return WordList(data.forms());
    LoadedWords loaded = LoadSortedWordFile(dir.folder(), entry.FileName);
    if (loaded.error) throw *loaded.error;
    return std::move(loaded.words);
  }

  void switchOn() {
    const TActiveClovar& entry = dictionaries[active];
    session.SwitchOn(entry, session.isLoaded(entry.FileName) ? WordList() : load(entry));
    listGoesStale();
  }

  // As the window does when the words change under the list: the list goes,
  // and with it the keyboard, back to the text.
  void listGoesStale() {
    engine.resetList();
    area.moveCaret(area.caret());
  }

  std::string editorWord() {
    // Words no dictionary holds: "щъы" and letters counting on.
    std::string word = W("щъы");
    for (std::size_t n = ++editorWords; n > 0; n /= 32) word += static_cast<char>(0xE0 + n % 32);
    return word;
  }

  void checkFiles() {
    std::vector<std::string> paths{learnedPath};
    for (const TActiveClovar& d : dictionaries) paths.push_back(path(d.FileName));
    for (const std::string& p : paths) {
      const long long size = FileSize(p);
      if (size < 0 || size == sizeOnDisk[p]) continue;
      sizeOnDisk[p] = size;
      const std::string bytes = ReadFile(p);
      const std::size_t count = CountLines(bytes);
      if (count < linesOnDisk[p])
        fault("file-shrank", U(p.substr(dir.path().size())) + ": " + std::to_string(linesOnDisk[p]) +
                                 " lines before, " + std::to_string(count) + " now");
      linesOnDisk[p] = std::max(linesOnDisk[p], count);
      auto& waiting = awaitingWrite[p];
      for (const std::string& word : waiting)
        if (bytes.find("\n" + word + "\r\n") == std::string::npos && bytes.rfind(word + "\r\n", 0) != 0)
          fault("added-word-not-written", "«" + U(word) + "» is not in " + U(p.substr(dir.path().size())));
      waiting.clear();
    }
  }

  struct Before {
    std::vector<std::string> lines;
    Caret caret;
    bool focused;
    bool listVisible;
    bool note;
    bool mode;
    std::int32_t unwritten;
    std::size_t depth;
    int outOfRange;
    std::vector<std::string> list;
    int row;
  };

  // One step, checked; its faults carry the number of the script's step.
  void run(const Step& step);
  void perform(const Step& step, const Before& before);
  void check(const Step& step, const Before& before);
  void checkList();
  void checkAutomaticEdit(const Step& step, const Before& before);
  // The hot key turned one word of the caret's line into the other layout.
  void checkTurn(const Before& before);
};

Session::Session(const SessionData& data, bool phrases) : s_(std::make_unique<State>(data, phrases)) {
  State& s = *s_;
  s.dir.mkdir("словари");
  const std::string big = s.dir.path() + "словари/Русский.txt";
  if (::link(data.path().c_str(), big.c_str()) != 0) WriteFileSafely(big, ReadFile(data.path()));
  s.dir.put("словари/Второй.txt", data.secondBytes());
  s.dictionaries = {{0, W("Русский"), W("словари\\Русский.txt")}, {1, W("Второй"), W("словари\\Второй.txt")}};
  for (const TActiveClovar& d : s.dictionaries)
    s.session.addToCatalogue({d.Number, d.Name, d.FileName, d.Number == 0 ? "1" : "0"});
  SaveClovarCatalog(s.dir.folder(), s.session.catalogue(), 0);
  s.learnedPath = s.dir.path() + "выученное.txt";
  UseDefaultSignGroups(s.session);
  s.switchOn();
  s.checkFiles();
}

Session::~Session() = default;

const std::vector<Fault>& Session::faults() const { return s_->faults; }

std::string Session::textUtf8() const { return U(s_->text()); }

void Session::run(const Step& step) {
  State& s = *s_;
  ++s.stepNo;
  if (step.kind != 'G') return s.run(step);
  // A phrase on a line of its own: End, Enter, then each key a step of its own
  // for the checks, and the line as typed at the end. One step of the script,
  // so that the fewest steps that show a fault keep the whole phrase.
  s.run({'J', {}});
  s.run({'t', "\r"});
  s.run({'(', {}});
  for (char c : step.text) s.run({'t', std::string(1, c)});
  s.run({')', {}});
}

void Session::State::run(const Step& step) {
  const Before before{lines(),
                      area.caret(),
                      area.listFocused(),
                      engine.listVisible(),
                      engine.listIsNote(),
                      session.modeOn(),
                      session.unwritten(dictionaries[active].FileName),
                      area.undoDepth(),
                      area.outOfRange(),
                      engine.listLines(),
                      engine.listRow()};
  try {
    perform(step, before);
    check(step, before);
  } catch (const std::exception& e) {
    fault("exception", e.what());
  }
}

void Session::State::perform(const Step& step, const Before& before) {
  const Caret caret = area.caret();
  const std::string line = area.line(caret.line);
  altConsumed = true;
  switch (step.kind) {
    case 't':
      area.type(step.text);
      if (phrase) phrase->typed += step.text;
      break;
    case '(': phrase = OpenPhrase{caret.line, line, {}}; break;
    case ')':
      if (phrase) {
        // Typed exactly, it comes back exactly: the conversions the rules are
        // meant to make aside (typed_text_folding.h).
        const std::string expected = phrase->before + phrase->typed;
        const std::string came = area.line(phrase->line);
        if (!SameAfterFolding(expected, came))
          fault("typed-exactly", "«" + U(expected) + "» came back as «" + U(came) + "»");
      }
      phrase.reset();
      break;
    case 'D': area.down(); break;
    case 'E': area.listKey(kEnter); break;
    case 'X': area.listKey(kEsc); break;
    case 'Z': area.escape(); break;
    case 'A':
      if (session.modeOn() && !engine.typedWord().empty()) {
        const std::string word = cp1251::Lower(engine.typedWord());
        const std::string atCaret = cp1251::Lower(WordAtCaret(line, caret.column));
        // A word the list holds already (in any case) is not added again.
        const bool isNew = session.ClovarWords().indexOf(word) == WordList::npos;
        if (area.addKey(dictionaryMode)) {
          if (isNew) awaitingWrite[path(dictionaries[active].FileName)].push_back(word);
          if (!atCaret.empty() && word != atCaret)
            fault("add-key-stale-word", "«" + U(word) + "» added with the caret at «" + U(atCaret) + "»");
        }
      } else {
        area.addKey(dictionaryMode);
      }
      break;
    case 'U': area.moveCaret({caret.column, caret.line - 1}); break;
    case 'K': area.type("\b"); break;
    case 'L': area.type("\x7f"); break;
    case '<':
      area.moveCaret(caret.column > 0 ? Caret{caret.column - 1, caret.line} : Caret{1 << 20, caret.line - 1});
      break;
    case '>':
      area.moveCaret(caret.column < static_cast<int>(line.size()) ? Caret{caret.column + 1, caret.line}
                                                                  : Caret{0, caret.line + 1});
      break;
    case 'H': area.moveCaret({0, caret.line}); break;
    case 'J': area.moveCaret({1 << 20, caret.line}); break;
    case 'V': area.paste(step.text); break;
    case 'Y': {
      // Ctrl+Z is the window's shortcut: it acts wherever the focus is. Each
      // press takes back one action here.
      if (actions.empty()) break;
      const Action last = std::move(actions.back());
      actions.pop_back();
      const std::size_t depth = area.undoDepth();
      while (area.undoDepth() > last.depth && area.undo()) {
      }
      undone.push_back({last, depth - area.undoDepth(), before.lines, before.caret});
      if (lines() != last.lines)
        fault("undo-text", "«" + U(Join(lines())) + "» instead of «" + U(Join(last.lines)) + "»");
      else if (!(area.caret() == last.caret))
        fault("undo-caret", "caret " + std::to_string(area.caret().line) + ":" +
                                std::to_string(area.caret().column) + " instead of " +
                                std::to_string(last.caret.line) + ":" + std::to_string(last.caret.column));
      break;
    }
    case 'P': {
      // Ctrl+Shift+Z: the action the last undo took back comes again, text and caret.
      if (undone.empty()) {
        if (area.redo()) fault("redo-from-nothing", "«" + U(Join(lines())) + "»");
        break;
      }
      const Undone last = std::move(undone.back());
      undone.pop_back();
      for (std::size_t i = 0; i < last.steps; ++i)
        if (!area.redo()) break;
      if (lines() != last.lines)
        fault("redo-text", "«" + U(Join(lines())) + "» instead of «" + U(Join(last.lines)) + "»");
      else if (!(area.caret() == last.caret))
        fault("redo-caret", "caret " + std::to_string(area.caret().line) + ":" +
                                std::to_string(area.caret().column) + " instead of " +
                                std::to_string(last.caret.line) + ":" + std::to_string(last.caret.column));
      actions.push_back(last.action);
      break;
    }
    case 'C': {
      session.WriteActiveIfChanged(dir.folder());
      active = 1 - active;
      const TActiveClovar& entry = dictionaries[active];
      if (!session.modeOn())
        session.Choose(entry);
      else
        session.ChooseLoaded(entry, session.isLoaded(entry.FileName) ? WordList() : load(entry));
      listGoesStale();
      break;
    }
    case 'M':
      if (session.modeOn()) {
        session.WriteActiveIfChanged(dir.folder());
        session.SwitchOff();
        listGoesStale();
      } else {
        switchOn();
      }
      break;
    case 'S': session.setSmartSuggestions(!session.smartSuggestionsOn()); break;
    case 'T': engine.setTypography(!engine.typography()); break;
    case 'F': fix.setEnabled(!fix.enabled()); break;
    case 'Q':
      if (const std::optional<LineEdit> turned = engine.turnWord(area, caret)) area.editLine(*turned);
      break;
    case 'W': SaveLearnedCounts(session.suggestions(), learnedOnDisk, learnedPath); break;
    case 'O': {
      // The editor opens the active dictionary, puts a word in and saves; OK
      // then loads the dictionary checked in it, the same one.
      const TActiveClovar entry = dictionaries[active];
      session.adopt(entry.FileName, session.isLoaded(entry.FileName) ? WordList() : load(entry),
                    DictionarySession::kEditor);
      const std::string word = editorWord();
      session.EditorPut(entry.FileName, word, "");
      awaitingWrite[path(entry.FileName)].push_back(word);
      session.WriteWords(dir.folder(), entry.FileName);
      session.WriteActiveIfChanged(dir.folder());
      SaveClovarCatalog(dir.folder(), session.catalogue(), static_cast<int>(active));
      session.Reset();
      listGoesStale();
      session.Choose(entry);
      switchOn();
      session.release(entry.FileName, DictionarySession::kEditor);
      break;
    }
    case 'N': {
      const TActiveClovar entry = dictionaries[active];
      session.adopt(entry.FileName, session.isLoaded(entry.FileName) ? WordList() : load(entry),
                    DictionarySession::kEditor);
      const std::string word = editorWord();
      session.EditorPut(entry.FileName, word, "");
      session.EditorDiscard(entry.FileName);
      session.release(entry.FileName, DictionarySession::kEditor);
      if (session.isLoaded(entry.FileName) && session.loaded(entry.FileName)->indexOf(word) != WordList::npos)
        fault("editor-cancel-kept-word", "«" + U(word) + "» stayed after Cancel");
      break;
    }
    case 'R':
      phrase.reset();
      area.setText("");
      listGoesStale();
      actions.clear();
      undone.clear();
      stepsInDocument = 0;
      break;
    default:
      if (step.kind >= '0' && step.kind <= '9') {
        area.moveCaret({step.kind - '0', caret.line});
      } else if (step.kind >= 'a' && step.kind <= 'h') {
        // What the engine leaves alone, the text area gets, as in the window.
        altConsumed = area.quickPick(step.kind - 'a');
        if (!altConsumed) area.type(std::string(1, static_cast<char>('1' + step.kind - 'a')));
      }
  }
  if (step.kind != 'Y' && step.kind != 'P' && area.undoDepth() > before.depth)
    actions.push_back({before.depth, before.lines, before.caret});
  // A new edit (or a new document) leaves nothing to make again.
  if (step.kind != 'Y' && step.kind != 'P' && area.redoDepth() == 0) undone.clear();
  if (step.kind != 'R') ++stepsInDocument;
}

void Session::State::check(const Step& step, const Before& before) {
  const std::vector<std::string> after = lines();
  const Caret caret = area.caret();
  const std::string line = area.line(caret.line);
  const bool changed = after != before.lines;
  if (changed) lastChange = step.kind;

  if (area.outOfRange() != before.outOfRange)
    fault("caret-out-of-range", "an edit or caret outside the text");

  const char typed = step.kind == 't' ? step.text[0] : 0;
  if (typed && Letter(typed)) {
    const bool there =
        caret.column > 0 && Lower(line[static_cast<std::size_t>(caret.column - 1)]) == Lower(typed);
    if (!there)
      fault(before.focused ? "letter-lost" : "letter-lost-in-text",
            "«" + U(std::string(1, typed)) + "» is not before the caret in «" + U(line) + "»");
    // The text's first letter is a capital, whatever stands before it.
    static const std::string opening = " \t\n\"'([" + W("«„“");
    const std::string was = Join(before.lines);
    const bool textStart =
        std::all_of(was.begin(), was.end(), [](char c) { return opening.find(c) != std::string::npos; });
    // Behind a key that is a Russian letter on the other layout ('"' is «Э»)
    // the layout fix holds the word until it ends: the capital comes then.
    static const std::string letterKeys = ",.;'[]<>:\"{}";
    const bool held = fix.enabled() && was.find_first_of(letterKeys) != std::string::npos;
    if (there && before.mode && textStart && !held &&
        !Capital(line[static_cast<std::size_t>(caret.column - 1)]))
      fault("no-capital-at-start", "«" + U(Join(after)) + "»");
  }
  if (typed == '-' && before.mode && before.caret.column > 0 &&
      Letter(before.lines[static_cast<std::size_t>(before.caret.line)]
                         [static_cast<std::size_t>(before.caret.column - 1)])) {
    const std::string& l = after[static_cast<std::size_t>(before.caret.line)];
    const auto at = static_cast<std::size_t>(before.caret.column);
    if (at + 1 < l.size() && l[at] == ' ' && l[at + 1] == '-') fault("hyphen-split", "«" + U(l) + "»");
  }
  if (typed == ' ' && programSpace && before.mode && caret.column >= 2 &&
      line.compare(static_cast<std::size_t>(caret.column - 2), 2, "  ") == 0)
    fault("double-space", "«" + U(line) + "»");
  if (step.kind >= 'a' && step.kind <= 'h') {
    if (!altConsumed && changed) fault("alt-digit-typed", "«" + U(line) + "»");
    if (before.note && before.listVisible &&
        session.unwritten(dictionaries[active].FileName) > before.unwritten)
      fault("note-picked", "Alt on «Можно добавить!» added a word");
  }

  checkAutomaticEdit(step, before);
  // A typed key makes the list afresh (or hides it), in the mode of the moment.
  if (step.kind == 't' || step.kind == 'K' || step.kind == 'L') listShown.clear();
  checkList();

  if (std::string_view("CMOWN").find(step.kind) != std::string_view::npos) checkFiles();
}

// An edit the program makes by itself touches only the word or sign at the caret.
void Session::State::checkAutomaticEdit(const Step& step, const Before& before) {
  std::vector<std::string> raw = before.lines;
  Caret at = before.caret;
  const std::vector<std::string> after = lines();
  // A step that moves nothing leaves the program's space known to the program.
  const bool keepsSpace = step.kind != 't' && after == before.lines && area.caret() == before.caret;
  auto& l = raw[static_cast<std::size_t>(at.line)];
  const auto column = static_cast<std::size_t>(at.column);
  bool movedAway = false;  // the caret left, and what waited behind it was finished
  switch (step.kind) {
    case 't': {
      const char c = step.text[0];
      // A key typed while the list has the focus goes to the text all the same.
      if (c == ' ' && after == before.lines) break;  // absorbed
      if (c == '\r') {
        raw.insert(raw.begin() + at.line + 1, l.substr(column));
        std::string& ended = raw[static_cast<std::size_t>(at.line)];
        ended.erase(column);
        // Enter right behind the program's own space takes that space away.
        if (programSpace && !ended.empty() && ended.back() == ' ' &&
            after[static_cast<std::size_t>(at.line)] + ' ' == ended)
          ended.pop_back();
        at = {0, at.line + 1};
      } else if (c == '\b') {
        if (column > 0) {
          l.erase(column - 1, 1);
          --at.column;
        } else if (at.line > 0) {
          const std::string joined = l;
          raw.erase(raw.begin() + at.line);
          at = {static_cast<int>(raw[static_cast<std::size_t>(at.line - 1)].size()), at.line - 1};
          raw[static_cast<std::size_t>(at.line)] += joined;
        }
      } else if (c == '\x7f') {
        if (column < l.size()) {
          l.erase(column, 1);
        } else if (at.line + 1 < static_cast<int>(raw.size())) {
          l += raw[static_cast<std::size_t>(at.line + 1)];
          raw.erase(raw.begin() + at.line + 1);
        }
      } else {
        l.insert(column, 1, c);
        ++at.column;
      }
      break;
    }
    case 'K':
    case 'L': return checkAutomaticEdit({'t', step.kind == 'K' ? "\b" : "\x7f"}, before);
    case 'E':
    case 'A': break;
    case 'V':
    case 'Y':
    case 'P':
    case 'R':  // the user's own edits; an undo or redo with nothing to take back is none
      if (lines() != before.lines || !(area.caret() == before.caret)) programSpace = false;
      return;
    case 'Q':
      programSpace = false;
      checkTurn(before);
      return;
    default:
      if (step.kind >= 'a' && step.kind <= 'h') {
        if (!altConsumed) return;  // a digit typed: checked above
        break;
      }
      // A caret move finishes the word the layout fix held back behind the old
      // place, as a blank typed there would: the program's edit of that word.
      if (after != before.lines && fix.enabled() &&
          std::string_view("DU<>HJ0123456789").find(step.kind) != std::string_view::npos) {
        movedAway = true;
        break;
      }
      if (after != before.lines) fault("text-changed-unasked", "«" + U(Join(after)) + "»");
      programSpace = programSpace && keepsSpace;
      return;
  }
  programSpace = programSpace && keepsSpace;
  // A blank typed is the user's, whatever the program made of the word before
  // it (the layout fix turns that word when a blank ends it).
  const bool typedBlank = step.kind == 't' && (step.text[0] == ' ' || step.text[0] == '\t');
  if (after == raw) {
    // A sign's rule that found its space there already steps the caret over it;
    // so does a pick of the very word that stands there.
    const Caret now = area.caret();
    const std::string& l0 = after[static_cast<std::size_t>(at.line)];
    const bool pick = step.kind == 'E' || (step.kind >= 'a' && step.kind <= 'h');
    if (((step.kind == 't' && !typedBlank) || pick) && now.line == at.line && now.column > at.column &&
        static_cast<std::size_t>(now.column) <= l0.size() &&
        l0[static_cast<std::size_t>(now.column - 1)] == ' ')
      programSpace = true;
    return;
  }
  if (after.size() != raw.size()) {
    fault("edit-outside-word", "lines added or removed: «" + U(Join(after)) + "»");
    return;
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == after[i]) continue;
    if (fix.enabled() && step.kind == 't' && step.text[0] == '\r' && static_cast<int>(i) + 1 == at.line) {
      // Enter ended the word at the end of this line: the fix and the rules
      // change its last two words, keeping every key.
      const std::string& r = raw[i];
      const std::string& a = after[i];
      std::size_t from = r.size();
      for (int words = 2; words > 0; --words) {
        while (from > 0 && r[from - 1] == ' ') --from;
        while (from > 0 && r[from - 1] != ' ') --from;
      }
      if (r.compare(0, from, a, 0, from) != 0 || KeyLetters(r) != KeyLetters(a))
        fault("edit-outside-word", "«" + U(r) + "» became «" + U(a) + "» at Enter");
      continue;
    }
    if (static_cast<int>(i) != at.line) {
      fault("edit-outside-word", "line " + std::to_string(i) + " changed: «" + U(after[i]) + "»");
      continue;
    }
    const std::string& r = raw[i];
    const std::string& a = after[i];
    // The word or sign at the caret: the characters up to the spaces on both
    // sides, and one space each side.
    auto p = static_cast<std::size_t>(std::clamp(at.column, 0, static_cast<int>(r.size())));
    std::size_t from = p, to = p;
    while (from > 0 && r[from - 1] != ' ') --from;
    if (from > 0) --from;
    // Typography's dash takes the hyphen and the space before it, in front of
    // the space just typed or put by a rule; its ellipsis the dots in front of
    // a rule's space.
    const char typedChar = step.kind == 't' ? step.text[0] : 0;
    if (engine.typography() && (typedChar == ' ' || typedChar == '-' || typedChar == '.'))
      from = from >= 3 ? from - 3 : 0;
    // A character typed right behind the spaces a sign's rule put may show that
    // the sign was glued to it («1,5», «C++», «д=Н»): the rule's spaces on both
    // sides of that sign go again.
    if (typedChar && typedChar != ' ' && typedChar != '\t' && typedChar != '\r' && p > 0) {
      auto blank = [](char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; };
      auto sign = [&](char c) { return !blank(c) && !Letter(c) && !(c >= '0' && c <= '9') && c != '\t'; };
      std::size_t back = p - 1;
      while (back > 0 && blank(r[back - 1])) --back;
      while (back > 0 && sign(r[back - 1])) --back;
      while (back > 0 && blank(r[back - 1])) --back;
      from = std::min(from, back);
    }
    // The layout fix turns the word that has just ended, and the one before it
    // when both were typed in the wrong layout; the rules then see the signs in them.
    for (int words = fix.enabled() ? 2 : 0; words > 0 && from > 0; --words) {
      while (from > 0 && r[from - 1] == ' ') --from;
      while (from > 0 && r[from - 1] != ' ') --from;
      if (from > 0) --from;
    }
    while (to < r.size() && r[to] != ' ') ++to;
    if (to < r.size()) ++to;
    // The changed part of `r`, found from the front first and from the back
    // first: a space put among spaces may be either.
    auto fits = [&](bool frontFirst) {
      const std::size_t common = std::min(r.size(), a.size());
      std::size_t head = 0, tail = 0;
      auto grow = [&](std::size_t& n, bool front) {
        while (n < common - (front ? tail : head) &&
               (front ? r[n] == a[n] : r[r.size() - 1 - n] == a[a.size() - 1 - n]))
          ++n;
      };
      if (frontFirst) {
        grow(head, true);
        grow(tail, false);
      } else {
        grow(tail, false);
        grow(head, true);
      }
      return head >= from && r.size() - tail <= to;
    };
    if (!fits(true) && !fits(false)) fault("edit-outside-word", "«" + U(r) + "» became «" + U(a) + "»");
    // The program's edits change case, spaces and signs, and complete words:
    // every letter that was there stays, in order. (The list goes on past the
    // words that begin with the typed letters, in dictionary order; a word from
    // there, picked, replaces them as asked.)
    const int row = step.kind == 'E'                       ? before.row
                    : step.kind >= 'a' && step.kind <= 'h' ? step.kind - 'a'
                                                           : -1;
    bool pickedPastTheMatches = false;
    if (row >= 0 && row < static_cast<int>(before.list.size()) && !before.note) {
      const WordSpan typed = WordSpanAt(r, at.column);
      const std::string key = WordKey(
          r.substr(static_cast<std::size_t>(typed.start), static_cast<std::size_t>(at.column - typed.start)));
      pickedPastTheMatches =
          WordKey(before.list[static_cast<std::size_t>(row)]).compare(0, key.size(), key) != 0;
    }
    // With the layout fix a word may come out in the other layout.
    const std::string has = fix.enabled() ? KeyLetters(a) : FoldYo(LettersOnly(a));
    auto keptOf = [&](const std::string& line) {
      const std::string had = fix.enabled() ? KeyLetters(line) : FoldYo(LettersOnly(line));
      std::size_t k = 0;
      for (std::size_t j = 0; j < has.size() && k < had.size(); ++j)
        if (has[j] == had[k]) ++k;
      return k == had.size();
    };
    bool kept = keptOf(r);
    if (!kept && row >= 0 && at.column >= 0 && static_cast<std::size_t>(at.column) <= r.size()) {
      // A pick replaces the word the caret is in, with its letters behind the
      // caret (and the hyphens that join them).
      auto letter = [&](std::size_t i) {
        return i < r.size() && cp1251::IsLetter(static_cast<unsigned char>(r[i]));
      };
      std::size_t end = static_cast<std::size_t>(at.column);
      while (letter(end) ||
             (end > 0 && end < r.size() && r[end] == '-' && letter(end - 1) && letter(end + 1)))
        ++end;
      std::string withoutRest = r;
      withoutRest.erase(static_cast<std::size_t>(at.column), end - static_cast<std::size_t>(at.column));
      kept = keptOf(withoutRest);
    }
    if (!kept && !pickedPastTheMatches) {
      // Only letters behind the caret gone: a pick took the whole word for the
      // list of the letters in front of the caret.
      const std::string typedFront = r.substr(0, static_cast<std::size_t>(at.column));
      const std::string front = fix.enabled() ? KeyLetters(typedFront) : FoldYo(LettersOnly(typedFront));
      std::size_t f = 0;
      for (std::size_t j = 0; j < has.size() && f < front.size(); ++j)
        if (has[j] == front[f]) ++f;
      fault(row >= 0 && f == front.size() ? "pick-replaced-after-caret" : "letters-removed",
            "«" + U(r) + "» became «" + U(a) + "»");
    }
    const Caret now = area.caret();
    if (!typedBlank && !movedAway && now.line == at.line && now.column > 0 &&
        static_cast<std::size_t>(now.column) <= a.size() &&
        a[static_cast<std::size_t>(now.column - 1)] == ' ')
      programSpace = true;
  }
}

void Session::State::checkTurn(const Before& before) {
  const std::vector<std::string> after = lines();
  if (!(area.caret() == before.caret))
    fault("turn-moved-caret",
          "caret " + std::to_string(area.caret().line) + ":" + std::to_string(area.caret().column));
  if (after.size() != before.lines.size()) {
    fault("turn-outside-word", "lines added or removed: «" + U(Join(after)) + "»");
    return;
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before.lines[i]) continue;
    const std::string& r = before.lines[i];
    const std::string& a = after[i];
    if (static_cast<int>(i) != before.caret.line || a.size() != r.size()) {
      fault("turn-outside-word", "«" + U(r) + "» became «" + U(a) + "»");
      continue;
    }
    // Key for key, one word: the same keys, the blanks where they were.
    for (std::size_t k = 0; k < r.size(); ++k) {
      if ((r[k] == ' ' || r[k] == '\t' || a[k] == ' ' || a[k] == '\t') && r[k] != a[k]) {
        fault("turn-outside-word", "«" + U(r) + "» became «" + U(a) + "»");
        break;
      }
    }
    if (KeyLetters(r) != KeyLetters(a)) fault("turn-lost-letters", "«" + U(r) + "» became «" + U(a) + "»");
  }
}

void Session::State::checkList() {
  if (!engine.listVisible()) {
    listShown.clear();
    return;
  }
  if (!session.modeOn()) {
    fault("list-without-mode", "the list shows with dictionary mode off");
    return;
  }
  const Caret caret = area.caret();
  const std::string line = area.line(caret.line);
  const WordSpan span = WordSpanAt(line, caret.column);
  const std::string before = WordKey(
      line.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(caret.column - span.start)));
  const std::string whole = WordKey(
      line.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.end - span.start)));
  const std::vector<std::string>& shown = engine.listLines();
  if (shown != listShown) {
    listShown = shown;
    listSmart = session.smartSuggestionsOn();
  }
  const WordList& words = session.ClovarWords();
  // In dictionary order the list is a window of the dictionary from the first
  // match on: the matches come first, then the words after them.
  auto belongs = [&](const std::string& key) {
    if (engine.listIsNote()) {
      // «з-ы»: no word keeps the hyphen, so the part after it is looked up.
      const std::string typed = line.substr(static_cast<std::size_t>(span.start),
                                            static_cast<std::size_t>(caret.column - span.start));
      const std::size_t hyphen = typed.rfind('-');
      const std::string part = hyphen == std::string::npos ? key : WordKey(typed.substr(hyphen + 1));
      return key.empty() || FindCandidates(words, key) == kNoMatch || part.empty() ||
             FindCandidates(words, part) == kNoMatch;
    }
    bool matching = true;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const bool match = WordKey(shown[i]).compare(0, key.size(), key) == 0;
      if (match && !matching) return false;
      if (!match && (i == 0 || listSmart)) return false;
      matching = match;
    }
    return true;
  };
  if (!belongs(before)) {
    std::string listed;
    for (const std::string& w : shown) listed += (listed.empty() ? "" : ", ") + U(w);
    const std::string detail = "«" + U(line) + "» caret " + std::to_string(caret.column) + ": " + listed;
    if (belongs(whole))
      fault("list-includes-after-caret", detail);
    else if (lastChange == 'V')
      fault("list-stale-after-paste", detail);
    else if (lastChange == 'Y')
      fault("list-stale-after-undo", detail);
    else if (lastChange == 'P')
      fault("list-stale-after-redo", detail);
    else
      fault("list-not-for-word", detail);
  }
  if (engine.listIsNote()) return;
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (cp1251::Lower(shown[i]) == cp1251::Lower(shown[j]))
        fault("list-duplicate", U(shown[i]) + " twice");
      else if (FoldYo(shown[i]) == FoldYo(shown[j]))
        fault("list-duplicate-yo", U(shown[i]) + " and " + U(shown[j]));
    }
}

// --- What a user does next ----------------------------------------------------

Step Session::nextStep(std::mt19937_64& random) {
  State& s = *s_;
  if (s.stepsInDocument >= kStepsPerDocument || s.area.undoDepth() > 900) {
    s.plan.clear();
    return {'R', {}};
  }
  if (!s.plan.empty()) {
    Step step = std::move(s.plan.front());
    s.plan.erase(s.plan.begin());
    return step;
  }
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto typed = [](char c) { return Step{'t', std::string(1, c)}; };
  static const std::string signs = W(kSignsUtf8);
  const WordList& forms = s.data.forms();
  auto word = [&] {
    std::string w;
    if (below(5) == 0) {
      for (int n = 2 + below(5); n > 0; --n) w += static_cast<char>(0xE0 + below(32));
    } else {
      w = std::string(forms[static_cast<std::size_t>(random() % forms.size())]);
      if (below(3) > 0) w.resize(1 + static_cast<std::size_t>(below(static_cast<int>(w.size()))));
      for (char& c : w)
        if (c == '{' || c == '}' || c == '|' || c == '\r' || c == '\n') c = '-';
    }
    if (below(7) == 0 && !w.empty())
      w[0] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(w[0])));
    return w;
  };
  const bool focused = s.area.listFocused();
  int r = below(1000);
  if ((r -= 330) < 0) {
    for (char c : word()) s.plan.push_back(typed(c));
    const int after = below(10);
    if (after < 5)
      s.plan.push_back(typed(' '));
    else if (after == 5)
      s.plan.push_back(typed(signs[static_cast<std::size_t>(below(static_cast<int>(signs.size())))]));
    return nextStep(random);
  }
  if ((r -= 80) < 0) return typed(' ');
  if ((r -= 60) < 0) return typed(signs[static_cast<std::size_t>(below(static_cast<int>(signs.size())))]);
  if ((r -= 8) < 0) return typed('\t');
  if ((r -= 30) < 0) return focused ? Step{'E', {}} : typed('\r');
  if ((r -= 60) < 0) return {'K', {}};
  if ((r -= 15) < 0) return {'L', {}};
  if ((r -= 70) < 0) return {'D', {}};
  if ((r -= 10) < 0) return {'U', {}};
  if ((r -= 35) < 0) return {focused ? 'X' : 'Z', {}};
  if ((r -= 35) < 0) return {static_cast<char>('a' + below(below(2) ? 2 : 8)), {}};
  if ((r -= 15) < 0) return {'A', {}};
  if ((r -= 45) < 0) return {'Y', {}};
  if ((r -= 20) < 0) return {'P', {}};
  if ((r -= 50) < 0) return {"<>HJ0123456789" [below(14)], {}};
  if ((r -= 10) < 0) {
    std::string pasted;
    for (int n = 1 + below(3); n > 0; --n) {
      pasted += word();
      const int sep = below(8);
      pasted += sep == 0   ? '\n'
                : sep == 1 ? signs[static_cast<std::size_t>(below(static_cast<int>(signs.size())))]
                           : ' ';
    }
    if (below(2)) pasted.pop_back();
    return {'V', pasted};
  }
  if ((r -= 3) < 0) return {'C', {}};
  if ((r -= 3) < 0) return {'M', {}};
  if ((r -= 5) < 0) return {'S', {}};
  if ((r -= 3) < 0) return {'W', {}};
  if ((r -= 2) < 0) return {'O', {}};
  if ((r -= 2) < 0) return {'N', {}};
  if ((r -= 3) < 0) return {'T', {}};
  if ((r -= 25) < 0) {
    // A word typed in the Latin layout, then a space or a sign, or the hot key.
    if (!s.fix.enabled() && below(4) > 0) s.plan.push_back({'F', {}});
    std::string keys = layout::ToLatinKeys(word());
    for (char& c : keys)
      if (c == '{' || c == '}' || c == '|') c = 'x';
    for (char c : keys) s.plan.push_back(typed(c));
    const int after = below(4);
    if (after == 0)
      s.plan.push_back({'Q', {}});
    else if (after == 1)
      s.plan.push_back(typed(signs[static_cast<std::size_t>(below(static_cast<int>(signs.size())))]));
    else
      s.plan.push_back(typed(' '));
    return nextStep(random);
  }
  if ((r -= 5) < 0) return {'Q', {}};
  if ((r -= 2) < 0) return {'F', {}};
  if (s.phrases && (r -= 30) < 0) {
    // A phrase on a line of its own, between words no rule may change.
    bool lineStart = false;
    const std::string phrase = RandomPhrase(random, forms, lineStart);
    return {'G', (lineStart ? std::string() : W("Вот ")) + phrase + W(" Вот")};
  }
  return typed(' ');
}

std::string RandomPhrase(std::mt19937_64& random, const WordList& forms, bool& lineStart) {
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>('0' + below(10));
    return out;
  };
  auto number = [&](int n) { return std::to_string(1 + below(9)) + digits(n - 1); };
  auto year = [&] { return std::to_string(1800 + below(230)); };
  auto word = [&] {  // a word of the dictionary in small letters
    for (;;) {
      const std::string_view w = forms[static_cast<std::size_t>(random() % forms.size())];
      if (w.size() >= 2 && w.size() <= 10 &&
          std::all_of(w.begin(), w.end(), [](char c) { return Letter(c) && !Capital(c); }))
        return std::string(w);
    }
  };
  auto name = [&] {
    std::string w = word();
    w[0] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(w[0])));
    return w;
  };
  // English words: the layout fix leaves them as they are.
  static const char* const kLatin[] = {"report", "docs",  "anna", "petrova", "fix",   "notes",
                                       "data",   "music", "home", "test",    "draft", "photo"};
  auto latin = [&] { return std::string(kLatin[below(static_cast<int>(std::size(kLatin)))]); };
  lineStart = false;
  switch (below(31)) {
    case 0: return digits(1) + "," + digits(1);
    case 1: return digits(1) + "." + digits(2);
    case 2: return std::to_string(10 + below(14)) + ":" + std::to_string(below(6)) + digits(1);
    case 3: return number(1) + " " + digits(3);
    case 4: return number(1) + "." + number(1) + ".";
    case 5: return year() + "-" + year();
    case 6: return number(2) + "-" + number(2) + " " + word();
    case 7: return W("в ") + year() + W("-х");
    case 8: return "-" + number(1 + below(2)) + " " + word();
    case 9: return "+7 (" + number(3) + ") " + number(3) + "-" + digits(2) + "-" + digits(2);
    case 10: return W("т. е. ") + word();
    case 11: return W("т.е. ") + word();
    case 12: return W("и т. д.");
    case 13: return W("в ") + year() + W(" г. ") + word();
    case 14: return number(3) + W(" руб. за ") + word();
    case 15: return W("в ") + number(3) + W(" г. до н. э. ") + word();
    case 16: return name().substr(0, 1) + ". " + name();
    case 17: return "https://example.ru/" + latin() + "-" + year();
    case 18: return "www." + latin() + ".ru";
    case 19: return latin() + "." + latin() + "@mail.ru";
    case 20: return "~/docs/" + latin() + "-" + latin() + ".txt";
    case 21: return "C++";
    case 22: return "C/C++";
    case 23: return std::string("Ctrl+") + static_cast<char>('A' + below(26));
    case 24: return "git commit -m " + latin();
    case 25: return word() + W("(а)");
    case 26: return W("UNIX®-") + word();
    case 27: return W("Ну... ") + word();
    case 28: return W("Он крикнул: \"") + name() + W("!\" и ") + word() + ".";
    case 29: lineStart = true; return "-- " + name();
    default: lineStart = true; return "- " + name() + "?";
  }
}

// --- Runs -----------------------------------------------------------------------

SessionRun RunRandom(const SessionData& data, std::uint64_t seed, std::size_t count, bool goOn,
                     bool phrases) {
  SessionRun run;
  Session session(data, phrases);
  std::mt19937_64 random(seed);
  for (std::size_t i = 0; i < count; ++i) {
    run.steps.push_back(session.nextStep(random));
    session.run(run.steps.back());
    if (!goOn && std::any_of(session.faults().begin(), session.faults().end(),
                             [](const Fault& f) { return !IsKnownFault(f.invariant); }))
      break;
  }
  run.faults = session.faults();
  return run;
}

std::vector<Fault> Replay(const SessionData& data, const std::vector<Step>& steps) {
  Session session(data);
  for (const Step& step : steps) session.run(step);
  return session.faults();
}

std::vector<Step> Shrink(const SessionData& data, std::vector<Step> steps, const std::string& invariant,
                         int tries) {
  // The steps up to where the fault shows, or none when it does not.
  auto shows = [&](const std::vector<Step>& candidate) -> std::optional<std::size_t> {
    --tries;
    for (const Fault& f : Replay(data, candidate))
      if (f.invariant == invariant) return f.step;
    return std::nullopt;
  };
  if (const auto at = shows(steps)) steps.resize(*at);
  // A new document leaves little of what came before: try from the last one on.
  for (std::size_t from = steps.size(); from-- > 0;)
    if (steps[from].kind == 'R') {
      const std::vector<Step> rest(steps.begin() + static_cast<std::ptrdiff_t>(from) + 1, steps.end());
      if (const auto at = shows(rest))
        steps.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(*at));
      break;
    }
  for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1); tries > 0;) {
    bool shrunk = false;
    for (std::size_t from = 0; from < steps.size() && tries > 0;) {
      std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(from));
      candidate.insert(candidate.end(),
                       steps.begin() + static_cast<std::ptrdiff_t>(std::min(from + chunk, steps.size())),
                       steps.end());
      if (const auto at = shows(candidate)) {
        candidate.resize(*at);
        steps = std::move(candidate);
        shrunk = true;
      } else {
        from += chunk;
      }
    }
    if (chunk == 1 && !shrunk) break;
    chunk = std::max<std::size_t>(chunk / 2, 1);
  }
  return steps;
}

}  // namespace tarvil::test
