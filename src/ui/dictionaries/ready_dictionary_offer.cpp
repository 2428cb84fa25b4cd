/*
 * Decides whether the shipped dictionary can be offered, asks the user, and on yes adds it to the
 * catalogue. ReadyToOffer gates both public functions: no question is asked when the catalogue
 * already lists the dictionary or the file is missing, unreadable or has no word lines.
 * OfferReadyDictionary returns the new position or nothing, and Add turns a failed copy into a
 * shown error and no position.
 */
#include "dictionaries/ready_dictionary_offer.h"

#include <QLocale>

#include "app/error_report.h"
#include "app/prompter.h"
#include "dictionaries/ready_dictionary.h"
#include "system/error.h"
#include "system/file_io.h"
#include "text/qtext.h"
#include "texts/dictionaries.h"
#include "texts/window.h"

namespace tarvil {
namespace {

// The found path and its word count, which the question text shows.
struct ReadyFile {
  std::string path;
  std::size_t words = 0;
};

// The shipped dictionary when the program has it and the catalogue does not list it yet.
std::optional<ReadyFile> ReadyToOffer(const std::vector<TClovarRecord>& ClovarCatalog) {
  if (HasReadyDictionary(ClovarCatalog)) return std::nullopt;
  ReadyFile ready{FindReadyDictionary()};
  if (ready.path.empty()) return std::nullopt;
  try {
    // Reading is capped at kMaxWordFileBytes, and a failed or too-large read surfaces as an Error
    // caught below.
    ready.words = CountWordLines(ReadFile(ready.path, kMaxWordFileBytes));
  } catch (const Error&) {
    return std::nullopt;  // an unreadable shipped file is not offered
  }
  if (ready.words == 0) return std::nullopt;
  return ready;
}

QString WordCount(std::size_t words) {
  // Formats the count with Russian locale digit grouping for the question.
  return QLocale(QLocale::Russian).toString(static_cast<qulonglong>(words));
}

std::optional<int> Add(Prompter& prompter, QWidget* parent, const ProgramFolder& folder,
                       std::vector<TClovarRecord>& ClovarCatalog, const std::string& source, bool start) {
  try {
    return AddReadyDictionary(folder, ClovarCatalog, source, start);
  } catch (const Error& e) {
    ShowError(prompter, parent, e);
    return std::nullopt;
  }
}

}  // namespace

std::optional<int> OfferReadyDictionary(Prompter& prompter, QWidget* parent, const ProgramFolder& folder,
                                        std::vector<TClovarRecord>& ClovarCatalog, bool start) {
  const std::optional<ReadyFile> ready = ReadyToOffer(ClovarCatalog);
  if (!ready) return std::nullopt;
  const auto answer = prompter.ask(parent, QMessageBox::Question, UiText(texts::kAttention),
                                   UiText(texts::kOfferReadyDictionary).arg(WordCount(ready->words)),
                                   QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return std::nullopt;
  return Add(prompter, parent, folder, ClovarCatalog, ready->path, start);
}

FirstStartAnswer OfferFirstStartSetup(Prompter& prompter, QWidget* parent, const ProgramFolder& folder,
                                      std::vector<TClovarRecord>& ClovarCatalog) {
  FirstStartAnswer out;
  const std::optional<ReadyFile> ready = ReadyToOffer(ClovarCatalog);
  if (!ready) return out;
  // This is set before asking, so the caller can tell "no question" (asked false) from the user
  // saying no (declined true).
  out.asked = true;
  const auto answer = prompter.ask(parent, QMessageBox::Question, UiText(texts::kAttention),
                                   UiText(texts::kOfferReadyDictionaryAndMode).arg(WordCount(ready->words)),
                                   QMessageBox::Yes | QMessageBox::No);
  out.declined = answer != QMessageBox::Yes;
  // On yes the dictionary is always added as the start dictionary. If the copy fails, position
  // stays empty while declined stays false.
  if (!out.declined) out.position = Add(prompter, parent, folder, ClovarCatalog, ready->path, true);
  return out;
}

}  // namespace tarvil
