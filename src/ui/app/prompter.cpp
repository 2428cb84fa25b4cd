/*
 * Implements the Prompter calls with Qt dialogs, each run modally with exec(). Message boxes get
 * Russian captions on their standard buttons, and the caller's buttonTexts can override these per
 * button. The file dialogs are set up from a FileDialogRequest. Cancellation comes back as an
 * empty string, an empty list or nullopt. openFileNames is defined on the base class, so any
 * Prompter that does not override it also uses the Qt dialog.
 */
#include "app/prompter.h"
#include "text/qtext.h"
#include "texts/window.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

namespace tarvil {
namespace {

QString RussianText(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes: return UiText(texts::kYes);
    case QMessageBox::No: return UiText(texts::kNo);
    case QMessageBox::Cancel: return UiText(texts::kCancel);
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Save: return UiText(texts::kSave);
    case QMessageBox::Discard: return UiText(texts::kDoNotSave);
    // An empty caption tells ask to leave the button's own text.
    default: return {};
  }
}

}  // namespace

Prompter::Button QtPrompter::ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text, Buttons buttons,
                                 const QList<QPair<Button, QString>>& buttonTexts) {
  QMessageBox box(icon, title, text, buttons, parent);
  for (QAbstractButton* b : box.buttons()) {
    const auto sb = box.standardButton(b);
    QString label = RussianText(sb);
    // A custom caption for the same button wins over the Russian default; if a button is listed
    // twice, the last entry wins.
    for (const auto& [which, custom] : buttonTexts)
      if (which == sb) label = custom;
    if (!label.isEmpty()) b->setText(label);
  }
  const int result = box.exec();
  // No clicked button means the box was closed without one; this is reported as Cancel, whatever
  // buttons the box had.
  if (box.clickedButton() == nullptr) return QMessageBox::Cancel;
  // With standard buttons, exec returns the pressed button's StandardButton value, so the cast
  // gives that button back.
  return static_cast<Button>(result);
}

namespace {

// The files an open dialog of `mode` gave; empty when cancelled.
QStringList ChooseFilesToOpen(QWidget* parent, const FileDialogRequest& request, QFileDialog::FileMode mode) {
  QFileDialog dialog(parent);
  dialog.setObjectName(request.objectName);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(mode);
  dialog.setNameFilter(request.filter);
  if (!request.presetFile.isEmpty()) dialog.selectFile(request.presetFile);
  // Any result but Accepted, such as closing or cancelling, yields an empty list.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace

QString QtPrompter::openFileName(QWidget* parent, const FileDialogRequest& request) {
  const QStringList files = ChooseFilesToOpen(parent, request, QFileDialog::ExistingFile);
  return files.isEmpty() ? QString() : files.first();
}

QStringList Prompter::openFileNames(QWidget* parent, const FileDialogRequest& request) {
  return ChooseFilesToOpen(parent, request, QFileDialog::ExistingFiles);
}

QString QtPrompter::saveFileName(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  dialog.setObjectName(request.objectName);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog asks nothing when the chosen file already exists.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.presetFile.isEmpty()) dialog.selectFile(request.presetFile);
  // An empty selection is treated like cancelling.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

std::optional<QFont> QtPrompter::chooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  // getFont sets ok to false on cancel; the font returned then is not used.
  const QFont font = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return std::nullopt;
  return font;
}

std::optional<QString> QtPrompter::inputText(QWidget* parent, const QString& title, const QString& label,
                                             const QString& initial) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setTextValue(initial);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(UiText(texts::kCancel));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

}  // namespace tarvil
