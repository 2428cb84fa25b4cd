// The main window's creation steps (parameters, dictionary mode, fonts, hot keys,
// sign groups, the dictionary catalogue and menu) and its close steps.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

#include "app/error_report.h"
#include "app/messages.h"
#include "system/program_dir.h"
#include "app/prompter.h"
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
  try {
    body();
  } catch (const Error& e) {
    ShowError(window->prompter(), window,
              Error(std::string(e.what()) + "\n" + insteadUtf8, e.path(), e.osError()));
  }
}

const QString kWhereDictionariesAreAdded =
    QStringLiteral("Словари добавляются в меню Сервис - Редактор словарей (F6)");

}  // namespace

void MainWindow::tellWhereFilesAreKept(const ProgramDirChoice& choice) {
  // Said once, when the data folder is first used; a folder that cannot be made is told in setUp.
  if (choice.movedFromReadOnly && IsDirectory(folder_.path()) && !FileExists(folder_.file("configP.ini")))
    prompter_.inform(
        this, QMessageBox::Information, texts::kAttention,
        QStringLiteral("В папку программы «%1» нельзя записывать, поэтому настройки, словари и "
                       "несохранённые документы программа хранит в папке «%2». Настройки и "
                       "словари из папки программы здесь не используются; чтобы работать с ними, "
                       "разрешите запись в папку программы или скопируйте их в «%2».")
            .arg(QString::fromStdString(choice.executableDir), QString::fromStdString(folder_.path())));
}

void MainWindow::setUp() {
  document_->setCurrentFile(QString(), DocumentFormat(), true);
  for (const char* folder : {"", "словари", "несохраненые"})
    RemoveLeftoverTemporaryFiles(folder_.file(folder));
  if (!document_->startRecovery(folder_.file("несохраненые/"))) {
    const RecoveryStore& store = document_->recoveryStore();
    prompter_.inform(
        this, QMessageBox::Warning, texts::kAttention,
        QStringLiteral("Несохранённый текст не защищён от сбоев: в папке «%1» нельзя вести его "
                       "копию (%2). Если программа закроется не сама (сбой, отключение питания), "
                       "текст, который вы не сохранили, пропадёт. Сохраняйте документ почаще или "
                       "разрешите запись в эту папку и перезапустите программу.")
            .arg(QString::fromStdString(store.folder()),
                 QString::fromStdString(store.startError() ? OsReason(store.startError())
                                                           : std::string("причина неизвестна"))));
  }
  ParamTable params = LoadParams();
  NewDocumentFormatChanged();
  spell_->start();
  TarvilIni ini(settings_->path());
  layoutFix_->start();

  // Dictionary mode at start.
  session_.KeyOnOffName = params[kKeyOnOffClovar].Value;
  session_.SwitchOff();
  if (ini.dictionaryModeAtStart()) {
    // An earlier version kept this switch in tarvil.ini as well: taken over once.
    params[kClovar].Value = "1";
    Step(this, "Режим словаря включён, но при следующем запуске его может не быть: configP.ini не записан.",
         [&] {
           SaveParamTable(folder_, params);
           ini.setDictionaryModeAtStart(false);
         });
  }
  session_.ClovarMode = params[kClovar].Value == "1";
  if (session_.ClovarMode) {
    setStatusText(StatusPanel::kMode, texts::kModeOn);
  } else {
    assistant_->hideList();
    setStatusText(StatusPanel::kMode, texts::kModeOff);
    setStatusText(StatusPanel::kDictionary, QStringLiteral("Нажмите ") + ToQString(session_.KeyOnOffName) +
                                                QStringLiteral(" для закрузки словаря "));
  }
  dictionaryMode_->UpdateButtons();
  smartMode_->start();
  typingSettings_->start();

  ApplyParams(params, ParamsSource{});

  // Dictionaries.
  std::string keptAside;
  int entries = LoadClovarCatalog(folder_, session_.ClovarCatalog, &keptAside);
  if (!keptAside.empty())
    prompter_.inform(this, QMessageBox::Warning, texts::kAttention,
                     QStringLiteral("Каталог словарей не удалось прочитать, и он сохранён как «%1». "
                                    "Добавьте словари заново в редакторе словарей или исправьте этот файл "
                                    "и верните ему имя config.ini.")
                         .arg(QString::fromStdString(keptAside)));
  bool declined = ini.readyOfferDeclined();
  if (entries < 1 && !declined) {
    const FirstStartAnswer answer = OfferFirstStartSetup(prompter_, this, folder_, session_.ClovarCatalog);
    declined = answer.declined;
    if (answer.position) {
      Step(this, "Словарь «Русский» добавлен, но каталог словарей не записан.",
           [&] { SaveClovarCatalog(folder_, session_.ClovarCatalog, *answer.position); });
      entries = static_cast<int>(session_.ClovarCatalog.size());
      TurnOnTypingHelps();
    } else if (answer.declined) {
      Step(this, "При следующем запуске программа спросит снова.", [&] { ini.setReadyOfferDeclined(true); });
      setStatusText(StatusPanel::kDictionary, kWhereDictionariesAreAdded);
    }
  }
  if (entries < 1) {
    // Once the first start's setup was declined, nothing more is asked at start.
    const auto answer = declined
                            ? QMessageBox::NoButton
                            : prompter_.ask(this, QMessageBox::Question, texts::kAttention,
                                            QStringLiteral("Загруженых словарей нет. Загрузить словари?"),
                                            QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
      emit dictionaryMode_->editorRequested();
    } else if (!declined) {
      const QString text = QStringLiteral("Словари можно всегда загрузить через меню Сервис - Словари");
      prompter_.inform(this, QMessageBox::Information, texts::kAttention, text);
      setStatusText(StatusPanel::kDictionary, text);
    }
  } else {
    dictionaryMode_->BuildDictionaryMenu();
    for (const TClovarRecord& entry : session_.ClovarCatalog) {
      if (entry.StartFlag != "1") continue;
      session_.Choose({entry.Number, entry.Name, entry.FileName});
      if (!session_.ClovarMode) continue;
      Step(this, "Словарь не загружен; выберите словарь в меню Сервис - Словарь.", [&] {
        dictionaryMode_->LoadActiveNow(session_.ActiveClovar);
        setStatusText(StatusPanel::kDictionary,
                      QStringLiteral("Словарь: ") + ToQString(entry.Name) + "(" +
                          QString::number(static_cast<qulonglong>(session_.ClovarWords().size())) + ")");
      });
    }
  }

  assistant_->engine().WordInProgress = false;
  FitStatusPanels();
  assistant_->engine().InsertCaret = assistant_->caret();
}

void MainWindow::TurnOnTypingHelps() {
  session_.ClovarMode = true;  // the start dictionary is loaded next
  setStatusText(StatusPanel::kMode, texts::kModeOn);
  dictionaryMode_->UpdateButtons();
  smartMode_->setOn(true, false);
  typingSettings_->setTypography(true, false);
  layoutFix_->setOn(true);
  Step(this,
       "Режим словаря включён до выхода из программы. Чтобы он включался при каждом запуске, "
       "включите пункт «Режим словаря при запуске» в меню Сервис.",
       [this] {
         SaveDictionaryModeAtStart(folder_, true);
         typingSettings_->setModeAtStart(true, false);
       });
  Step(this,
       "Словарь «Русский» добавлен, умные подсказки, типографика и исправление раскладки "
       "включены до выхода из программы. При следующем запуске включите их в меню Сервис.",
       [this] {
         TarvilIni ini(folder_);
         ini.setSmartSuggestions(true);
         ini.setTypography(true);
         ini.setLayoutFix(true);
       });
}

ParamTable MainWindow::LoadParams() {
  ParamFileState file = LoadRepairedParamTable(folder_);
  if (!file.reset.empty()) {
    QStringList names;
    for (const int index : file.reset) names << ParameterTitle(index);
    prompter_.inform(this, QMessageBox::Warning, texts::kAttention,
                     QStringLiteral("В файле configP.ini не было годных значений параметров: %1. "
                                    "Для них взяты значения по умолчанию; их можно изменить в окне "
                                    "«Параметры».")
                         .arg(names.join(QStringLiteral(", "))));
  }
  if (file.writeError) ShowError(prompter_, this, *file.writeError);
  return file.table;
}

void MainWindow::ApplyAutosave(const ParamTable& params, const ParamsSource& source) {
  const std::string& period = params[kSavePeriod].Value;
  std::uint32_t minutes = 0;
  std::string problem;
  if (!source.startUp) {
    // The dialog has checked the period before.
    if (source.autosaveChosen && ParseSavePeriod(period, minutes, problem)) {
      SwitchAutosave(true, minutes);
      setStatusText(StatusPanel::kAutosave, texts::kAutosaveOn);
    } else {
      SwitchAutosave(false, 0);
      setStatusText(StatusPanel::kAutosave, texts::kAutosaveOffFromDialog);
    }
    return;
  }
  if (period != "0" && ParseSavePeriod(period, minutes, problem)) {
    SwitchAutosave(true, minutes);
    setStatusText(StatusPanel::kAutosave, texts::kAutosaveOn);
    return;
  }
  SwitchAutosave(false, 0);
  setStatusText(StatusPanel::kAutosave, texts::kAutosaveOffAtStart);
  if (period != "0")
    prompter_.inform(this, QMessageBox::Warning, texts::kAttention,
                     QString::fromStdString(problem) +
                         QStringLiteral(" (параметр SavePeriod в configP.ini). Автосохранение выключено; "
                                        "задайте период в окне «Параметры»."));
}

bool MainWindow::ApplyParams(const ParamTable& params, const ParamsSource& source) {
  ApplyAutosave(params, source);
  if (!source.startUp) {
    typingSettings_->setModeAtStart(params[kClovar].Value == "1", false);
    ApplyListFont(ToShownFont(StringToFont(params[kFontClovar].Value), {wordList_->font(), Qt::black}).font);
    return ApplyHotKeysAndSigns(params);
  }
  const ShownFont memoDefault{textArea_->font(), textArea_->palette().color(QPalette::Text)};
  Step(this, "Для текста оставлен шрифт по умолчанию (параметр FontText).", [&] {
    const ShownFont shown = ToShownFont(StringToFont(params[kFontText].Value), memoDefault);
    textArea_->setFont(shown.font);
    QPalette pal = textArea_->palette();
    pal.setColor(QPalette::Text, shown.color);
    textArea_->setPalette(pal);
  });
  Step(this, "Для списка слов оставлен шрифт по умолчанию (параметр FontClovar).",
       [&] { wordList_->setFont(ToShownFont(StringToFont(params[kFontClovar].Value), memoDefault).font); });
  bool keysApplied = true;
  Step(this, "Горячие клавиши словаря не назначены.", [&] { keysApplied = ApplyHotKeysAndSigns(params); });
  return keysApplied;
}

void MainWindow::ApplyTextFont(const QFont& font) { textArea_->setFont(font); }

void MainWindow::ApplyListFont(const QFont& font) { wordList_->setFont(font); }

bool MainWindow::ApplyHotKeysAndSigns(const ParamTable& params) {
  DictionarySession& s = session_;
  const std::uint16_t onOff = KeyCodeByName(folder_, params[kKeyOnOffClovar].Value, s.KeyTable);
  actions_.dictionaryModeAction->setShortcut(onOff ? QKeySequence(QtKeyFromVirtualKey(onOff))
                                                   : QKeySequence());
  s.KeyK = KeyCodeByName(folder_, params[kKeyKClovar].Value, s.KeyTable);
  s.KeyExit = KeyCodeByName(folder_, params[kKeyExitClovar].Value, s.KeyTable);
  s.KeyAdd = KeyCodeByName(folder_, params[kKeyAddClovar].Value, s.KeyTable);
  s.KeyOnOff = onOff;
  s.KeySelect = KeyCodeByName(folder_, params[kKeySelectClovar].Value, s.KeyTable);
  KeepHotKeysFree();
  QList<int> hotKeys;
  for (std::uint16_t key : {s.KeyK, s.KeyExit, s.KeyAdd, s.KeyOnOff, s.KeySelect})
    if (key) hotKeys << QtKeyFromVirtualKey(key);
  find_->yieldKeysTo(hotKeys);
  if (s.KeyK && s.KeyExit && s.KeyAdd && s.KeyOnOff && s.KeySelect) {
    ParseSignGroups(params[kDeistvia].Value, s.SignGroups);
    return true;
  }
  prompter_.inform(this, QMessageBox::Critical, texts::kErrorTitle, texts::kRestart);
  return false;
}

bool MainWindow::finishClosing() {
  // The dictionary editor's unsaved words are asked about before anything goes.
  if (editor_ && !editor_->close()) return false;
  if (!WriteWordsAtExit()) return false;
  smartMode_->save();  // learned counts are no reason to keep the window open
  if (session_.ClovarCatalog.empty()) return true;
  try {
    SaveClovarCatalog(folder_, session_.ClovarCatalog, session_.ActiveClovar.Number);
  } catch (const Error& e) {
    ShowError(prompter_, this, e);
  }
  return true;
}

bool MainWindow::WriteWordsAtExit() {
  for (;;) {
    try {
      session_.WriteActiveIfChanged(folder_);
      return true;
    } catch (const Error& e) {
      // Nothing added is dropped without the user's answer.
      const auto answer = prompter_.ask(
          this, QMessageBox::Critical, texts::kErrorTitle,
          QStringLiteral("Не удалось записать слова, добавленные в словарь «%1».\n%2\n\n"
                         "Повторить запись, закрыть программу без этих слов или остаться в ней?")
              .arg(ToQString(session_.ActiveClovar.Name), QString::fromStdString(e.fullText())),
          QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel,
          {{QMessageBox::Retry, QStringLiteral("Повторить")},
           {QMessageBox::Discard, QStringLiteral("Закрыть без слов")},
           {QMessageBox::Cancel, QStringLiteral("Остаться")}});
      if (answer == QMessageBox::Retry) continue;
      if (answer != QMessageBox::Discard) return false;
      const auto sure =
          prompter_.ask(this, QMessageBox::Warning, texts::kAttention,
                        QStringLiteral("Добавленные слова будут потеряны. Закрыть программу без них?"),
                        QMessageBox::Yes | QMessageBox::No);
      return sure == QMessageBox::Yes;
    }
  }
}

}  // namespace tarvil
