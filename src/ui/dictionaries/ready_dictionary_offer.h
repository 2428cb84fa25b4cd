#pragma once
// The question that offers the shipped Russian dictionary, asked at start when
// the catalogue is empty and in the dictionary editor before a file is chosen.

#include <optional>
#include <vector>

#include "dictionaries/catalog.h"
#include "system/program_dir.h"

class QWidget;

namespace tarvil {

class Prompter;

// Asks "Добавить готовый словарь «Русский» (N слов)?" when the program has the
// file and the catalogue does not list it yet. On yes the dictionary is copied
// into словари and appended to the catalogue (as the start dictionary when
// `start`); returns its position. Nothing (and no question) otherwise; a failed
// copy is shown and gives nothing.
std::optional<int> OfferReadyDictionary(Prompter& prompter, QWidget* parent, const ProgramFolder& folder,
                                        std::vector<TClovarRecord>& ClovarCatalog, bool start);

// The first start's one question: the shipped dictionary as the start
// dictionary together with the typing helps it names (the caller turns them on).
struct FirstStartAnswer {
  bool asked = false;
  bool declined = false;        // the user said «Нет»
  std::optional<int> position;  // «Да» and the dictionary is in the catalogue
};
FirstStartAnswer OfferFirstStartSetup(Prompter& prompter, QWidget* parent, const ProgramFolder& folder,
                                      std::vector<TClovarRecord>& ClovarCatalog);

}  // namespace tarvil
