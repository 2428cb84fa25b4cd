/*
 * Wraps a Hunspell dictionary for Russian spell checks and keeps the user's own word list in step
 * with its file. The constructor loads the .aff/.dic pair when both exist, notes whether the
 * dictionary's encoding is UTF-8, then reads the own list. Every word that reaches Hunspell goes
 * through addWordsToDictionary, which keeps personal_ free of duplicates and drops the word's
 * cached verdict. correct answers from the skipped set and the known_ cache before asking
 * Hunspell. Writes to the own list go through UpdateSharedFile, which merges what is on disk with
 * this copy's words.
 */
#include "spelling/speller.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

#include "system/error.h"
#include "system/file_io.h"
#include "system/shared_file.h"
#include "text/qtext.h"
#include "text/utf8.h"
#include "texts/spelling.h"

namespace tarvil {

const QString Speller::kSystemDictionary = QStringLiteral("/usr/share/hunspell/ru_RU");

namespace {

// Only the basic Unicode Cyrillic block counts, so a letter outside it makes correct() treat the
// word as not Russian.
bool IsCyrillic(QChar c) { return (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF); }

// 16 << 20 bytes, i.e. 16 MiB: the most that ReadFile and UpdateSharedFile are asked to read of
// the own list.
constexpr std::size_t kMaxPersonalBytes = 16u << 20;

// The own list's words as the file holds them: UTF-8 (as written here) or
// Windows-1251 (a list edited by hand). Not a list at all when it holds bytes
// no text has.
struct PersonalWords {
  enum Kind { kUtf8, kCp1251, kNotText } kind = kUtf8;
  QStringList words;
};

PersonalWords ParsePersonal(std::string_view bytes) {
  PersonalWords out;
  std::size_t controls = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // A single NUL byte anywhere makes the whole file not text.
    if (b == 0) return {PersonalWords::kNotText, {}};
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') ++controls;
  }
  // The division is an integer division, so a file under 100 bytes allows no such control
  // character and a 1000-byte file allows up to 10. An empty input passes and yields an empty
  // UTF-8 list.
  if (controls > bytes.size() / 100) return {PersonalWords::kNotText, {}};
  // A UTF-8 byte order mark is dropped before the encoding is judged.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  QString text;
  // Bytes that are not valid UTF-8 are read as code page 1251, and readPersonal then rewrites such
  // a list as UTF-8.
  if (utf8::IsValid(bytes)) {
    text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } else {
    out.kind = PersonalWords::kCp1251;
    text = ToQString(bytes);
  }
  // Splitting on LF and trimming also strips the CR of CRLF lines. A repeated word keeps its first
  // position.
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString word = line.trimmed();
    if (!word.isEmpty() && !out.words.contains(word)) out.words << word;
  }
  return out;
}

// Writes one word per line with a trailing newline, in UTF-8, which ParsePersonal reads back as
// kUtf8. An empty list gives a lone newline.
std::string PersonalBytes(const QStringList& words) {
  return (words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString();
}

}  // namespace

// Gives the own list's name in the file system's encoding, as the std::string file functions take
// it.
std::string Speller::personalPath() const { return QFile::encodeName(personalFile_).toStdString(); }

bool Speller::installed(const QString& dictionaryBase) {
  return QFile::exists(dictionaryBase + QStringLiteral(".aff")) &&
         QFile::exists(dictionaryBase + QStringLiteral(".dic"));
}

Speller::Speller(const QString& dictionaryBase, const QString& personalFile) : personalFile_(personalFile) {
  // Without both dictionary files, hunspell_ stays null, the own list is not read and available()
  // reports false.
  if (!installed(dictionaryBase)) return;
  const QByteArray aff = QFile::encodeName(dictionaryBase + QStringLiteral(".aff"));
  const QByteArray dic = QFile::encodeName(dictionaryBase + QStringLiteral(".dic"));
  hunspell_ = std::make_unique<Hunspell>(aff.constData(), dic.constData());
  // Hunspell reports the encoding named in the .aff file. Words are converted only when that
  // encoding is not UTF-8.
  encoding_ = QString::fromStdString(hunspell_->get_dict_encoding());
  utf8_ = encoding_.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
  readPersonal();
}

// Read failures, a non-text file and the conversion from code page 1251 are reported through
// personalNotice_ instead of being thrown out of the constructor.
void Speller::readPersonal() {
  const std::string path = personalPath();
  const QString name = PersonalFile();
  if (!FileExists(path)) return;  // no list yet
  PersonalWords read;
  try {
    read = ParsePersonal(ReadFile(path, kMaxPersonalBytes));
  } catch (const Error& e) {
    personalNotice_ = UiText(texts::kPersonalWordsUnread).arg(QString::fromStdString(e.fullText()));
    return;
  }
  if (read.kind == PersonalWords::kNotText) {
    // An empty path from MoveAside means the file stayed where it was, and the notice says so.
    const std::string aside = MoveAside(path);
    personalNotice_ =
        aside.empty() ? UiText(texts::kPersonalWordsNotTextNotMoved).arg(name)
                      : UiText(texts::kPersonalWordsNotTextMoved).arg(name, QString::fromStdString(aside));
    return;
  }
  addWordsToDictionary(read.words);
  if (read.kind != PersonalWords::kCp1251) return;
  // A list edited by hand in Windows-1251: kept as UTF-8 from now on.
  try {
    // Rereads the file under UpdateSharedFile and merges in words another copy may have written
    // since the first read, then writes personal_ back as UTF-8. A file that has meanwhile become
    // non-text throws here.
    UpdateSharedFile(path, kMaxPersonalBytes, [this](const std::optional<std::string>& onDisk) {
      if (onDisk) {
        const PersonalWords now = ParsePersonal(*onDisk);
        if (now.kind == PersonalWords::kNotText) throw Error(texts::kPersonalWordsNotText, personalPath());
        addWordsToDictionary(now.words);
      }
      return PersonalBytes(personal_);
    });
    personalNotice_ = UiText(texts::kPersonalWordsConverted).arg(name).arg(personal_.size());
  } catch (const Error& e) {
    personalNotice_ = UiText(texts::kPersonalWordsNotConverted)
                          .arg(name)
                          .arg(personal_.size())
                          .arg(QString::fromStdString(e.fullText()));
  }
}

// Only words new to personal_ reach Hunspell. Removing the word from known_ makes the next
// correct() call ask Hunspell again instead of returning a cached false. Without a dictionary, the
// words are still kept in personal_.
void Speller::addWordsToDictionary(const QStringList& words) {
  for (const QString& word : words) {
    if (personal_.contains(word)) continue;
    personal_ << word;
    if (hunspell_) hunspell_->add(toDictionary(word));
    known_.remove(word);
  }
}

Speller::~Speller() = default;

// When Qt has no encoder for the dictionary's encoding name, the word is passed on as UTF-8.
std::string Speller::toDictionary(const QString& word) const {
  if (utf8_) return word.toStdString();
  QStringEncoder encoder(encoding_.toLatin1().constData());
  const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(word)) : word.toUtf8();
  return bytes.toStdString();
}

// Mirrors toDictionary: when no decoder is found for the encoding, the bytes are read as UTF-8.
QString Speller::fromDictionary(const std::string& bytes) const {
  if (utf8_) return QString::fromStdString(bytes);
  QStringDecoder decoder(encoding_.toLatin1().constData());
  return decoder.isValid() ? QString(decoder.decode(QByteArray::fromStdString(bytes)))
                           : QString::fromStdString(bytes);
}

// A word with any digit or non-Cyrillic letter counts as correct, and so does one without a single
// Cyrillic letter. For example, "Москва2" returns true at the digit without asking Hunspell.
// Skipped words are checked before the cache.
bool Speller::correct(const QString& word) {
  if (!hunspell_ || word.isEmpty()) return true;
  bool russian = false;
  for (QChar c : word) {
    if (c.isDigit() || (c.isLetter() && !IsCyrillic(c))) return true;
    russian = russian || IsCyrillic(c);
  }
  if (!russian || skipped_.contains(word)) return true;
  const auto cached = known_.constFind(word);
  if (cached != known_.constEnd()) return *cached;
  const bool ok = hunspell_->spell(toDictionary(word));
  // Past 200000 entries, the whole cache is dropped at once rather than trimmed.
  if (known_.size() > 200000) known_.clear();  // a bound for very long sessions
  known_.insert(word, ok);
  return ok;
}

// Returns the first kMaxSuggestions (8) of Hunspell's suggestions, converted back from the
// dictionary encoding, or an empty list without a dictionary.
QStringList Speller::suggestions(const QString& word) {
  QStringList out;
  if (!hunspell_) return out;
  for (const std::string& s : hunspell_->suggest(toDictionary(word))) {
    out << fromDictionary(s);
    if (out.size() == kMaxSuggestions) break;
  }
  return out;
}

void Speller::skip(const QString& word) { skipped_.insert(word); }

void Speller::addToPersonal(const QString& word) {
  if (personal_.contains(word)) return;
  QStringList onDiskWords;
  // The merged list holds the words now on disk, then personal_, then the new word. An Error
  // thrown here, including for a non-text file, leaves personal_ and Hunspell unchanged.
  UpdateSharedFile(personalPath(), kMaxPersonalBytes, [&](const std::optional<std::string>& onDisk) {
    if (onDisk) {
      const PersonalWords now = ParsePersonal(*onDisk);
      if (now.kind == PersonalWords::kNotText)
        throw Error(texts::kWordNotAddedPersonalNotText, personalPath());
      onDiskWords = now.words;
    }
    // What the other copies of the program added stays, then this list, then the word.
    QStringList next = onDiskWords;
    for (const QString& own : personal_)
      if (!next.contains(own)) next << own;
    if (!next.contains(word)) next << word;
    return PersonalBytes(next);
  });
  // The disk's words and the new one reach the dictionary only after UpdateSharedFile returned.
  addWordsToDictionary(onDiskWords);
  addWordsToDictionary({word});
  // Caches the word as correct at once; addWordsToDictionary has just removed any older entry for
  // it.
  known_.insert(word, true);
}

}  // namespace tarvil
