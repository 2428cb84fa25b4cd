/*
 * Adds the layout-fix switch to the service menu and carries out its Pause-key actions: turning
 * the word at the caret, or the selection, into the other keyboard layout. Russian words are
 * checked through SpellerWords against the spell checker's shared Speller, which is fetched only
 * when a word is asked about. The English list and the hints about missing word sources are loaded
 * once, on first use, by loadWords. The typing assistant's engine holds a pointer to fix_ from
 * construction until the destructor clears it, and the switch's state is kept in the settings.
 */
#include "typing/layout_fix_control.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/error_report.h"
#include "app/prompter.h"
#include "dictionaries/dictionary_session.h"
#include "settings/tarvil_ini.h"
#include "spelling/speller.h"
#include "system/error.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "texts/typing.h"
#include "typing/keyboard_layout.h"
#include "typing/text_area_lines.h"
#include "typing/typing_assistant.h"

namespace tarvil {
namespace {

constexpr std::uint16_t kPauseKey = 19;  // VK_PAUSE in configP.ini

const QString kNoEnglish = UiText(texts::kNoEnglishWordList);
const QString kNoRussian = UiText(texts::kNoRussianHunspellForLayout);

}  // namespace

// Hunspell's Russian words: the spelling checker's dictionary, one copy in
// memory for both, loaded at the first word the fix asks about, not when it is
// switched on (at start that would hold up the window).
class LayoutFixControl::SpellerWords : public WordCheck {
 public:
  SpellerWords(QString dictionary, std::function<Speller*()> spellCheck)
      : dictionary_(std::move(dictionary)), spellCheck_(std::move(spellCheck)) {}
  // Available when the dictionary files exist and a getter was given. knows() also needs the
  // getter's Speller to be loaded and available, and otherwise answers false.
  bool available() const override { return Speller::installed(dictionary_) && spellCheck_; }
  bool knows(std::string_view word) override {
    Speller* speller = this->speller();
    // The word is read as code-page-1251 bytes. A word with a Latin letter or a digit counts as
    // known, because Speller::correct treats it as correct.
    return speller && speller->available() && speller->correct(ToQString(word));
  }

 private:
  Speller* speller() { return spellCheck_ ? spellCheck_() : nullptr; }

  QString dictionary_;
  std::function<Speller*()> spellCheck_;
};

LayoutFixControl::LayoutFixControl(QPlainTextEdit* textArea, TypingAssistant* assistant,
                                   DictionarySession& session, QMenu* serviceMenu, TarvilIni& settings,
                                   Prompter& prompter, const QString& russianDictionary,
                                   std::function<Speller*()> spellCheckSpeller, QObject* parent)
    : QObject(parent),
      textArea_(textArea),
      assistant_(assistant),
      session_(session),
      settings_(settings),
      prompter_(prompter),
      russianDictionary_(russianDictionary),
      spellerWords_(std::make_unique<SpellerWords>(russianDictionary, std::move(spellCheckSpeller))),
      russian_(session, spellerWords_.get()),
      fix_(russian_, english_),
      lines_(new TextAreaLines(textArea)) {
  action_ = new QAction(UiText(texts::kFixLayout), this);
  action_->setObjectName(QStringLiteral("layoutFixAction"));
  action_->setCheckable(true);
  const QString tip = UiText(texts::kFixLayoutHint);
  action_->setToolTip(tip);
  action_->setStatusTip(tip);
  // Beside the other switches of typing, before the parameters.
  QAction* before = nullptr;
  // The action goes right after the item named forgetLearnedAction, by being inserted before the
  // item that follows it. When that item is last or missing, before stays null and insertAction
  // appends at the end.
  const QList<QAction*> items = serviceMenu->actions();
  for (int i = 0; i + 1 < items.size(); ++i)
    if (items[i]->objectName() == QLatin1String("forgetLearnedAction")) before = items[i + 1];
  serviceMenu->insertAction(before, action_);
  serviceMenu->setToolTipsVisible(true);
  connect(action_, &QAction::toggled, this, [this](bool on) {
    // A toggle to the state fix_ already has is ignored. A failed settings write is shown, but the
    // switch stays as toggled.
    if (on == fix_.enabled()) return;
    switchTo(on);
    try {
      settings_.setLayoutFix(on);
    } catch (const Error& e) {
      ShowError(prompter_, textArea_, e);
    }
  });
  assistant_->engine().setLayoutFix(&fix_);
  textArea_->installEventFilter(this);
}

LayoutFixControl::~LayoutFixControl() {
  textArea_->removeEventFilter(this);
  assistant_->engine().setLayoutFix(nullptr);
}

void LayoutFixControl::start() { setOn(settings_.layoutFix()); }

// Blocking signals keeps the toggled handler from writing the setting back. Because switchTo is
// then called directly rather than sent by the action, it shows no missing-word notice.
void LayoutFixControl::setOn(bool on) {
  action_->blockSignals(true);
  action_->setChecked(on);
  action_->blockSignals(false);
  switchTo(on);
}

void LayoutFixControl::loadWords() {
  // The body runs once. Each missing word source adds its own line to the hint, which is appended
  // to the tooltip and becomes the status tip.
  if (wordsLoaded_) return;
  wordsLoaded_ = true;
  english_.load();
  QString hint;
  if (!english_.available()) hint = kNoEnglish;
  if (!Speller::installed(russianDictionary_))
    hint += (hint.isEmpty() ? QString() : QStringLiteral("\n")) + kNoRussian;
  if (!hint.isEmpty()) {
    action_->setToolTip(action_->toolTip() + QStringLiteral("\n\n") + hint);
    action_->setStatusTip(hint);
  }
}

void LayoutFixControl::switchTo(bool on) {
  if (on) {
    // first is read before loadWords sets wordsLoaded_, so the notice can follow only the first
    // load. If turnWord loaded the words earlier, the notice never appears.
    const bool first = !wordsLoaded_;
    loadWords();
    // Said once, when the switch is turned on by hand and something is missing.
    if (first && action_->isChecked() && sender() == action_ &&
        (!english_.available() || !Speller::installed(russianDictionary_)))
      prompter_.inform(textArea_, QMessageBox::Information, UiText(texts::kLayoutFix), action_->statusTip());
  }
  fix_.setEnabled(on);
}

bool LayoutFixControl::pauseIsConfigured() const {
  // When the session's hot keys include Pause, Pause is left to them and the fix takes no Pause
  // press.
  for (std::uint16_t key : session_.hotKeys().all())
    if (key == kPauseKey) return true;
  return false;
}

void LayoutFixControl::turnWord() {
  loadWords();
  const QTextCursor cursor = textArea_->textCursor();
  // The engine gets the caret as its column in the block and the block number. It returns the
  // changed line, or nothing when no word is turned.
  const std::optional<LineEdit> edit =
      assistant_->engine().turnWord(*lines_, {cursor.positionInBlock(), cursor.blockNumber()});
  if (!edit) return;
  // The caret's absolute position is saved before replaceLine and set again after it.
  const int position = cursor.position();
  assistant_->replaceLine(edit->line, edit->text);
  QTextCursor back = textArea_->textCursor();
  back.setPosition(position);
  textArea_->setTextCursor(back);
  assistant_->hideList();
}

void LayoutFixControl::turnSelection() {
  QTextCursor cursor = textArea_->textCursor();
  if (!cursor.hasSelection()) {
    turnWord();
    return;
  }
  const QString selected = cursor.selectedText();
  // Characters code page 1251 lacks stay as they are.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(selected.size()));
  for (QChar ch : selected) {
    unsigned char b = 0;
    bytes.push_back(static_cast<char>(cp1251::FromUnicode(ch.unicode(), b) && b != 0 ? b : 0));
  }
  // turned is indexed by the selection's positions, so SwitchLayout must return one byte for each
  // input byte.
  const std::string turned = layout::SwitchLayout(bytes);
  QString text = selected;
  for (int i = 0; i < text.size(); ++i)
    if (bytes[static_cast<std::size_t>(i)] != 0)
      text[i] = QChar(cp1251::ToUnicode(static_cast<unsigned char>(turned[static_cast<std::size_t>(i)])));
  // Nothing is inserted when no character changed.
  if (text == selected) return;
  const int start = cursor.selectionStart();
  // The replacement is one undo step, and the turned text is selected again from its start.
  cursor.beginEditBlock();
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.setPosition(start);
  cursor.setPosition(start + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
  textArea_->setTextCursor(cursor);
  assistant_->hideList();
}

bool LayoutFixControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textArea_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out, so Pause reached through the keypad counts the same.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Pause alone turns the word and Shift+Pause the selection. Any other combination, or a Pause
    // taken by a hot key, passes the event on.
    if (key->key() == Qt::Key_Pause && !pauseIsConfigured()) {
      if (modifiers == Qt::NoModifier) {
        turnWord();
        return true;
      }
      if (modifiers == Qt::ShiftModifier) {
        turnSelection();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvil
