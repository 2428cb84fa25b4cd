#pragma once
// Russian spelling through Hunspell: Debian's hunspell-ru dictionary, the words
// the user skipped in this session, and the user's own words, kept one per line
// (UTF-8) in "орфография.txt" in the program folder. Every copy of the program in
// the folder adds to that file; an addition keeps the words already on disk.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

namespace tarvil {

class Speller {
 public:
  // Base name of the system's Russian Hunspell dictionary (".aff" and ".dic"
  // are added).
  static const QString kSystemDictionary;
  static constexpr int kMaxSuggestions = 8;

  // Loads the Hunspell dictionary named by `dictionaryBase`, when it is there,
  // and the user's own words from `personalFile`.
  Speller(const QString& dictionaryBase, const QString& personalFile);
  ~Speller();

  // False when no Russian Hunspell dictionary was found.
  bool available() const { return hunspell_ != nullptr; }
  // The Russian Hunspell dictionary is there to load.
  static bool installed(const QString& dictionaryBase);
  // True for a word the dictionary, the skipped words or the user's words know,
  // and for anything that is not a Russian word (Latin, numbers).
  bool correct(const QString& word);
  // Up to kMaxSuggestions corrections.
  QStringList suggestions(const QString& word);
  // Skipped until the program ends.
  void skip(const QString& word);
  // Into the user's own list and its file. Throws Error when the file cannot be
  // written (or is no longer a word list: it is then left as it is).
  void addToPersonal(const QString& word);
  const QString& PersonalFile() const { return personalFile_; }
  // What the user must know about the own list as it was read (converted from
  // Windows-1251, set aside as damaged, not read), or empty.
  QString personalNotice() const { return personalNotice_; }

 private:
  std::string personalPath() const;
  std::string toDictionary(const QString& word) const;
  QString fromDictionary(const std::string& bytes) const;

  std::unique_ptr<Hunspell> hunspell_;
  bool utf8_ = true;
  QString encoding_;
  QSet<QString> skipped_;
  void readPersonal();
  void addWordsToDictionary(const QStringList& words);

  const QString personalFile_;
  QStringList personal_;
  QString personalNotice_;
  QHash<QString, bool> known_;  // what the dictionary said, so a page is checked once
};

}  // namespace tarvil
