#include "editor/document_session.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>

#include "app/error_report.h"
#include "app/prompter.h"
#include "document/caption.h"
#include "editor/autosaver.h"
#include "editor/background_writer.h"
#include "editor/document_text_area.h"
#include "editor/long_work.h"
#include "editor/recovery_keeper.h"
#include "editor/text_snapshot.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/memory.h"
#include "text/qtext.h"
#include "texts/dictionaries.h"
#include "texts/document.h"
#include "texts/window.h"

namespace tarvil {
namespace {

std::string FsPath(const QString& path) { return DocumentFile::FsPath(path); }

// A text this long leaves megabytes behind when its buffers go.
constexpr qsizetype kLargeText = 1 << 20;

QString MegabytesOf(std::size_t bytes) { return QString::number((bytes + (1u << 20) - 1) >> 20); }

}  // namespace

DocumentSession::DocumentSession(QWidget* window, QPlainTextEdit* textArea, Prompter& prompter,
                                 const ProgramFolder& folder)
    : QObject(window),
      window_(window),
      textArea_(textArea),
      prompter_(prompter),
      writer_(std::make_unique<BackgroundWriter>()) {
  QTextDocument* text = textArea_->document();
  auto loading = [this] { return loading_; };
  recovery_ = std::make_unique<RecoveryKeeper>(text, file_, *writer_, loading, this);
  autosaver_ = std::make_unique<Autosaver>(text, file_, *recovery_, *writer_, loading,
                                           QString::fromStdString(folder.file("несохраненые/")), this);
  connect(recovery_.get(), &RecoveryKeeper::statusNote, this, &DocumentSession::statusNote);
  connect(recovery_.get(), &RecoveryKeeper::failed, this, [this](const QString& why) {
    prompter_.inform(window_, QMessageBox::Warning, UiText(texts::kAttention),
                     UiText(texts::kRecoveryCopyNotWritten) + why);
  });
  connect(autosaver_.get(), &Autosaver::statusNote, this, &DocumentSession::statusNote);
  connect(autosaver_.get(), &Autosaver::aboutToTakeText, this, &DocumentSession::aboutToTakeText);
  connect(autosaver_.get(), &Autosaver::failed, this,
          [this](const Error& error) { ShowError(prompter_, window_, error); });
  connect(autosaver_.get(), &Autosaver::fileCreated, this,
          [this](const QString& file) { setCurrentFile(file, file_.format(), false); });
  connect(autosaver_.get(), &Autosaver::written, this,
          [this](const QString& file, const DocumentFormat& format) { setCurrentFile(file, format, true); });
  connect(text, &QTextDocument::modificationChanged, this, &DocumentSession::onModificationChanged);
  connect(text, &QTextDocument::contentsChanged, this, &DocumentSession::onEdited);
  updateCaption();
}

DocumentSession::~DocumentSession() = default;  // the writer finishes a write in flight

DocumentSession::SaveHold::SaveHold(Autosaver& autosaver) : autosaver_(autosaver) { autosaver_.hold(); }
DocumentSession::SaveHold::~SaveHold() { autosaver_.release(); }

std::unique_ptr<DocumentSession::SaveHold> DocumentSession::prepareSave() {
  emit aboutToTakeText();
  // A text still being taken is taken at once and handed to the writer first.
  autosaver_->finishTaking();
  recovery_->finishTaking();
  writer_->wait();
  return std::make_unique<SaveHold>(*autosaver_);
}

QTimer* DocumentSession::autosaveTimer() const { return autosaver_->timer(); }
QTimer* DocumentSession::recoveryTimer() const { return recovery_->timer(); }
const RecoveryStore& DocumentSession::recoveryStore() const { return recovery_->store(); }

bool DocumentSession::isSaved() const { return !textArea_->document()->isModified(); }

QString DocumentSession::text() const {
  // toPlainText() would turn no-break spaces into spaces; the raw text keeps them.
  QString raw = DocumentText(textArea_->document());
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return raw;
}

void DocumentSession::updateCaption() {
  window_->setWindowTitle(QString::fromStdString(CaptionFor(file_.name().toStdString(), isSaved())));
}

void DocumentSession::onModificationChanged(bool modified) {
  if (loading_) return;  // the state is set once the text is in
  updateCaption();
  savedStateChanged(!modified);
}

void DocumentSession::setCurrentFile(const QString& fileName, const DocumentFormat& format, bool saved) {
  file_.setCurrent(fileName, format);
  {
    // The flag's signal fires only on a change; the caption and the copy may
    // need the new name anyway.
    const QSignalBlocker quiet(textArea_->document());
    textArea_->document()->setModified(!saved);
  }
  updateCaption();
  savedStateChanged(saved);
}

void DocumentSession::savedStateChanged(bool saved) {
  if (saved) {
    recovery_->saved();
    autosaver_->saved();
  } else {
    onEdited();  // the copy must know the new name and format
  }
}

void DocumentSession::onEdited() {
  autosaver_->edited();
  recovery_->edited();
}

bool DocumentSession::startRecovery(const std::string& folder) { return recovery_->start(folder); }

bool DocumentSession::writeRecovery() {
  const auto hold = prepareSave();
  return recovery_->writeNow();
}

void DocumentSession::waitForWrites() {
  const auto hold = prepareSave();  // let go at once: only the writes in flight are waited for
}

void DocumentSession::finishRecovery() {
  recovery_->timer()->stop();
  const auto hold = prepareSave();  // a copy in flight is written before the copy goes
  recovery_->finish();
}

void DocumentSession::switchAutosave(bool on, std::uint32_t minutes) { autosaver_->switchOn(on, minutes); }

void DocumentSession::autosave() { autosaver_->run(); }

QString DocumentSession::AutosaveFolder() const { return autosaver_->Folder(); }

bool DocumentSession::offerRecovery() {
  for (const LeftoverCopy& leftover : recovery_->store().leftovers()) {
    const QString name = leftover.copy.fileName.empty()
                             ? UiText(texts::kNewDocumentWithoutFile)
                             : QStringLiteral("«%1»").arg(QFile::decodeName(leftover.copy.fileName.c_str()));
    const QString when =
        QDateTime::fromSecsSinceEpoch(leftover.copy.savedAt).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const auto answer = prompter_.ask(
        window_, QMessageBox::Question, UiText(texts::kAttention),
        UiText(texts::kRecoverQuestion) +
            UiText(texts::kRecoverDetails).arg(name, when, QFile::decodeName(leftover.path.c_str())),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard,
        {{QMessageBox::Yes, UiText(texts::kRecover)},
         {QMessageBox::No, UiText(texts::kKeepCopy)},
         {QMessageBox::Discard, UiText(texts::kDeleteCopy)}});
    if (answer == QMessageBox::Discard) {
      RecoveryStore::discard(leftover);
      continue;
    }
    if (answer != QMessageBox::Yes) continue;
    if (!replaceText(FromUtf16(leftover.copy.text), UiText(texts::kRecoveringText))) return false;
    setCurrentFile(QFile::decodeName(leftover.copy.fileName.c_str()), leftover.copy.format, false);
    // The old copy goes only once this program's own copy holds the text.
    if (writeRecovery()) RecoveryStore::discard(leftover);
    return true;  // one document at a time: the others wait for the next start
  }
  return false;
}

bool DocumentSession::replaceText(const QString& text, const QString& label) {
  if (text.size() < DocumentTextArea::kLargePaste) {
    textArea_->setPlainText(text);
    return true;
  }
  // A large text goes in slices, the window answering meanwhile. What it does to
  // the document on its way is no edit of the user's: no copy, no autosave.
  const QScopedValueRollback<bool> loading(loading_, true);
  QTextCursor all(textArea_->document());
  all.select(QTextCursor::Document);
  const bool done = InsertInSlices(textArea_, all, text, label);
  if (done) {
    textArea_->document()->clearUndoRedoStacks();  // as setPlainText: the old text is not undone to
    textArea_->moveCursor(QTextCursor::Start);
  } else {
    updateCaption();  // the text as before, and its saved state
  }
  return done;
}

void DocumentSession::markUnsaved() { textArea_->document()->setModified(true); }

void DocumentSession::clear() {
  textArea_->clear();
  setCurrentFile(QString(), file_.newDocumentFormat(), true);
}

void DocumentSession::setNewDocumentFormat(const DocumentFormat& format) {
  file_.setNewDocumentFormat(format);
}

bool DocumentSession::open(const QString& path) {
  QString text;
  DocumentFormat format;
  bool exact = true;
  // Taken before reading: a change made while the file is read counts as a change.
  const FileStamp stamp = StampOf(FsPath(path));
  std::optional<Error> failure;
  auto readAndDecode = [&] {
    try {
      const std::string bytes = ReadFile(FsPath(path), kMaxDocumentBytes);
      text.resize(static_cast<qsizetype>(bytes.size()));
      AdviseLargeBuffer(text.data(), bytes.size() * sizeof(QChar));
      text.truncate(static_cast<qsizetype>(
          DecodeDocumentInto(bytes, reinterpret_cast<char16_t*>(text.data()), &format, &exact)));
    } catch (const Error& e) {
      failure = e;
    }
  };
  if (stamp.size >= static_cast<unsigned long long>(kLargeText)) {
    LongWork work(window_, UiText(texts::kOpeningFile).arg(QFileInfo(path).fileName()), false);
    work.runAside(readAndDecode);
  } else {
    readAndDecode();
  }
  if (failure) {
    ShowError(prompter_, window_, *failure);
    return false;
  }
  const bool large = text.size() >= kLargeText;
  // The same text again (the file reopened) keeps the undo history; a length
  // that differs says so without copying the document's text.
  if (text.size() != textArea_->document()->characterCount() - 1 || text != this->text()) {
    if (!replaceText(text, UiText(texts::kOpeningFile).arg(QFileInfo(path).fileName())))
      return false;  // cancelled: the text as it was
  }
  text = QString();
  setCurrentFile(path, format, true);
  file_.opened(stamp, exact);
  // The file's bytes and the decoded copy are gone: give their pages back.
  if (large) ReturnFreedMemory();
  if (!exact) WarnSaveChangesMore(path, format);
  return true;
}

void DocumentSession::WarnSaveChangesMore(const QString& path, const DocumentFormat& format) {
  const QString lineEnd = format.lineEnd == LineEnd::CrLf ? QStringLiteral("CR LF")
                          : format.lineEnd == LineEnd::Lf ? QStringLiteral("LF")
                                                          : QStringLiteral("CR");
  prompter_.inform(window_, QMessageBox::Warning, UiText(texts::kAttention),
                   UiText(texts::kFileInOtherFormat).arg(QFileInfo(path).fileName(), lineEnd));
}

bool DocumentSession::write(const QString& path) {
  // An autosave in flight goes first: one writer of a file at a time. No autosave
  // starts while a question of this save is open.
  const auto hold = prepareSave();
  // A large text is taken in slices and encoded and written on a thread of its
  // own, the window answering meanwhile.
  std::optional<LongWork> work;
  if (textArea_->document()->characterCount() > kLargeText)
    work.emplace(window_, UiText(texts::kSavingDocument), false);
  auto aside = [&](const std::function<void()>& job) {
    if (work)
      work->runAside(job);
    else
      job();
  };
  // The encoder takes the paragraph separators as line ends: no extra pass over a large text.
  QString text;
  if (work) {
    bool taken = false;
    QEventLoop loop;
    TextSnapshot::take(textArea_->document(), this, [&](QString all) {
      text = std::move(all);
      taken = true;
      loop.quit();
    });
    while (!taken) loop.exec();
  } else {
    text = DocumentText(textArea_->document());
  }
  DocumentFormat format = file_.format();
  std::size_t unmappable = 0;
  std::string bytes;
  aside([&] { bytes = EncodeDocument(AsUtf16(text), format, &unmappable); });
  if (unmappable > 0) {
    const auto answer =
        prompter_.ask(window_, QMessageBox::Warning, UiText(texts::kAttention),
                      UiText(texts::kTextUnmappable).arg(unmappable), QMessageBox::Yes | QMessageBox::Cancel,
                      {{QMessageBox::Yes, UiText(texts::kSaveInUtf8)}});
    if (answer != QMessageBox::Yes) return false;
    format.encoding = TextEncoding::Utf8;
    aside([&] { bytes = EncodeDocument(AsUtf16(text), format); });
  }
  text = QString();
  if (bytes.size() > kMaxDocumentBytes) {
    // Whatever is written must open again.
    const QString size = MegabytesOf(bytes.size());
    const auto answer =
        prompter_.ask(window_, QMessageBox::Warning, UiText(texts::kAttention),
                      UiText(texts::kDocumentTooLargeToOpen).arg(size).arg(kMaxDocumentBytes >> 20),
                      QMessageBox::Yes | QMessageBox::Cancel, {{QMessageBox::Yes, UiText(texts::kSave)}});
    if (answer != QMessageBox::Yes) return false;
  }
  if (file_.changedElsewhere(path)) {
    const auto answer =
        prompter_.ask(window_, QMessageBox::Warning, UiText(texts::kAttention),
                      UiText(texts::kFileChangedOnDisk).arg(QFileInfo(path).fileName()),
                      QMessageBox::Yes | QMessageBox::Cancel, {{QMessageBox::Yes, UiText(texts::kReplace)}});
    if (answer != QMessageBox::Yes) return false;
  }
  std::optional<Error> failure;
  aside([&] {
    try {
      WriteFileSafely(FsPath(path), bytes);
    } catch (const Error& e) {
      failure = e;
    }
  });
  work.reset();
  if (failure) {
    ShowError(prompter_, window_, *failure);
    return false;
  }
  file_.written(path, format);
  return true;
}

}  // namespace tarvil
