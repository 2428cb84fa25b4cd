/*
 * Carries out dictionary mode in the main window. DictionaryModeControl decides what a switch
 * press, a menu choice or the add key means, and this class applies the result to the session, the
 * status panels, the menu and the buttons. Loads go through load(), which sets loading_, shows the
 * wait text and runs a callback once LoadWordsOffThread delivers the words. While loading_ is set,
 * switching, choosing and editor changes are refused. Before any list is replaced or let go,
 * WriteActiveIfChanged saves words added to the active one, and listGoesStale drops the typing
 * list built from it.
 */
#include "typing/dictionary_mode.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <optional>

#include "app/error_report.h"
#include "app/prompter.h"
#include "dictionaries/catalog.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_loader.h"
#include "editor/main_window.h"
#include "settings/virtual_keys.h"
#include "system/error.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "texts/dictionaries.h"
#include "texts/kept_spellings.h"
#include "texts/start_up.h"
#include "texts/window.h"
#include "typing/typing_assistant.h"

namespace tarvil {
namespace {

// Built once, at static initialisation; panel 1 shows it during every load.
const QString kWait = UiText(texts::kWaitDictionaryLoading);

// Widening to qulonglong lets QString::number take any std::size_t count.
QString Count(std::size_t n) { return QString::number(static_cast<qulonglong>(n)); }

}  // namespace

DictionaryMode::DictionaryMode(MainWindow* form, DictionarySession& session)
    : QObject(form), form_(form), prompter_(form->prompter()), session_(session), control_(session) {
  // Key preview: the add key is seen before the text area or the list handle it.
  form_->textArea()->installEventFilter(this);
  form_->listBox()->installEventFilter(this);
  // Each word the assistant adds refreshes panel 1.
  connect(form_->assistant(), &TypingAssistant::wordAdded, this, &DictionaryMode::showAddedWord);
}

void DictionaryMode::showAddedWord() {
  setPanel(StatusPanel::kDictionary, UiText(texts::kDictionaryLoaded) +
                                         ToQString(session_.activeDictionary().Name) + "(" +
                                         Count(session_.ClovarWords().size()) + "/" +
                                         QString::number(session_.ClovarChangeCount()) + ")");
  form_->FitStatusPanel(StatusPanel::kDictionary);
}

void DictionaryMode::setPanel(StatusPanel panel, const QString& text) { form_->setStatusText(panel, text); }

void DictionaryMode::fitPanels() { form_->FitStatusPanels(); }

void DictionaryMode::UpdateButtons() {
  form_->actions().dictionaryOnButton->setEnabled(!session_.modeOn());
  form_->actions().dictionaryOffButton->setEnabled(session_.modeOn());
}

void DictionaryMode::BuildDictionaryMenu(std::optional<int> checkedNumber) {
  QMenu* menu = form_->actions().dictionaryMenu;
  // Removed actions are deleted later, from the event loop, not at once.
  for (QAction* old : menu->actions()) {
    menu->removeAction(old);
    old->deleteLater();
  }
  for (const TClovarRecord& entry : session_.catalogue()) {
    QAction* item = menu->addAction(ToQString(entry.Name));
    item->setObjectName(QStringLiteral("dictionary%1").arg(entry.Number));
    item->setCheckable(true);
    // With checkedNumber given, only the entry with that number is checked, so -1 checks none when
    // no entry has that number. Without it, each entry whose StartFlag is "1" is checked.
    item->setChecked(checkedNumber ? entry.Number == *checkedNumber : entry.StartFlag == "1");
    connect(item, &QAction::triggered, this, [this, item] { chooseDictionary(item); });
  }
}

void DictionaryMode::listGoesStale() {
  form_->assistant()->hideList();  // a list still to be made for the typed word is made first
  // Resets the engine's list after hiding it, so no list from the old dictionary or mode is shown
  // again.
  form_->assistant()->engine().resetList();
}

bool DictionaryMode::ApplyEditorChoice(int position, bool catalogueChanged) {
  // Refused while a load runs; returning false keeps the editor open.
  if (loading_) return false;
  // Words added in dictionary mode are written before the list is let go.
  if (!WriteActiveIfChanged()) return false;
  const std::vector<TClovarRecord>& catalog = session_.catalogue();
  // Any position outside the catalogue, -1 included, counts as no choice. For example, with 3
  // entries, positions 0 to 2 are chosen and 3 is not.
  const bool chosen = position >= 0 && position < static_cast<int>(catalog.size());
  if (chosen) {
    try {
      // Writing the pending words and saving the catalogue both come before anything is reset, so
      // either failure returns false with the session untouched.
      SaveClovarCatalog(form_->folder(), catalog, position);
    } catch (const Error& e) {
      ShowError(prompter_, form_, e);
      return false;
    }
  }
  // The menu is unchecked and the session reset even for a chosen entry; the rebuild below checks
  // the chosen item again.
  for (QAction* item : form_->actions().dictionaryMenu->actions()) item->setChecked(false);
  session_.Reset();
  listGoesStale();
  setPanel(StatusPanel::kMode, UiText(texts::kModeOff));
  setPanel(StatusPanel::kDictionary, UiText(texts::kPressF8ToLoad));
  if (chosen) {
    // The start mark, the menu and control_.chosen follow the chosen position before its words
    // arrive.
    session_.markStartEntry(position);
    BuildDictionaryMenu(position);
    const TClovarRecord& found = catalog[static_cast<std::size_t>(position)];
    // The entry is copied into the callback, which runs after this call has returned.
    const TActiveClovar entry{found.Number, found.Name, found.FileName};
    control_.chosen(entry);
    // True is returned before the words arrive, so true means the choice was applied, not loaded.
    // A failed load is reported by load() itself.
    load(entry, [this, entry](WordList&& words) {
      control_.switchedOn(entry, std::move(words));
      setPanel(StatusPanel::kDictionary, UiText(texts::kDictionaryPanel) + ToQString(entry.Name) + "(" +
                                             Count(session_.ClovarWords().size()) + ")");
      setPanel(StatusPanel::kMode, UiText(texts::kModeOn));
      UpdateButtons();
      fitPanels();
      return true;
    });
  } else {
    const auto answer =
        prompter_.ask(form_, QMessageBox::Question, UiText(texts::kAttention),
                      UiText(texts::kChooseDefaultDictionary), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
      try {
        // Saves the catalogue with position catalog.size() + 1, a position no entry has.
        SaveClovarCatalog(form_->folder(), catalog, static_cast<int>(catalog.size()) + 1);
      } catch (const Error& e) {
        ShowError(prompter_, form_, e);
      }
    }
    // Only a changed catalogue needs the menu rebuilt here.
    if (catalogueChanged) BuildDictionaryMenu(-1);
  }
  UpdateButtons();
  fitPanels();
  return true;
}

void DictionaryMode::FollowCatalogue() { BuildDictionaryMenu(session_.followCatalogue()); }

bool DictionaryMode::WriteActiveIfChanged() {
  // Any write error is shown here and turned into false, so callers only need to stop.
  try {
    session_.WriteActiveIfChanged(form_->folder());
  } catch (const Error& e) {
    ShowError(prompter_, form_, e);
    return false;
  }
  return true;
}

void DictionaryMode::LoadActiveNow(const TActiveClovar& entry) {
  // A file the session already holds is switched on with an empty WordList, without reading it
  // again and without a conversion notice.
  if (session_.isLoaded(entry.FileName)) {
    session_.SwitchOn(entry, WordList());
    return;
  }
  LoadedWords result = LoadSortedWordFile(form_->folder(), entry.FileName);
  // A failed read is thrown as the loader's own Error, and nothing is switched on.
  if (result.error) throw *result.error;
  session_.SwitchOn(entry, std::move(result.words));
  tellConversion(entry, result.encoding);
}

void DictionaryMode::tellConversion(const TActiveClovar& entry, WordFileEncoding encoding) {
  const std::string notice = ConversionNotice(encoding);
  // An empty notice shows nothing.
  if (notice.empty()) return;
  prompter_.inform(
      form_, QMessageBox::Information, UiText(texts::kAttention),
      UiText(texts::kDictionaryNamed).arg(ToQString(entry.Name)) + QString::fromStdString(notice));
}

void DictionaryMode::load(const TActiveClovar& entry, Loaded done) {
  loading_ = true;
  // The panel text from before the load is kept so that a failure can restore it.
  const QString before = form_->statusText(StatusPanel::kDictionary);
  setPanel(StatusPanel::kDictionary, kWait);
  fitPanels();
  LoadWordsOffThread(this, session_, form_->folder(), entry.FileName,
                     [this, entry, before, done = std::move(done)](LoadedWords&& result) {
                       // loading_ is cleared first, whatever the outcome.
                       loading_ = false;
                       if (result.error) {
                         setPanel(StatusPanel::kDictionary, before);
                         fitPanels();
                         // The error shown names the dictionary and keeps the loader's message,
                         // path and OS error.
                         ShowError(prompter_, form_,
                                   Error(texts::DictionaryNotLoaded(cp1251::ToUtf8(entry.Name)) + "\n" +
                                             result.error->what(),
                                         result.error->path(), result.error->osError()));
                         emit loadFinished(false);
                         return;
                       }
                       // The conversion notice appears only when done accepted the words, and
                       // loadFinished carries done's result.
                       const bool taken = done(std::move(result.words));
                       if (taken) tellConversion(entry, result.encoding);
                       emit loadFinished(taken);
                     });
}

void DictionaryMode::switchDictionaryMode() {
  // A press during a load is ignored.
  if (loading_) return;
  // pressSwitch decides the step: offer the editor, turn the mode off, ask for a dictionary first,
  // or, for any other step, load decided.entry and switch on.
  const DictionaryModeControl::SwitchStep decided = control_.pressSwitch();
  if (decided.step == DictionaryModeControl::Switch::OfferEditor) {
    const auto answer =
        prompter_.ask(form_, QMessageBox::Question, UiText(texts::kAttention),
                      UiText(texts::kNoDictionariesLoadQuestion), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
      emit editorRequested();
    } else {
      const QString text = UiText(texts::kDictionariesLoadedFromEditor);
      prompter_.inform(form_, QMessageBox::Information, UiText(texts::kAttention), text);
      setPanel(StatusPanel::kDictionary, text);
      fitPanels();
    }
    return;
  }
  if (decided.step == DictionaryModeControl::Switch::TurnOff) {
    // Added words are written before the list is let go.
    if (!WriteActiveIfChanged()) return;
    // The panel shows this count, taken before turnOff, beside the active dictionary's name.
    const std::size_t count = session_.ClovarWords().size();
    control_.turnOff();
    listGoesStale();
    setPanel(StatusPanel::kMode, UiText(texts::kModeOff));
    setPanel(StatusPanel::kDictionary, UiText(texts::kPressF8ToLoad) +
                                           ToQString(session_.activeDictionary().Name) + " (" + Count(count) +
                                           ")");
    UpdateButtons();
    fitPanels();
    return;
  }
  if (decided.step == DictionaryModeControl::Switch::ChooseFirst) {
    prompter_.inform(form_, QMessageBox::Information, UiText(texts::kAttention),
                     UiText(texts::kChooseDictionaryForMode));
    return;
  }
  const TActiveClovar entry = decided.entry;
  load(entry, [this, entry](WordList&& words) {
    control_.switchedOn(entry, std::move(words));
    // listGoesStale runs again once the words are in, so no list made while they loaded stays.
    listGoesStale();
    setPanel(StatusPanel::kDictionary, UiText(texts::kDictionaryPanel) + ToQString(entry.Name) + " (" +
                                           Count(session_.ClovarWords().size()) + ")");
    setPanel(StatusPanel::kMode, UiText(texts::kModeOn));
    UpdateButtons();
    fitPanels();
    return true;
  });
}

void DictionaryMode::chooseDictionary(QAction* item) {
  if (loading_) return;
  // Panel 1 shows the wait text while the old list's words are written.
  const QString before = form_->statusText(StatusPanel::kDictionary);
  setPanel(StatusPanel::kDictionary, kWait);
  fitPanels();
  // If the old list's pending words cannot be written, the previous panel text returns and the
  // choice is dropped.
  if (!WriteActiveIfChanged()) {
    setPanel(StatusPanel::kDictionary, before);
    fitPanels();
    return;
  }
  // The menu's items are named "dictionary" and the entry's number.
  const QString name = item->objectName();
  const QLatin1String prefix("dictionary");
  bool numbered = false;
  // A number is taken only when the name is exactly "dictionary" followed by its plain digits. For
  // example, "dictionary7" gives 7, while "dictionary07" and "dictionaryX" give -1, because
  // formatting the number back does not reproduce the name.
  const int number = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&numbered) : -1;
  const DictionaryModeControl::ChoiceStep decided =
      control_.choose(numbered && QStringLiteral("dictionary%1").arg(number) == name ? number : -1);
  // Checks only the chosen item, so the menu acts as a single choice. Only the paths that succeed
  // run it.
  auto check = [this, item] {
    for (QAction* other : form_->actions().dictionaryMenu->actions()) other->setChecked(other == item);
  };
  // An item whose entry is no longer in the catalogue is only checked, and panel 1 gets its old
  // text back.
  if (decided.step == DictionaryModeControl::Choice::NotInCatalogue) {
    check();
    setPanel(StatusPanel::kDictionary, before);
    fitPanels();
    return;
  }
  const TActiveClovar entry = decided.entry;
  // Choose makes the entry active but leaves the mode off; the panel names the session's switch
  // key for loading it.
  if (decided.step == DictionaryModeControl::Choice::Choose) {
    check();
    control_.chosen(entry);
    listGoesStale();
    setPanel(StatusPanel::kMode, UiText(texts::kModeOff));
    setPanel(StatusPanel::kDictionary,
             UiText(texts::kPress) + ToQString(session_.switchKeyName()) + UiText(texts::kToLoadDictionary));
    fitPanels();
    return;
  }
  setPanel(StatusPanel::kDictionary, before);  // load() shows the wait text and restores this on failure
  load(entry, [this, entry, check](WordList&& words) {
    // Words added with the add key while the new list loaded belong to the old one.
    if (!WriteActiveIfChanged()) {
      // On a failed write, the panel keeps naming the old dictionary, which is still active.
      // Returning false makes load() skip the conversion notice and emit loadFinished(false).
      setPanel(StatusPanel::kDictionary, UiText(texts::kDictionaryPanelLatinC) +
                                             ToQString(session_.activeDictionary().Name) + " (" +
                                             Count(session_.ClovarWords().size()) + ")");
      fitPanels();
      return false;
    }
    check();
    control_.chosenLoaded(entry, std::move(words));
    listGoesStale();
    // The first letter is the Latin C, as this message always had it.
    setPanel(StatusPanel::kDictionary, UiText(texts::kDictionaryPanelLatinC) + ToQString(entry.Name) + " (" +
                                           Count(session_.ClovarWords().size()) + ")");
    fitPanels();
    return true;
  });
}

bool DictionaryMode::addKeyReleased(int qtKey) {
  // The Qt key is turned into a virtual key and matched by the control; a key it does not take
  // goes on to the widget.
  if (!control_.takesAddKey(VirtualKeyFromQtKey(qtKey))) return false;
  form_->assistant()->AddKey(control_);  // nothing typed: nothing added
  return true;
}

bool DictionaryMode::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a release that is not an auto-repeat counts, so holding the add key adds at most once.
    // Returning true stops the event there.
    if (!key->isAutoRepeat() && addKeyReleased(key->key())) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvil
