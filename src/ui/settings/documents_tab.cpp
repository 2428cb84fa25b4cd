#include "settings/documents_tab.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/error_report.h"
#include "settings/tarvil_ini.h"
#include "system/error.h"

namespace tarvil {

DocumentsTab::DocumentsTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabDocuments"));
  auto* group = new QGroupBox(QStringLiteral("Кодировка новых документов"), this);
  cp1251_ = new QRadioButton(QStringLiteral("&Windows-1251, строки через CR LF"), group);
  cp1251_->setObjectName(QStringLiteral("RNewCp1251"));
  utf8_ = new QRadioButton(QStringLiteral("&UTF-8, строки через LF"), group);
  utf8_->setObjectName(QStringLiteral("RNewUtf8"));
  auto* note = new QLabel(QStringLiteral("Открытый документ сохраняется в той кодировке, "
                                         "в которой был записан."),
                          group);
  note->setWordWrap(true);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(cp1251_);
  inner->addWidget(utf8_);
  inner->addWidget(note);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();
  (TarvilIni().newDocumentsUtf8() ? utf8_ : cp1251_)->setChecked(true);
}

bool DocumentsTab::utf8Chosen() const { return utf8_->isChecked(); }

bool DocumentsTab::apply() {
  try {
    TarvilIni().setNewDocumentsUtf8(utf8Chosen());
    return true;
  } catch (const Error& e) {
    ShowError(this, e);
    return false;
  }
}

void DocumentsTab::showDefaults() { cp1251_->setChecked(true); }

}  // namespace tarvil
