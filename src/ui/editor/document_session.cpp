#include "editor/document_session.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextCursor>
#include <QTimer>
#include <QEventLoop>
#include <QWidget>
#include <cerrno>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "document/recovery_file.h"
#include "editor/background_writer.h"
#include "editor/document_memo.h"
#include "editor/long_work.h"
#include "editor/text_snapshot.h"

#include "app/error_report.h"
#include "app/messages.h"
#include "app/prompter.h"
#include "document/caption.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/memory.h"
#include "system/program_dir.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

std::string FsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A text this long leaves megabytes behind when its buffers go.
constexpr qsizetype kLargeText = 1 << 20;

QString MegabytesOf(std::size_t bytes) { return QString::number((bytes + (1u << 20) - 1) >> 20); }

// The document's raw text with its paragraph separators as '\n'.
QString WithLineFeeds(QString raw) {
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return raw;
}

// The same in the core's form.
std::u16string LinesOf(QString raw) { return std::u16string(AsUtf16(WithLineFeeds(std::move(raw)))); }

}  // namespace

// The copy follows the typing: written once the typing has paused this long, and
// never later than twice this after the first edit it does not hold.
constexpr int kRecoveryPauseMs = 1000;

DocumentSession::DocumentSession(QWidget* window, QPlainTextEdit* memo)
    : QObject(window),
      window_(window),
      memo_(memo),
      autosaveTimer_(new QTimer(this)),
      recoveryTimer_(new QTimer(this)),
      writer_(std::make_unique<BackgroundWriter>()) {
  autosaveTimer_->setObjectName(QStringLiteral("TimerSave"));
  connect(autosaveTimer_, &QTimer::timeout, this, &DocumentSession::autosave);
  recoveryTimer_->setSingleShot(true);
  connect(recoveryTimer_, &QTimer::timeout, this, &DocumentSession::queueRecovery);
  connect(memo_->document(), &QTextDocument::modificationChanged, this,
          &DocumentSession::onModificationChanged);
  connect(memo_->document(), &QTextDocument::contentsChanged, this, &DocumentSession::onEdited);
  updateCaption();
}

DocumentSession::~DocumentSession() = default;  // the writer finishes a write in flight

bool DocumentSession::isSaved() const { return !memo_->document()->isModified(); }

QString DocumentSession::text() const {
  // toPlainText() would turn no-break spaces into spaces; the raw text keeps them.
  return WithLineFeeds(DocumentText(memo_->document()));
}

void DocumentSession::updateCaption() {
  window_->setWindowTitle(QString::fromStdString(CaptionFor(fileName_.toStdString(), isSaved())));
}

void DocumentSession::onModificationChanged(bool modified) {
  if (loading_) return;  // the state is set once the text is in
  updateCaption();
  savedStateChanged(!modified);
}

void DocumentSession::setCurrentFile(const QString& fileName, const DocumentFormat& format,
                                     bool saved) {
  if (fileName != fileName_) {
    // A file just written by write() keeps the stamp of that write.
    stamp_ = fileName.isEmpty()         ? FileStamp()
             : fileName == writtenFile_ ? writtenStamp_
                                        : StampOf(FsPath(fileName));
    inexact_ = false;
  }
  writtenFile_.clear();
  fileName_ = fileName;
  format_ = format;
  ++generation_;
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
    if (writer_->busy()) {
      // After the copy still being written, which would otherwise come back.
      writer_->post([this]() -> std::function<void()> {
        recovery_.remove();
        return nullptr;
      });
    } else {
      recovery_.remove();
    }
    autosaveNoteShown_ = false;
  } else {
    onEdited();  // the copy must know the new name and format
  }
}

void DocumentSession::onEdited() {
  ++edits_;
  if (loading_ || !recovery_.active() || isSaved()) return;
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

RecoveryCopy DocumentSession::recoveryHeader() const {
  RecoveryCopy copy;
  copy.fileName = FsPath(fileName_);
  copy.format = format_;
  copy.savedAt = QDateTime::currentSecsSinceEpoch();
  return copy;
}

void DocumentSession::queueRecovery() {
  recoveryTimer_->stop();
  if (loading_ || !recovery_.active() || isSaved()) return;
  if (recoveryInFlight_) {
    recoveryTimer_->start(kRecoveryPauseMs);  // the copy being written is already behind
    return;
  }
  recoveryInFlight_ = true;
  // The text is taken between the window's events; turning it into the copy's
  // form and writing it happen on the writer's thread.
  recoverySnapshot_ = TextSnapshot::take(memo_->document(), this, [this](QString text) {
    if (!recovery_.active() || isSaved()) {
      recoveryInFlight_ = false;  // saved meanwhile: no copy needed
      return;
    }
    writer_->post([this, copy = recoveryHeader(),
                   text = std::move(text)]() mutable -> std::function<void()> {
      copy.text = LinesOf(std::move(text));
      try {
        recovery_.write(copy);
      } catch (const Error& e) {
        return [this, note = QString::fromStdString(e.fullText())] { recoveryWritten(false, note); };
      }
      return [this] { recoveryWritten(true, QString()); };
    });
  });
}

void DocumentSession::recoveryWritten(bool ok, const QString& why) {
  recoveryInFlight_ = false;
  lastRecoveryWritten_ = ok;
  if (ok) {
    recoveryErrorShown_ = false;
  } else if (!recoveryErrorShown_) {
    recoveryErrorShown_ = true;  // once: the typing goes on, and so would the messages
    emit statusNote(QStringLiteral("Копию несохранённого текста записать не удалось: ") + why);
    Prompter::instance().inform(
        window_, QMessageBox::Warning, texts::kAttention,
        QStringLiteral("Копию несохранённого текста записать не удалось, и при сбое программы "
                       "или отключении питания этот текст пропадёт. Сохраните документ командой "
                       "«Сохранить».\n\n") +
            why);
  }
}

bool DocumentSession::writeRecovery() {
  waitForWrites();
  if (!recovery_.active() || isSaved()) return false;
  lastRecoveryWritten_ = false;
  queueRecovery();
  // A long text is taken in slices: take the rest now, so that the copy is written before the wait ends.
  if (recoverySnapshot_) recoverySnapshot_->finishNow();
  writer_->wait();
  return lastRecoveryWritten_;
}

void DocumentSession::waitForWrites() {
  // A text still being taken is taken at once and handed to the writer first.
  if (autosaveSnapshot_) autosaveSnapshot_->finishNow();
  if (recoverySnapshot_) recoverySnapshot_->finishNow();
  writer_->wait();
}

void DocumentSession::finishRecovery() {
  recoveryTimer_->stop();
  waitForWrites();  // a copy in flight is written before the copy goes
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
    if (!replaceText(FromUtf16(leftover.copy.text), QStringLiteral("Восстановление текста…")))
      return false;
    setCurrentFile(QFile::decodeName(leftover.copy.fileName.c_str()), leftover.copy.format, false);
    // The old copy goes only once this program's own copy holds the text.
    if (writeRecovery()) RecoveryStore::discard(leftover);
    return true;  // one document at a time: the others wait for the next start
  }
  return false;
}

bool DocumentSession::replaceText(const QString& text, const QString& label) {
  if (text.size() < DocumentMemo::kLargePaste) {
    memo_->setPlainText(text);
    return true;
  }
  // A large text goes in slices, the window answering meanwhile. What it does to
  // the document on its way is no edit of the user's: no copy, no autosave.
  const QScopedValueRollback<bool> loading(loading_, true);
  QTextCursor all(memo_->document());
  all.select(QTextCursor::Document);
  const bool done = InsertInSlices(memo_, all, text, label);
  if (done) {
    memo_->document()->clearUndoRedoStacks();  // as setPlainText: the old text is not undone to
    memo_->moveCursor(QTextCursor::Start);
  } else {
    updateCaption();  // the text as before, and its saved state
  }
  return done;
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
  bool exact = true;
  // Taken before reading: a change made while the file is read counts as a change.
  const FileStamp stamp = StampOf(FsPath(path));
  std::optional<Error> failure;
  auto readAndDecode = [&] {
    try {
      const std::string bytes = ReadFile(FsPath(path), kMaxDocumentBytes);
      text.resize(static_cast<qsizetype>(bytes.size()));
      AdviseLargeBuffer(text.data(), bytes.size() * sizeof(QChar));
      text.truncate(static_cast<qsizetype>(DecodeDocumentInto(
          bytes, reinterpret_cast<char16_t*>(text.data()), &format, &exact)));
    } catch (const Error& e) {
      failure = e;
    }
  };
  if (stamp.size >= static_cast<unsigned long long>(kLargeText)) {
    LongWork work(window_, QStringLiteral("Открытие файла «%1»…").arg(QFileInfo(path).fileName()),
                  false);
    work.runAside(readAndDecode);
  } else {
    readAndDecode();
  }
  if (failure) {
    ShowError(window_, *failure);
    return false;
  }
  const bool large = text.size() >= kLargeText;
  // The same text again (the file reopened) keeps the undo history; a length
  // that differs says so without copying the document's text.
  if (text.size() != memo_->document()->characterCount() - 1 || text != this->text()) {
    if (!replaceText(text, QStringLiteral("Открытие файла «%1»…").arg(QFileInfo(path).fileName())))
      return false;  // cancelled: the text as it was
  }
  text = QString();
  setCurrentFile(path, format, true);
  stamp_ = stamp;
  inexact_ = !exact;
  // The file's bytes and the decoded copy are gone: give their pages back.
  if (large) ReturnFreedMemory();
  if (!exact) WarnSaveChangesMore(path, format);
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

bool DocumentSession::write(const QString& path) {
  waitForWrites();  // an autosave in flight goes first: one writer of a file at a time
  // No autosave starts while a question of this save is open.
  const QScopedValueRollback<bool> writing(userWriting_, true);
  // A large text is taken in slices and encoded and written on a thread of its
  // own, the window answering meanwhile.
  std::optional<LongWork> work;
  if (memo_->document()->characterCount() > kLargeText)
    work.emplace(window_, QStringLiteral("Сохранение документа…"), false);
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
    TextSnapshot::take(memo_->document(), this, [&](QString all) {
      text = std::move(all);
      taken = true;
      loop.quit();
    });
    while (!taken) loop.exec();
  } else {
    text = DocumentText(memo_->document());
  }
  DocumentFormat format = format_;
  std::size_t unmappable = 0;
  std::string bytes;
  aside([&] { bytes = EncodeDocument(AsUtf16(text), format, &unmappable); });
  if (unmappable > 0) {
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
    aside([&] { bytes = EncodeDocument(AsUtf16(text), format); });
  }
  text = QString();
  if (bytes.size() > kMaxDocumentBytes) {
    // Whatever is written must open again.
    const QString size = MegabytesOf(bytes.size());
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
  const FileStamp onDisk = StampOf(FsPath(path));
  if (path == fileName_ && onDisk.exists && onDisk != stamp_) {
    const auto answer = Prompter::instance().ask(
        window_, QMessageBox::Warning, texts::kAttention,
        QStringLiteral("Файл «%1» изменён на диске другой программой после того, как он был "
                       "открыт или сохранён здесь. Заменить его текстом из окна?\n"
                       "Чтобы сохранить оба варианта, нажмите «Отмена» и сохраните текст под "
                       "другим именем командой «Сохранить как...».")
            .arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::Cancel, {{QMessageBox::Yes, QStringLiteral("Заменить")}});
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
    ShowError(window_, *failure);
    return false;
  }
  format_ = format;
  if (path == fileName_) {
    stamp_ = StampOf(FsPath(path));
    inexact_ = false;  // the file now holds exactly what saving writes
  } else {
    writtenFile_ = path;
    writtenStamp_ = StampOf(FsPath(path));
  }
  return true;
}

QString DocumentSession::AutosaveFolder() {
  return QString::fromStdString(ProgramDir) + QStringLiteral("несохраненые/");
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
  // One at a time, none during the user's own save, none while a failure is
  // being told, and only for a text with unsaved edits.
  if (autosaveInFlight_ || userWriting_ || loading_ || autosaveErrorShown_ || isSaved()) return;
  if (fileName_.isEmpty()) {
    // A file of its own, never one that is there already: a document autosaved
    // earlier or by another running program keeps its text.
    const std::string folder = FsPath(AutosaveFolder());
    std::string file;
    try {
      if (!IsDirectory(folder) && ::mkdir(folder.c_str(), 0755) != 0 && !IsDirectory(folder))
        throw Error("Не удалось создать папку.", folder, errno);
      file = CreateFreshFile(folder, "Новый", ".txt");
    } catch (const Error& e) {
      // Told as a failed write is: the document stays without a file, and the
      // next period tries again.
      autosaveErrorShown_ = true;
      ShowError(window_, Error(std::string("Автосохранение не удалось. ") + e.what(), e.path(),
                               e.osError()));
      autosaveErrorShown_ = false;
      return;
    }
    setCurrentFile(QFile::decodeName(file.c_str()), format_, false);
  }
  autosaveInFlight_ = true;
  // The text is taken between the window's events, then encoded and written on
  // the writer's thread; the document counts as saved only if nothing changed
  // after the text was taken.
  autosaveSnapshot_ = TextSnapshot::take(
      memo_->document(), this, [this, generation = generation_](QString text) {
        if (generation != generation_) {
          autosaveInFlight_ = false;  // another file or document meanwhile
          return;
        }
        postAutosave(std::move(text));
      });
}

void DocumentSession::noteOnce(const QString& text) {
  if (autosaveNoteShown_) return;
  autosaveNoteShown_ = true;
  emit statusNote(text);
}

void DocumentSession::postAutosave(QString taken) {
  const QString target = fileName_;
  const QString shown = QFileInfo(target).fileName();
  writer_->post([this, target, shown, path = FsPath(target), format = format_,
                 text = std::move(taken), copy = recoveryHeader(),
                 keepCopy = recovery_.active() && !isSaved(), inexact = inexact_,
                 expected = stamp_, edits = edits_,
                 generation = generation_]() mutable -> std::function<void()> {
    // The text goes to the recovery copy instead of the file, and the user is told why.
    auto keepInCopy = [&](const QString& keptNote,
                          const QString& skippedNote) -> std::function<void()> {
      bool kept = false;
      if (keepCopy) {
        copy.text = LinesOf(std::move(text));
        try {
          recovery_.write(copy);
          kept = true;
        } catch (const Error&) {
        }
      }
      return [this, note = kept ? keptNote : skippedNote, kept] {
        autosaveInFlight_ = false;
        if (kept) recoveryErrorShown_ = false;
        noteOnce(note);
      };
    };
    auto skipped = [&](const QString& why) {
      const QString note = QStringLiteral("Автосохранение пропущено: ") + why;
      return keepInCopy(note + QStringLiteral(" Текст сохранён в файл восстановления; сохраните "
                                              "документ сами."),
                        note + QStringLiteral(" Сохраните документ сами."));
    };
    if (inexact) {
      // Opening promised that the file stays as it is unless the user saves it.
      return skipped(QStringLiteral("файл «%1» записан не так, как программа сохраняет "
                                       "документы, и автосохранение его не переписывает.")
                            .arg(shown));
    }
    const FileStamp onDisk = StampOf(path);
    if (onDisk.exists && onDisk != expected) {
      return skipped(QStringLiteral("файл «%1» изменён на диске другой программой.").arg(shown));
    }
    std::size_t unmappable = 0;
    std::string bytes = EncodeDocument(AsUtf16(text), format, &unmappable);
    if (unmappable > 0) {
      // Nobody is asked during an autosave, and the file's encoding is the user's
      // choice: the text goes to the recovery copy, and the user's next save asks.
      bytes = std::string();
      return keepInCopy(texts::kAutosaveToRecovery, texts::kAutosaveSkipped);
    }
    text = QString();
    if (bytes.size() > kMaxDocumentBytes) {
      return [this, size = MegabytesOf(bytes.size())] {
        autosaveInFlight_ = false;
        emit statusNote(QStringLiteral("Автосохранение пропущено: документ занимает %1 МБ, а "
                                       "открываются документы до %2 МБ. Разделите текст на части.")
                            .arg(size)
                            .arg(kMaxDocumentBytes >> 20));
      };
    }
    try {
      WriteFileSafely(path, bytes);
    } catch (const Error& e) {
      return [this, e] {
        autosaveInFlight_ = false;
        autosaveErrorShown_ = true;  // a failing autosave does not pile up messages
        ShowError(window_, Error(std::string("Автосохранение не удалось. ") + e.what(), e.path(),
                                 e.osError()));
        autosaveErrorShown_ = false;
      };
    }
    return [this, target, format, edits, generation, written = StampOf(path)] {
      autosaveInFlight_ = false;
      if (target == fileName_) stamp_ = written;  // our own write is no change by another
      if (edits == edits_ && generation == generation_) setCurrentFile(target, format, true);
    };
  });
}

}  // namespace tarvil
