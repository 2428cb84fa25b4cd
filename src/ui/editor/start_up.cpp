// The main window's creation steps (parameters, dictionary mode, fonts, hot keys,
// sign groups, the dictionary catalogue and menu) and its close steps.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

#include "app/error_report.h"
#include "system/program_dir.h"
#include "app/prompter.h"
#include "texts/dictionaries.h"
#include "texts/document.h"
#include "texts/kept_spellings.h"
#include "texts/start_up.h"
#include "texts/window.h"
#include "typing/dictionary_mode.h"
#include "typing/smart_mode.h"
#include "typing/sign_rules.h"
#include "typing/typing_assistant.h"
#include "typing/typing_settings.h"
#include "system/error.h"
#include "system/file_io.h"
#include "dictionaries/catalog.h"
#include "dictionaries/dictionary_editor.h"
#include "dictionaries/ready_dictionary_offer.h"
#include "editor/main_window.h"
#include "editor/find_replace.h"
#include "editor/recent_files.h"
#include "spelling/spell_check.h"
#include "typing/layout_fix_control.h"
#include "settings/key_table.h"
#include "settings/param_repair.h"
#include "settings/param_table.h"
#include "settings/params_dialog.h"
#include "settings/qfont_text.h"
#include "settings/tarvil_ini.h"
#include "settings/virtual_keys.h"
#include "text/cp1251.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

// A failing step is reported with what is used instead; the later steps still run.
void Step(MainWindow* window, const std::string& insteadUtf8, const std::function<void()>& body) {
  // Runs one step. An Error it throws is shown with the step's fallback text added to the message,
  // keeping the path and the OS error, and is not rethrown.
  try {
    body();
  } catch (const Error& e) {
    ShowError(window->prompter(), window,
              Error(std::string(e.what()) + "\n" + insteadUtf8, e.path(), e.osError()));
  }
}

const QString kWhereDictionariesAreAdded = UiText(texts::kDictionariesAddedInEditor);

}  // namespace

// All three conditions are needed: the data had to move from a read-only program folder, the data
// folder exists, and it holds no configP.ini yet, which limits the message to first use.
void MainWindow::tellWhereFilesAreKept(const ProgramDirChoice& choice) {
  // Said once, when the data folder is first used; a folder that cannot be made is told in setUp.
  if (choice.movedFromReadOnly && IsDirectory(folder_.path()) && !FileExists(folder_.file("configP.ini")))
    prompter_.inform(
        this, QMessageBox::Information, UiText(texts::kAttention),
        UiText(texts::kProgramFolderReadOnly)
            .arg(QString::fromStdString(choice.executableDir), QString::fromStdString(folder_.path())));
}

// Creation runs in this order: document and recovery, parameters, dictionary mode, fonts and keys,
// then the dictionary catalogue. Failing steps are reported and the later ones still run.
void MainWindow::setUp() {
  document_->setCurrentFile(QString(), DocumentFormat(), true);
  // Temporary files left in the data folder and its two subfolders are removed before recovery
  // starts.
  for (const char* folder : {"", "словари", "несохраненые"})
    RemoveLeftoverTemporaryFiles(folder_.file(folder));
  // When the recovery store cannot start, the warning names its folder and the OS reason from
  // startError, or a fixed unknown-reason text when startError is 0.
  if (!document_->startRecovery(folder_.file("несохраненые/"))) {
    const RecoveryStore& store = document_->recoveryStore();
    prompter_.inform(
        this, QMessageBox::Warning, UiText(texts::kAttention),
        UiText(texts::kRecoveryUnprotected)
            .arg(QString::fromStdString(store.folder()),
                 QString::fromStdString(store.startError() ? OsReason(store.startError())
                                                           : std::string(texts::kReasonUnknown))));
  }
  ParamTable params = LoadParams();
  NewDocumentFormatChanged();
  spell_->start();
  TarvilIni ini(settings_->path());
  layoutFix_->start();

  // Dictionary mode at start.
  session_.setSwitchKeyName(params[kKeyOnOffClovar].Value);
  session_.SwitchOff();
  // Both writes share one Step. If SaveParamTable throws, the ini flag stays set and the takeover
  // is tried again at the next start, while the mode is on in memory for this run anyway.
  if (ini.dictionaryModeAtStart()) {
    // An earlier version kept this switch in tarvil.ini as well: taken over once.
    params[kClovar].Value = "1";
    Step(this, texts::kModeOnNotStored, [&] {
      SaveParamTable(folder_, params);
      ini.setDictionaryModeAtStart(false);
    });
  }
  session_.setModeBeforeLoading(params[kClovar].Value == "1");
  if (session_.modeOn()) {
    setStatusText(StatusPanel::kMode, UiText(texts::kModeOn));
  } else {
    assistant_->hideList();
    setStatusText(StatusPanel::kMode, UiText(texts::kModeOff));
    setStatusText(StatusPanel::kDictionary, UiText(texts::kPress) + ToQString(session_.switchKeyName()) +
                                                UiText(texts::kToLoadDictionary));
  }
  dictionaryMode_->UpdateButtons();
  smartMode_->start();
  typingSettings_->start(params[kClovar].Value == "1");

  ApplyParams(params, ParamsSource{});

  // Dictionaries.
  std::string keptAside;
  std::vector<TClovarRecord> catalogue;
  // The return value is used as the entry count. A catalogue that could not be read is reported by
  // the name left in keptAside.
  int entries = LoadClovarCatalog(folder_, catalogue, &keptAside);
  session_.catalogueReplaced(catalogue);
  if (!keptAside.empty())
    prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention),
                     UiText(texts::kCatalogUnreadableKeptAs).arg(QString::fromStdString(keptAside)));
  bool declined = ini.readyOfferDeclined();
  // The ready-dictionary offer is made only with an empty catalogue, and only while it has not
  // been declined before.
  if (entries < 1 && !declined) {
    const FirstStartAnswer answer = OfferFirstStartSetup(prompter_, this, folder_, catalogue);
    session_.catalogueReplaced(catalogue);
    declined = answer.declined;
    if (answer.position) {
      Step(this, texts::kReadyDictionaryAddedCatalogNotWritten,
           [&] { SaveClovarCatalog(folder_, session_.catalogue(), *answer.position); });
      // Counted again, so that the branch below builds the dictionary menu for the dictionary just
      // added.
      entries = static_cast<int>(session_.catalogue().size());
      TurnOnTypingHelps();
    } else if (answer.declined) {
      Step(this, texts::kWillAskAgain, [&] { ini.setReadyOfferDeclined(true); });
      setStatusText(StatusPanel::kDictionary, kWhereDictionariesAreAdded);
    }
  }
  if (entries < 1) {
    // Once the first start's setup was declined, nothing more is asked at start.
    const auto answer = declined ? QMessageBox::NoButton
                                 : prompter_.ask(this, QMessageBox::Question, UiText(texts::kAttention),
                                                 UiText(texts::kNoDictionariesLoadQuestion),
                                                 QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
      emit dictionaryMode_->editorRequested();
    } else if (!declined) {
      const QString text = UiText(texts::kDictionariesLoadedFromDictionaryMenu);
      prompter_.inform(this, QMessageBox::Information, UiText(texts::kAttention), text);
      setStatusText(StatusPanel::kDictionary, text);
    }
  } else {
    dictionaryMode_->BuildDictionaryMenu();
    for (const TClovarRecord& entry : session_.catalogue()) {
      // Every entry flagged to load at start is chosen, in catalogue order. It is loaded and shown
      // in the dictionary panel only while the mode is on.
      if (entry.StartFlag != "1") continue;
      session_.Choose({entry.Number, entry.Name, entry.FileName});
      if (!session_.modeOn()) continue;
      Step(this, texts::kDictionaryNotLoadedChoose, [&] {
        dictionaryMode_->LoadActiveNow(session_.activeDictionary());
        setStatusText(StatusPanel::kDictionary,
                      UiText(texts::kDictionaryPanel) + ToQString(entry.Name) + "(" +
                          QString::number(static_cast<qulonglong>(session_.ClovarWords().size())) + ")");
      });
    }
  }

  FitStatusPanels();
}

// Turns on the dictionary mode, smart suggestions, typography and layout fix for this run, then
// tries to store them; a failed store is reported, and the helps stay on in memory.
void MainWindow::TurnOnTypingHelps() {
  session_.setModeBeforeLoading(true);  // the start dictionary is loaded next
  setStatusText(StatusPanel::kMode, UiText(texts::kModeOn));
  dictionaryMode_->UpdateButtons();
  smartMode_->setOn(true, false);
  typingSettings_->setTypography(true, false);
  layoutFix_->setOn(true);
  Step(this, texts::kModeOnUntilExit, [this] {
    SaveDictionaryModeAtStart(folder_, true);
    typingSettings_->setModeAtStart(true, false);
  });
  Step(this, texts::kReadyDictionaryAddedUntilExit, [this] {
    TarvilIni ini(folder_);
    ini.setSmartSuggestions(true);
    ini.setTypography(true);
    ini.setLayoutFix(true);
  });
}

// The titles of all entries reset to defaults go into one warning, and a failed write of the
// repaired file is shown. The table is returned either way.
ParamTable MainWindow::LoadParams() {
  ParamFileState file = LoadRepairedParamTable(folder_);
  if (!file.reset.empty()) {
    QStringList names;
    for (const int index : file.reset) names << ParameterTitle(index);
    prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention),
                     UiText(texts::kParametersReplacedByDefaults).arg(names.join(QStringLiteral(", "))));
  }
  if (file.writeError) ShowError(prompter_, this, *file.writeError);
  return file.table;
}

// After the dialog, autosave goes on only when autosaveChosen is set and the period parses. At
// start-up, a period of "0" means off without a message, and any other period that ParseSavePeriod
// rejects means off plus a warning with its problem text.
void MainWindow::ApplyAutosave(const ParamTable& params, const ParamsSource& source) {
  const std::string& period = params[kSavePeriod].Value;
  std::uint32_t minutes = 0;
  std::string problem;
  if (!source.startUp) {
    // The dialog has checked the period before.
    if (source.autosaveChosen && ParseSavePeriod(period, minutes, problem)) {
      SwitchAutosave(true, minutes);
      setStatusText(StatusPanel::kAutosave, UiText(texts::kAutosaveOn));
    } else {
      SwitchAutosave(false, 0);
      setStatusText(StatusPanel::kAutosave, UiText(texts::kAutosaveOffFromDialog));
    }
    return;
  }
  if (period != "0" && ParseSavePeriod(period, minutes, problem)) {
    SwitchAutosave(true, minutes);
    setStatusText(StatusPanel::kAutosave, UiText(texts::kAutosaveOn));
    return;
  }
  SwitchAutosave(false, 0);
  setStatusText(StatusPanel::kAutosave, UiText(texts::kAutosaveOffAtStart));
  if (period != "0")
    prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention),
                     QString::fromStdString(problem) + UiText(texts::kSavePeriodInvalid));
}

// Returns whether the hot keys were applied. After the dialog the steps run without a Step; at
// start-up each font and the keys get their own Step, so a bad font still lets the keys through.
bool MainWindow::ApplyParams(const ParamTable& params, const ParamsSource& source) {
  ApplyAutosave(params, source);
  if (!source.startUp) {
    typingSettings_->setModeAtStart(params[kClovar].Value == "1", false);
    ApplyListFont(ToShownFont(StringToFont(params[kFontClovar].Value), {wordList_->font(), Qt::black}).font);
    return ApplyHotKeysAndSigns(params);
  }
  // Taken before any change and passed to ToShownFont as the fallback for both fonts.
  const ShownFont textDefault{textArea_->font(), textArea_->palette().color(QPalette::Text)};
  Step(this, texts::kTextFontDefault, [&] {
    const ShownFont shown = ToShownFont(StringToFont(params[kFontText].Value), textDefault);
    textArea_->setFont(shown.font);
    QPalette pal = textArea_->palette();
    pal.setColor(QPalette::Text, shown.color);
    textArea_->setPalette(pal);
  });
  Step(this, texts::kListFontDefault,
       [&] { wordList_->setFont(ToShownFont(StringToFont(params[kFontClovar].Value), textDefault).font); });
  bool keysApplied = true;
  // keysApplied stays true when the step throws, because the lambda never got to assign it.
  Step(this, texts::kDictionaryKeysUnassigned, [&] { keysApplied = ApplyHotKeysAndSigns(params); });
  return keysApplied;
}

void MainWindow::ApplyTextFont(const QFont& font) { textArea_->setFont(font); }

void MainWindow::ApplyListFont(const QFont& font) { wordList_->setFont(font); }

// Turns each key parameter into a virtual-key code through the session and sets the mode item's
// shortcut (none for code 0). It hands the keys and the kDeistvia value to the session, then frees
// the clashing menu shortcuts and gives the nonzero hot keys to the find panel.
bool MainWindow::ApplyHotKeysAndSigns(const ParamTable& params) {
  HotKeys keys;
  keys.onOff = session_.keyCode(folder_, params[kKeyOnOffClovar].Value);
  actions_.dictionaryModeAction->setShortcut(keys.onOff ? QKeySequence(QtKeyFromVirtualKey(keys.onOff))
                                                        : QKeySequence());
  keys.intoList = session_.keyCode(folder_, params[kKeyKClovar].Value);
  keys.back = session_.keyCode(folder_, params[kKeyExitClovar].Value);
  keys.add = session_.keyCode(folder_, params[kKeyAddClovar].Value);
  keys.select = session_.keyCode(folder_, params[kKeySelectClovar].Value);
  const bool applied = session_.parametersApplied(keys, params[kDeistvia].Value);
  KeepHotKeysFree();
  QList<int> hotKeys;
  for (std::uint16_t key : keys.all())
    if (key) hotKeys << QtKeyFromVirtualKey(key);
  find_->yieldKeysTo(hotKeys);
  // When the session rejects the keys, a critical message asks for a restart and false is
  // returned.
  if (applied) return true;
  prompter_.inform(this, QMessageBox::Critical, UiText(texts::kErrorTitle), UiText(texts::kRestart));
  return false;
}

// Returns false to keep the window open. The dictionary editor may refuse to close first; then the
// active dictionary's words must be written or given up. Only after that are learned counts and
// the catalogue saved, and a catalogue write error is shown without stopping the close.
bool MainWindow::finishClosing() {
  // The dictionary editor's unsaved words are asked about before anything goes.
  if (editor_ && !editor_->close()) return false;
  if (!WriteWordsAtExit()) return false;
  smartMode_->save();  // learned counts are no reason to keep the window open
  if (session_.catalogue().empty()) return true;
  try {
    SaveClovarCatalog(folder_, session_.catalogue(), session_.activeDictionary().Number);
  } catch (const Error& e) {
    ShowError(prompter_, this, e);
  }
  return true;
}

// Loops until the words are written or the user decides. Retry tries again, Discard asks for
// confirmation and closes only on Yes, and Cancel or any other answer keeps the window open.
bool MainWindow::WriteWordsAtExit() {
  for (;;) {
    try {
      session_.WriteActiveIfChanged(folder_);
      return true;
    } catch (const Error& e) {
      // Nothing added is dropped without the user's answer.
      const auto answer = prompter_.ask(
          this, QMessageBox::Critical, UiText(texts::kErrorTitle),
          UiText(texts::kAddedWordsNotWritten)
              .arg(ToQString(session_.activeDictionary().Name), QString::fromStdString(e.fullText())),
          QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel,
          {{QMessageBox::Retry, UiText(texts::kRetry)},
           {QMessageBox::Discard, UiText(texts::kCloseWithoutWords)},
           {QMessageBox::Cancel, UiText(texts::kStay)}});
      if (answer == QMessageBox::Retry) continue;
      if (answer != QMessageBox::Discard) return false;
      const auto sure =
          prompter_.ask(this, QMessageBox::Warning, UiText(texts::kAttention),
                        UiText(texts::kAddedWordsWillBeLost), QMessageBox::Yes | QMessageBox::No);
      return sure == QMessageBox::Yes;
    }
  }
}

}  // namespace tarvil
