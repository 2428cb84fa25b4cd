#include "typing/dictionary_mode.h"

#include <QAction>
#include <QApplication>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QtConcurrent/QtConcurrent>
#include <optional>

#include "app/error_report.h"
#include "app/prompter.h"
#include "typing/typing_assistant.h"
#include "system/error.h"
#include "dictionaries/catalog.h"
#include "dictionaries/word_files.h"
#include "editor/main_window.h"
#include "settings/virtual_keys.h"
#include "text/cp1251.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

const QString kWait = QStringLiteral("Подождите, загрузка словаря..");
const QString kModeOn = QStringLiteral("Режим словаря включен");
const QString kModeOff = QStringLiteral("Режим словаря выключен");

QString Count(std::size_t n) { return QString::number(static_cast<qulonglong>(n)); }

}  // namespace

DictionaryMode::DictionaryMode(TForm1* form) : QObject(form), form_(form) {
  // Key preview: the add key is seen before the text area or the list handle it.
  form_->memo()->installEventFilter(this);
  form_->listBox()->installEventFilter(this);
}

void DictionaryMode::setPanel(int panel, const QString& text) { form_->setStatusText(panel, text); }

void DictionaryMode::fitPanels() {
  for (int i = 0; i < 3; ++i) form_->FitStatusPanel(i);
}

void DictionaryMode::UpdateButtons() {
  form_->findChild<QAction*>(QStringLiteral("BClovar"))->setEnabled(!ClovarMode);
  form_->findChild<QAction*>(QStringLiteral("BNotClovar"))->setEnabled(ClovarMode);
}

void DictionaryMode::BuildDictionaryMenu(std::optional<int> checkedNumber) {
  auto* menu = form_->findChild<QMenu*>(QStringLiteral("N16"));
  for (QAction* old : menu->actions()) {
    menu->removeAction(old);
    old->deleteLater();
  }
  for (const TClovarRecord& entry : ClovarCatalog) {
    QAction* item = menu->addAction(ToQString(entry.Name));
    item->setObjectName(QStringLiteral("n%1").arg(entry.Number));
    item->setCheckable(true);
    item->setChecked(checkedNumber ? entry.Number == *checkedNumber : entry.StartFlag == "1");
    connect(item, &QAction::triggered, this, [this, item] { Action1Execute(item); });
  }
}

bool DictionaryMode::ApplyEditorChoice(int position, bool catalogueChanged) {
  if (loading_) return false;
  // Words added in dictionary mode are written before the list is let go.
  if (!WriteActiveIfChanged()) return false;
  const bool chosen = position >= 0 && position < static_cast<int>(ClovarCatalog.size());
  if (chosen) {
    try {
      SaveClovarCatalog(position);
    } catch (const Error& e) {
      ShowError(form_, e);
      return false;
    }
  }
  for (QAction* item : form_->findChild<QMenu*>(QStringLiteral("N16"))->actions())
    item->setChecked(false);
  ClovarWords.clear();
  ActiveClovar.Number = -1;
  ClovarMode = false;
  form_->assistant()->hideList();
  setPanel(0, kModeOff);
  setPanel(1, QStringLiteral("Нажмите F8 для закрузки словаря "));
  if (chosen) {
    for (std::size_t p = 0; p < ClovarCatalog.size(); ++p)
      ClovarCatalog[p].StartFlag = static_cast<int>(p) == position ? "1" : "0";
    BuildDictionaryMenu(position);
    const TClovarRecord& found = ClovarCatalog[static_cast<std::size_t>(position)];
    const TActiveClovar entry{found.Number, found.Name, found.FileName};
    ActiveClovar = entry;
    load(entry, [this, entry](WordList&& words) {
      ClovarWords = std::move(words);
      setPanel(1, QStringLiteral("Словарь: ") + ToQString(entry.Name) + "(" +
                      Count(ClovarWords.size()) + ")");
      ClovarMode = true;
      setPanel(0, kModeOn);
      UpdateButtons();
      fitPanels();
    });
  } else {
    const auto answer = Prompter::instance().ask(
        form_, QMessageBox::Question, QStringLiteral("Внимание!"),
        QStringLiteral("Выбрать словарь для загрузки по умолчанию? Отмете нужный словарь галочкой"),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
      try {
        SaveClovarCatalog(static_cast<int>(ClovarCatalog.size()) + 1);
      } catch (const Error& e) {
        ShowError(form_, e);
      }
    }
    if (catalogueChanged) BuildDictionaryMenu(-1);
  }
  UpdateButtons();
  fitPanels();
  return true;
}

void DictionaryMode::FollowCatalogue() {
  ActiveClovar.Number = -1;
  for (const TClovarRecord& entry : ClovarCatalog)
    if (entry.FileName == ActiveClovar.FileName) {
      ActiveClovar.Number = entry.Number;
      break;
    }
  BuildDictionaryMenu(ActiveClovar.Number);
}

bool DictionaryMode::WriteActiveIfChanged() {
  if (!ClovarMode || ClovarChangeCount <= 0) return true;
  try {
    SaveWordFile(ClovarWords, ActiveClovar.FileName);
  } catch (const Error& e) {
    ShowError(form_, e);
    return false;
  }
  ClovarChangeCount = 0;
  return true;
}

void DictionaryMode::LoadActiveNow(const TActiveClovar& entry) {
  LoadedWords result = LoadSortedWordFile(entry.FileName);
  if (result.error) throw *result.error;
  ClovarWords = std::move(result.words);
}

void DictionaryMode::load(const TActiveClovar& entry, Loaded done) {
  loading_ = true;
  const QString before = form_->statusText(1);
  setPanel(1, kWait);
  fitPanels();
  auto* watcher = new QFutureWatcher<LoadedWords>(this);
  connect(watcher, &QFutureWatcher<LoadedWords>::finished, this,
          [this, watcher, entry, before, done = std::move(done)] {
            LoadedWords result = watcher->future().takeResult();
            watcher->deleteLater();
            loading_ = false;
            if (result.error) {
              setPanel(1, before);
              fitPanels();
              ShowError(form_, Error("Не удалось загрузить словарь «" + cp1251::ToUtf8(entry.Name) +
                                         "». Режим словаря и выбранный словарь не изменились.\n" +
                                         result.error->what(),
                                     result.error->path(), result.error->osError()));
              emit loadFinished(false);
              return;
            }
            done(std::move(result.words));
            emit loadFinished(true);
          });
  const std::string fileName = entry.FileName;
  watcher->setFuture(QtConcurrent::run([fileName] { return LoadSortedWordFile(fileName); }));
}

void DictionaryMode::N18Click() {
  if (loading_) return;
  if (ClovarCatalog.empty()) {
    const auto answer = Prompter::instance().ask(
        form_, QMessageBox::Question, QStringLiteral("Внимание!"),
        QStringLiteral("Загруженых словарей нет. Загрузить словари?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
      emit editorRequested();
    } else {
      const QString text =
          QStringLiteral("Словари можно всегда загрузить через меню Сервис - Редактор словарей");
      Prompter::instance().inform(form_, QMessageBox::Information, QStringLiteral("Внимание!"), text);
      setPanel(1, text);
      fitPanels();
    }
    return;
  }
  if (ClovarMode) {
    // Added words are written before the list is let go.
    if (!WriteActiveIfChanged()) return;
    ClovarMode = false;
    form_->assistant()->hideList();
    setPanel(0, kModeOff);
    setPanel(1, QStringLiteral("Нажмите F8 для закрузки словаря ") + ToQString(ActiveClovar.Name) +
                    " (" + Count(ClovarWords.size()) + ")");
    ClovarWords.clear();
    UpdateButtons();
    fitPanels();
    return;
  }
  const TClovarRecord* found = nullptr;
  for (const TClovarRecord& entry : ClovarCatalog)
    if (entry.Number == ActiveClovar.Number) found = &entry;
  if (!found) {
    Prompter::instance().inform(
        form_, QMessageBox::Information, QStringLiteral("Внимание!"),
        QStringLiteral("Для включения режима следует выбрать словарь в меню Сервис - Словари!"));
    return;
  }
  const TActiveClovar entry{found->Number, found->Name, found->FileName};
  load(entry, [this, entry](WordList&& words) {
    ClovarMode = true;
    form_->assistant()->TypedWord.clear();
    ActiveClovar = entry;
    ClovarWords = std::move(words);
    setPanel(1, QStringLiteral("Словарь: ") + ToQString(entry.Name) + " (" +
                    Count(ClovarWords.size()) + ")");
    setPanel(0, kModeOn);
    UpdateButtons();
    fitPanels();
  });
}

void DictionaryMode::Action1Execute(QAction* item) {
  if (loading_) return;
  const QString before = form_->statusText(1);
  setPanel(1, kWait);
  fitPanels();
  if (!WriteActiveIfChanged()) {
    setPanel(1, before);
    fitPanels();
    return;
  }
  const TClovarRecord* found = nullptr;
  for (const TClovarRecord& entry : ClovarCatalog)
    if (QStringLiteral("n%1").arg(entry.Number) == item->objectName()) {
      found = &entry;
      break;
    }
  auto check = [this, item] {
    for (QAction* other : form_->findChild<QMenu*>(QStringLiteral("N16"))->actions())
      other->setChecked(other == item);
  };
  if (!found) {
    check();
    setPanel(1, before);
    fitPanels();
    return;
  }
  const TActiveClovar entry{found->Number, found->Name, found->FileName};
  if (!ClovarMode) {
    ClovarChangeCount = 0;
    check();
    form_->assistant()->TypedWord.clear();
    ActiveClovar = entry;
    setPanel(0, kModeOff);
    setPanel(1, QStringLiteral("Нажмите ") + ToQString(KeyOnOffName) +
                    QStringLiteral(" для закрузки словаря "));
    fitPanels();
    return;
  }
  setPanel(1, before);  // load() shows the wait text and restores this on failure
  load(entry, [this, entry, check](WordList&& words) {
    ClovarChangeCount = 0;
    check();
    form_->assistant()->TypedWord.clear();
    ActiveClovar = entry;
    ClovarWords = std::move(words);
    // The first letter is the Latin C, as this message always had it.
    setPanel(1, QStringLiteral("Cловарь: ") + ToQString(entry.Name) + " (" +
                    Count(ClovarWords.size()) + ")");
    fitPanels();
  });
}

bool DictionaryMode::FormKeyUp(int qtKey) {
  if (!ClovarMode || VirtualKeyFromQtKey(qtKey) != KeyAdd) return false;
  TypingAssistant* assistant = form_->assistant();
  const std::string word = cp1251::Lower(assistant->TypedWord);
  if (word.empty()) return true;  // nothing typed: nothing to add
  ClovarWords.add(word);
  assistant->TypedWord.clear();
  ++ClovarChangeCount;
  assistant->appendSpaceToCaretLine();
  assistant->hideList();
  setPanel(1, QStringLiteral("Загружен словарь: ") + ToQString(ActiveClovar.Name) + "(" +
                  Count(ClovarWords.size()) + "/" + QString::number(ClovarChangeCount) + ")");
  form_->FitStatusPanel(1);
  return true;
}

bool DictionaryMode::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && FormKeyUp(key->key())) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvil
