#include "spelling/speller.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

#include "system/error.h"
#include "system/file_io.h"
#include "system/program_dir.h"

namespace tarvil {

QString Speller::DictionaryBase = QStringLiteral("/usr/share/hunspell/ru_RU");

namespace {

bool IsCyrillic(QChar c) { return (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF); }

constexpr std::size_t kMaxPersonalBytes = 16u << 20;

}  // namespace

QString Speller::PersonalFile() {
  return QString::fromStdString(ProgramDir) + QStringLiteral("орфография.txt");
}

bool Speller::installed() {
  return QFile::exists(DictionaryBase + QStringLiteral(".aff")) &&
         QFile::exists(DictionaryBase + QStringLiteral(".dic"));
}

Speller::Speller() {
  if (!installed()) return;
  const QByteArray aff = QFile::encodeName(DictionaryBase + QStringLiteral(".aff"));
  const QByteArray dic = QFile::encodeName(DictionaryBase + QStringLiteral(".dic"));
  hunspell_ = std::make_unique<Hunspell>(aff.constData(), dic.constData());
  encoding_ = QString::fromStdString(hunspell_->get_dict_encoding());
  utf8_ = encoding_.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
  try {
    const std::string bytes =
        ReadFile(QFile::encodeName(PersonalFile()).toStdString(), kMaxPersonalBytes);
    for (const QString& line : QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QString word = line.trimmed();
      if (word.isEmpty() || personal_.contains(word)) continue;
      personal_ << word;
      hunspell_->add(toDictionary(word));
    }
  } catch (const Error&) {
    // No list yet (or an unreadable one): the dictionary alone.
  }
}

Speller::~Speller() = default;

std::string Speller::toDictionary(const QString& word) const {
  if (utf8_) return word.toStdString();
  QStringEncoder encoder(encoding_.toLatin1().constData());
  const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(word)) : word.toUtf8();
  return bytes.toStdString();
}

QString Speller::fromDictionary(const std::string& bytes) const {
  if (utf8_) return QString::fromStdString(bytes);
  QStringDecoder decoder(encoding_.toLatin1().constData());
  return decoder.isValid() ? QString(decoder.decode(QByteArray::fromStdString(bytes)))
                           : QString::fromStdString(bytes);
}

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
  if (known_.size() > 200000) known_.clear();  // a bound for very long sessions
  known_.insert(word, ok);
  return ok;
}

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
  QStringList next = personal_;
  next << word;
  WriteFileSafely(QFile::encodeName(PersonalFile()).toStdString(),
                  (next.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
  personal_ = next;
  if (hunspell_) hunspell_->add(toDictionary(word));
  known_.insert(word, true);
}

}  // namespace tarvil
