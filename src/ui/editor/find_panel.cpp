/*
 * Builds the find-and-replace panel: two line edits with buddy labels, four buttons, three option
 * checkboxes and a note label, laid out in a three-row grid. The buttons and the Return keys only
 * re-emit the panel's signals, and any change to the phrase or an option emits `searchChanged`.
 * The getters read the widgets directly whenever a command runs. Each mnemonic gets a twin Alt
 * shortcut on the matching Latin key, and Escape emits `closed`.
 */
#include "editor/find_panel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <iterator>

#include "app/icons.h"
#include "text/qtext.h"
#include "texts/find.h"
#include "typing/keyboard_layout.h"

namespace tarvil {

// Mnemonics: Н, А, Е, У, С, Д, Р, З, В; the main menu has none of its own.
FindPanel::FindPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FindPanel"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(4);

  // Returns the edit and hands its label back through the out-parameter, so that the mnemonic loop
  // can later read the label's caption.
  auto field = [this](const char* name, const QString& caption, QLabel** label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    *label = new QLabel(caption, this);
    (*label)->setBuddy(edit);
    return edit;
  };
  // Each button only re-emits one of the panel's signals, named by the member pointer passed in.
  auto button = [this](const char* name, const QString& caption, void (FindPanel::*signal)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, signal);
    return b;
  };
  // An option change emits the same `searchChanged` as an edit to the phrase, so either one
  // refreshes the highlighting.
  auto option = [this](const char* name, const QString& caption, bool on) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, &FindPanel::searchChanged);
    return box;
  };

  QLabel* needleLabel;
  QLabel* replacementLabel;
  needle_ = field("FindText", UiText(texts::kFindLabel), &needleLabel);
  replacement_ = field("ReplaceText", UiText(texts::kReplaceLabel), &replacementLabel);
  QPushButton* next = button("FindNext", UiText(texts::kFindNextButton), &FindPanel::findNext);
  next->setToolTip(UiText(texts::kFindNextHint));
  QPushButton* previous =
      button("FindPrevious", UiText(texts::kFindPreviousButton), &FindPanel::findPrevious);
  previous->setToolTip(UiText(texts::kFindPreviousHint));
  QPushButton* one = button("ReplaceOne", UiText(texts::kReplaceOneButton), &FindPanel::replaceOne);
  one->setToolTip(UiText(texts::kReplaceOneHint));
  QPushButton* all = button("ReplaceAll", UiText(texts::kReplaceAllButton), &FindPanel::replaceAll);
  all->setToolTip(UiText(texts::kReplaceAllHint));
  // `yoIsYe_` starts checked; match case and whole word start unchecked.
  yoIsYe_ = option("YoIsYe", UiText(texts::kYoIsYe), true);
  matchCase_ = option("MatchCase", UiText(texts::kMatchCase), false);
  wholeWord_ = option("WholeWord", UiText(texts::kWholeWord), false);

  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("FindClose"));
  close->setIcon(AppIcon(QStringLiteral("window-close")));
  close->setAutoRaise(true);
  close->setToolTip(UiText(texts::kCloseFindPanelHint));
  connect(close, &QToolButton::clicked, this, &FindPanel::closed);

  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("FindNote"));

  grid->addWidget(needleLabel, 0, 0);
  grid->addWidget(needle_, 0, 1);
  grid->addWidget(next, 0, 2);
  grid->addWidget(previous, 0, 3);
  grid->addWidget(close, 0, 4, Qt::AlignRight);
  grid->addWidget(replacementLabel, 1, 0);
  grid->addWidget(replacement_, 1, 1);
  grid->addWidget(one, 1, 2);
  grid->addWidget(all, 1, 3);
  auto* options = new QHBoxLayout;
  options->addWidget(yoIsYe_);
  options->addWidget(matchCase_);
  options->addWidget(wholeWord_);
  options->addStretch(1);
  options->addWidget(note_);
  grid->addLayout(options, 2, 1, 1, 4);
  grid->setColumnStretch(1, 1);
  // Tab runs through the fields, then the buttons, then the options; the close button and the note
  // are left out. The same list drives the twin shortcuts below.
  QWidget* const order[] = {needle_, replacement_, next, previous, one, all, yoIsYe_, matchCase_, wholeWord_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(needle_, &QLineEdit::textChanged, this, &FindPanel::searchChanged);
  connect(needle_, &QLineEdit::returnPressed, this, &FindPanel::findNext);
  // Return in the phrase finds the next match; Return in the replacement replaces one.
  connect(replacement_, &QLineEdit::returnPressed, this, &FindPanel::replaceOne);
  // The Cyrillic mnemonics answer to the same keys in the Latin layout too
  // (Alt+В is Alt+D there): the panel works whichever layout is on.
  for (QWidget* control : order) {
    // For the two fields the mnemonic is in the buddy label's caption, so the label's text is read
    // instead of the edit's.
    QWidget* target = control;
    if (control == needle_) target = needleLabel;
    if (control == replacement_) target = replacementLabel;
    // The `text` property reads the caption of labels, buttons and checkboxes alike.
    const QString text = target->property("text").toString();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    // A caption with no '&', or with '&' as its last character, has no mnemonic and gets no twin.
    if (amp < 0 || amp + 1 >= text.size()) continue;
    // The character after '&' is lowercased and converted to single bytes. Only a one-byte result
    // is mapped to a Latin key; anything else gives 0, which the range check then skips.
    const std::string key = ToCp1251(text.mid(amp + 1, 1).toLower());
    const unsigned char latin = key.size() == 1 ? layout::ToLatinKey(static_cast<unsigned char>(key[0])) : 0;
    if (latin < 'a' || latin > 'z') continue;
    // Qt's letter key codes run consecutively from Key_A, so the offset from 'a' picks the key: a
    // Latin 'd' gives Alt+D. WidgetWithChildrenShortcut makes the twin fire only while focus is
    // inside the panel.
    auto* twin = new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_A + (latin - 'a'))), this, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
    // A button is focused and clicked visibly, as its real mnemonic would do; a field is only
    // focused.
    connect(twin, &QShortcut::activated, control, [control] {
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setFocus(Qt::ShortcutFocusReason);
        button->animateClick();
      } else {
        control->setFocus(Qt::ShortcutFocusReason);
      }
    });
  }
  // Like the twins, Escape closes the panel only while focus is within it.
  auto* escape =
      new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &FindPanel::closed);
}

QString FindPanel::needle() const { return needle_->text(); }
QString FindPanel::replacement() const { return replacement_->text(); }

FindOptions FindPanel::options() const {
  FindOptions options;
  options.yoIsYe = yoIsYe_->isChecked();
  options.matchCase = matchCase_->isChecked();
  options.wholeWord = wholeWord_->isChecked();
  return options;
}

void FindPanel::setNeedle(const QString& text) { needle_->setText(text); }

void FindPanel::focusNeedle() {
  needle_->setFocus(Qt::ShortcutFocusReason);
  needle_->selectAll();
}

void FindPanel::setNote(const QString& text, bool failure) {
  note_->setText(text);
  // A failure paints the note bold in a fixed colour; otherwise the style sheet is cleared back to
  // the default look.
  note_->setStyleSheet(failure ? QStringLiteral("color: #c01c28; font-weight: bold;") : QString());
}

QString FindPanel::note() const { return note_->text(); }

}  // namespace tarvil
