/*
 * Builds the tab's two radio buttons and check box, sets them from the TarvilIni it was given, and
 * writes them back in apply. apply writes only the values that differ from the ini. It turns a
 * thrown Error into a shown message and a false result, so the caller can stop before closing.
 * showDefaults only sets the controls; nothing is written until apply.
 */
#include "settings/documents_tab.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/error_report.h"
#include "settings/tarvil_ini.h"
#include "system/error.h"
#include "text/qtext.h"
#include "texts/settings.h"

namespace tarvil {

DocumentsTab::DocumentsTab(TarvilIni& settings, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(&settings), prompter_(prompter) {
  setObjectName(QStringLiteral("documentsTab"));
  auto* group = new QGroupBox(UiText(texts::kNewDocumentsEncoding), this);
  cp1251_ = new QRadioButton(UiText(texts::kEncodingCp1251), group);
  cp1251_->setObjectName(QStringLiteral("newInCp1251Button"));
  utf8_ = new QRadioButton(UiText(texts::kEncodingUtf8), group);
  utf8_->setObjectName(QStringLiteral("newInUtf8Button"));
  auto* note = new QLabel(UiText(texts::kOpenDocumentKeepsEncoding), group);
  note->setWordWrap(true);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(cp1251_);
  inner->addWidget(utf8_);
  inner->addWidget(note);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  reopenLast_ = new QCheckBox(UiText(texts::kReopenLastDocument), this);
  reopenLast_->setObjectName(QStringLiteral("reopenLastBox"));
  layout->addWidget(reopenLast_);
  layout->addStretch();
  const TarvilIni& ini = *settings_;
  (ini.newDocumentsUtf8() ? utf8_ : cp1251_)->setChecked(true);
  reopenLast_->setChecked(ini.reopenLastDocument());
}

bool DocumentsTab::utf8Chosen() const { return utf8_->isChecked(); }

bool DocumentsTab::apply() {
  try {
    TarvilIni& ini = *settings_;
    // Each setter is called only on a real change, so an unchanged tab writes nothing.
    if (ini.newDocumentsUtf8() != utf8Chosen()) ini.setNewDocumentsUtf8(utf8Chosen());
    if (ini.reopenLastDocument() != reopenLast_->isChecked())
      ini.setReopenLastDocument(reopenLast_->isChecked());
    return true;
  } catch (const Error& e) {
    ShowError(prompter_, this, e);
    return false;
  }
}

void DocumentsTab::showDefaults() {
  cp1251_->setChecked(true);
  reopenLast_->setChecked(false);
}

}  // namespace tarvil
