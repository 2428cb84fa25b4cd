#include "dictionaries/ready_dictionary_offer.h"

#include <QLocale>

#include "app/error_report.h"
#include "app/prompter.h"
#include "dictionaries/ready_dictionary.h"
#include "system/error.h"
#include "system/file_io.h"
#include "app/messages.h"

namespace tarvil {

std::optional<int> OfferReadyDictionary(QWidget* parent,
                                        std::vector<TClovarRecord>& ClovarCatalog, bool start) {
  if (HasReadyDictionary(ClovarCatalog)) return std::nullopt;
  const std::string source = FindReadyDictionary();
  if (source.empty()) return std::nullopt;
  std::size_t words = 0;
  try {
    words = CountWordLines(ReadFile(source, kMaxWordFileBytes));
  } catch (const Error&) {
    return std::nullopt;  // an unreadable shipped file is not offered
  }
  if (words == 0) return std::nullopt;
  const auto answer = Prompter::instance().ask(
      parent, QMessageBox::Question, texts::kAttention,
      QStringLiteral("Добавить готовый словарь «Русский» (%1 слов)?")
          .arg(QLocale(QLocale::Russian).toString(static_cast<qulonglong>(words))),
      QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return std::nullopt;
  try {
    return AddReadyDictionary(ClovarCatalog, source, start);
  } catch (const Error& e) {
    ShowError(parent, e);
    return std::nullopt;
  }
}

}  // namespace tarvil
