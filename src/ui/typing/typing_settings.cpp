/*
 * Keeps two checkable items of the service menu in step with the typing engine and the stored
 * settings. The constructor inserts both items and wires their triggered signals to the setters.
 * start() then sets typography from tarvil.ini, the mode item from the value it is given, and
 * loads the abbreviation list. Each setter changes the live state first and writes to disk only
 * when `remember` is true, showing a failed write rather than letting it escape.
 */
#include "typing/typing_settings.h"

#include <QAction>
#include <QMenu>

#include "app/error_report.h"
#include "settings/param_table.h"
#include "settings/tarvil_ini.h"
#include "system/error.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "text/utf8.h"
#include "text/qtext.h"
#include "texts/typing.h"
#include "typing/typing_engine.h"

namespace tarvil {

TypingSettings::TypingSettings(QWidget* window, TypingEngine& engine, QMenu* serviceMenu, QAction* before,
                               Prompter& prompter, const ProgramFolder& folder)
    : QObject(window),
      window_(window),
      prompter_(prompter),
      folder_(folder),
      engine_(engine),
      typography_(new QAction(UiText(texts::kTypography), serviceMenu)),
      modeAtStart_(new QAction(UiText(texts::kModeAtStart), serviceMenu)) {
  // Both items go in front of the same `before`, so the menu shows the mode item above the
  // typography item.
  serviceMenu->insertAction(before, modeAtStart_);
  serviceMenu->insertAction(before, typography_);
  typography_->setObjectName(QStringLiteral("typographyAction"));
  typography_->setCheckable(true);
  typography_->setToolTip(UiText(texts::kTypographyHint));
  // `triggered` passes the new check state, and `remember` defaults to true, so a click is also
  // saved.
  connect(typography_, &QAction::triggered, this, [this](bool on) { setTypography(on); });
  modeAtStart_->setObjectName(QStringLiteral("modeAtStartAction"));
  modeAtStart_->setCheckable(true);
  connect(modeAtStart_, &QAction::triggered, this, [this](bool on) { setModeAtStart(on); });
}

void TypingSettings::start(bool modeAtStart) {
  const TarvilIni ini(folder_);
  engine_.setTypography(ini.typography());
  // The check mark is taken from the engine after setting it, so the item shows what the engine
  // actually holds.
  typography_->setChecked(engine_.typography());
  modeAtStart_->setChecked(modeAtStart);
  loadAbbreviations();
}

void TypingSettings::loadAbbreviations() {
  const std::string path = folder_.file(kAbbreviationsFile);
  // A missing file is not an error; the engine's abbreviations are left as they are.
  if (!FileExists(path)) return;
  try {
    const std::string bytes = ReadFile(path, std::size_t{1} << 20);
    // Text that is valid UTF-8 is converted to code page 1251; anything else is taken as 1251
    // bytes unchanged.
    engine_.abbreviations().addLines(utf8::IsValid(bytes) ? cp1251::FromUtf8(bytes) : bytes);
  } catch (const Error& e) {
    ShowError(prompter_, window_, e);
  }
}

void TypingSettings::setTypography(bool on, bool remember) {
  // The engine switches before the write, so a failed write still leaves the switch on for this
  // session.
  engine_.setTypography(on);
  typography_->setChecked(on);
  if (!remember) return;
  try {
    TarvilIni(folder_).setTypography(on);
  } catch (const Error& e) {
    ShowError(prompter_, window_, e);
  }
}

void TypingSettings::setModeAtStart(bool on, bool remember) {
  modeAtStart_->setChecked(on);
  if (!remember) return;
  try {
    SaveDictionaryModeAtStart(folder_, on);
  } catch (const Error& e) {
    ShowError(prompter_, window_, e);
  }
}

// The check state of the action is the only store of this switch while the program runs.
bool TypingSettings::modeAtStart() const { return modeAtStart_->isChecked(); }

}  // namespace tarvil
