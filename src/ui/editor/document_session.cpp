#include "editor/document_session.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <string>

#include "document/recovery_file.h"

#include "app/error_report.h"
#include "app/messages.h"
#include "app/prompter.h"
#include "document/caption.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/program_dir.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

std::string FsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The copy follows the typing: written once the typing has paused this long, and
// never later than twice this after the first edit it does not hold.
constexpr int kRecoveryPauseMs = 1000;

DocumentSession::DocumentSession(QWidget* window, QPlainTextEdit* memo)
    : QObject(window),
      window_(window),
      memo_(memo),
      autosaveTimer_(new QTimer(this)),
      recoveryTimer_(new QTimer(this)) {
  autosaveTimer_->setObjectName(QStringLiteral("TimerSave"));
  connect(autosaveTimer_, &QTimer::timeout, this, &DocumentSession::autosave);
  recoveryTimer_->setSingleShot(true);
  connect(recoveryTimer_, &QTimer::timeout, this, &DocumentSession::writeRecovery);
  connect(memo_->document(), &QTextDocument::modificationChanged, this,
          &DocumentSession::onModificationChanged);
  connect(memo_->document(), &QTextDocument::contentsChanged, this, &DocumentSession::onEdited);
  updateCaption();
}

bool DocumentSession::isSaved() const { return !memo_->document()->isModified(); }

QString DocumentSession::text() const {
  // toPlainText() would turn no-break spaces into spaces; the raw text keeps them.
  QString text = memo_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

void DocumentSession::updateCaption() {
  window_->setWindowTitle(QString::fromStdString(CaptionFor(fileName_.toStdString(), isSaved())));
}

void DocumentSession::onModificationChanged(bool modified) {
  updateCaption();
  savedStateChanged(!modified);
}

void DocumentSession::setCurrentFile(const QString& fileName, const DocumentFormat& format,
                                     bool saved) {
  fileName_ = fileName;
  format_ = format;
  {
    // The flag's signal fires only on a change; the caption and the copy may
    // need the new name anyway.
    const QSignalBlocker quiet(memo_->document());
    memo_->document()->setModified(!saved);
  }
  updateCaption();
  savedStateChanged(saved);
}

void DocumentSession::savedStateChanged(bool saved) {
  if (saved) {
    recoveryTimer_->stop();
    recovery_.remove();
    autosaveNoteShown_ = false;
  } else {
    onEdited();  // the copy must know the new name and format
  }
}

void DocumentSession::onEdited() {
  if (!recovery_.active() || isSaved()) return;
  if (!recoveryTimer_->isActive()) {
    pendingSince_.start();
  } else if (pendingSince_.elapsed() >= kRecoveryPauseMs) {
    return;  // typing without a pause: the copy is written when the timer runs out
  }
  recoveryTimer_->start(kRecoveryPauseMs);
}

bool DocumentSession::startRecovery(const std::string& folder) {
  return recovery_.start(folder);
}

bool DocumentSession::writeRecovery() {
  recoveryTimer_->stop();
  if (!recovery_.active() || isSaved()) return false;
  RecoveryCopy copy;
  copy.fileName = FsPath(fileName_);
  copy.format = format_;
  copy.savedAt = QDateTime::currentSecsSinceEpoch();
  const QString text = this->text();
  copy.text.assign(AsUtf16(text).begin(), AsUtf16(text).end());
  try {
    recovery_.write(copy);
  } catch (const Error& e) {
    if (!recoveryErrorShown_) {
      recoveryErrorShown_ = true;  // once: the typing goes on, and so would the messages
      emit statusNote(QStringLiteral("Копию несохранённого текста записать не удалось: ") +
                      QString::fromStdString(e.fullText()));
    }
    return false;
  }
  recoveryErrorShown_ = false;
  return true;
}

void DocumentSession::finishRecovery() {
  recoveryTimer_->stop();
  recovery_.finish();
}

bool DocumentSession::offerRecovery() {
  for (const LeftoverCopy& leftover : recovery_.leftovers()) {
    const QString name =
        leftover.copy.fileName.empty()
            ? QStringLiteral("новый документ без файла")
            : QStringLiteral("«%1»").arg(QFile::decodeName(leftover.copy.fileName.c_str()));
    const QString when = QDateTime::fromSecsSinceEpoch(leftover.copy.savedAt)
                             .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const auto answer = Prompter::instance().ask(
        window_, QMessageBox::Question, texts::kAttention,
        texts::kRecoverQuestion +
            QStringLiteral("\n\nДокумент: %1\nТекст записан: %2\n\n"
                           "Программа в тот раз закрылась, не сохранив его. Копия хранится "
                           "в файле «%3», пока вы её не удалите.")
                .arg(name, when, QFile::decodeName(leftover.path.c_str())),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard,
        {{QMessageBox::Yes, QStringLiteral("Восстановить")},
         {QMessageBox::No, QStringLiteral("Оставить копию")},
         {QMessageBox::Discard, QStringLiteral("Удалить копию")}});
    if (answer == QMessageBox::Discard) {
      RecoveryStore::discard(leftover);
      continue;
    }
    if (answer != QMessageBox::Yes) continue;
    memo_->setPlainText(FromUtf16(leftover.copy.text));
    setCurrentFile(QFile::decodeName(leftover.copy.fileName.c_str()), leftover.copy.format, false);
    // The old copy goes only once this program's own copy holds the text.
    if (writeRecovery()) RecoveryStore::discard(leftover);
    return true;  // one document at a time: the others wait for the next start
  }
  return false;
}

void DocumentSession::markUnsaved() { memo_->document()->setModified(true); }

void DocumentSession::clear() {
  memo_->clear();
  setCurrentFile(QString(), newFormat_, true);
}

void DocumentSession::setNewDocumentFormat(const DocumentFormat& format) {
  newFormat_ = format;
  if (fileName_.isEmpty()) format_ = format;
}

bool DocumentSession::open(const QString& path) {
  QString text;
  DocumentFormat format;
  std::string bytes;
  try {
    bytes = ReadFile(FsPath(path), kMaxDocumentBytes);
    text.resize(static_cast<qsizetype>(bytes.size()));
    text.truncate(static_cast<qsizetype>(DecodeDocumentInto(
        bytes, reinterpret_cast<char16_t*>(text.data()), &format)));
  } catch (const Error& e) {
    ShowError(window_, e);
    return false;
  }
  if (text != this->text()) memo_->setPlainText(text);
  setCurrentFile(path, format, true);
  if (EncodeDocument(AsUtf16(text), format) != bytes) WarnSaveChangesMore(path, format);
  return true;
}

void DocumentSession::WarnSaveChangesMore(const QString& path, const DocumentFormat& format) {
  const QString lineEnd = format.lineEnd == LineEnd::CrLf ? QStringLiteral("CR LF")
                          : format.lineEnd == LineEnd::Lf ? QStringLiteral("LF")
                                                          : QStringLiteral("CR");
  Prompter::instance().inform(
      window_, QMessageBox::Warning, texts::kAttention,
      QStringLiteral("Файл «%1» записан не так, как программа сохраняет документы: в нём "
                     "разные концы строк или байты, которые не являются текстом. При сохранении "
                     "все концы строк станут %2, а такие байты изменятся, в том числе там, где "
                     "вы файл не правили. Чтобы сохранить исходный файл, сохраните документ под "
                     "другим именем командой «Сохранить как...».")
          .arg(QFileInfo(path).fileName(), lineEnd));
}

bool DocumentSession::write(const QString& path) { return writeTo(path, Asker::User); }

bool DocumentSession::writeTo(const QString& path, Asker asker) {
  // The encoder takes the paragraph separators as line ends: no extra pass over a large text.
  const QString text = memo_->document()->toRawText();
  DocumentFormat format = format_;
  std::size_t unmappable = 0;
  std::string bytes = EncodeDocument(AsUtf16(text), format, &unmappable);
  if (unmappable > 0 && asker == Asker::Autosave) {
    // Nobody is asked during an autosave, and the file's encoding is the user's
    // choice: the text goes to the recovery copy, and the user's next save asks.
    const bool kept = writeRecovery();
    if (!autosaveNoteShown_) {
      autosaveNoteShown_ = true;
      emit statusNote(kept ? texts::kAutosaveToRecovery : texts::kAutosaveSkipped);
    }
    return false;
  } else if (unmappable > 0) {
    const auto answer = Prompter::instance().ask(
        window_, QMessageBox::Warning, texts::kAttention,
        QStringLiteral("В тексте есть символы, которых нет в кодировке Windows-1251 "
                       "(%1), и в ней они были бы потеряны.\n"
                       "Сохранить документ в кодировке UTF-8?")
            .arg(unmappable),
        QMessageBox::Yes | QMessageBox::Cancel,
        {{QMessageBox::Yes, QStringLiteral("Сохранить в UTF-8")}});
    if (answer != QMessageBox::Yes) return false;
    format.encoding = TextEncoding::Utf8;
    bytes = EncodeDocument(AsUtf16(text), format);
  }
  if (bytes.size() > kMaxDocumentBytes) {
    // Whatever is written must open again.
    const QString size = QString::number((bytes.size() + (1u << 20) - 1) >> 20);
    if (asker == Asker::Autosave) {
      emit statusNote(QStringLiteral("Автосохранение пропущено: документ занимает %1 МБ, а "
                                     "открываются документы до %2 МБ. Разделите текст на части.")
                          .arg(size)
                          .arg(kMaxDocumentBytes >> 20));
      return false;
    }
    const auto answer = Prompter::instance().ask(
        window_, QMessageBox::Warning, texts::kAttention,
        QStringLiteral("Документ занимает %1 МБ, а программа открывает документы размером не "
                       "больше %2 МБ: сохранённый файл она не сможет открыть снова. Лучше "
                       "разделить текст на части.\nСохранить документ всё же?")
            .arg(size)
            .arg(kMaxDocumentBytes >> 20),
        QMessageBox::Yes | QMessageBox::Cancel,
        {{QMessageBox::Yes, QStringLiteral("Сохранить")}});
    if (answer != QMessageBox::Yes) return false;
  }
  try {
    WriteFileSafely(FsPath(path), bytes);
  } catch (const Error& e) {
    if (asker == Asker::User) {
      ShowError(window_, e);
    } else if (!autosaveErrorShown_) {
      autosaveErrorShown_ = true;  // a failing autosave does not pile up messages
      ShowError(window_, Error(std::string("Автосохранение не удалось. ") + e.what(), e.path(),
                               e.osError()));
      autosaveErrorShown_ = false;
    }
    return false;
  }
  format_ = format;
  return true;
}

QString DocumentSession::AutosaveFile() {
  return QString::fromStdString(ProgramDir) + QStringLiteral("несохраненые/Новый.txt");
}

void DocumentSession::switchAutosave(bool on, std::uint32_t minutes) {
  if (!on || minutes == 0) {
    autosaveTimer_->stop();  // a period of 0 never fires
    return;
  }
  const int interval = static_cast<int>(minutes * 60000u);
  if (autosaveTimer_->isActive() && autosaveTimer_->interval() == interval) return;
  autosaveTimer_->start(interval);
}

void DocumentSession::autosave() {
  if (fileName_.isEmpty()) {
    setCurrentFile(AutosaveFile(), format_, isSaved());
    const QString folder = QString::fromStdString(ProgramDir) + QStringLiteral("несохраненые");
    if (!QDir(folder).exists() && !QDir().mkdir(folder)) return;
  }
  const QString target = fileName_;
  if (writeTo(target, Asker::Autosave)) setCurrentFile(target, format_, true);
}

}  // namespace tarvil
