#include "editor/autosaver.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTimer>
#include <cerrno>
#include <string>

#include <sys/stat.h>

#include "app/wait_times.h"
#include "editor/background_writer.h"
#include "editor/document_file.h"
#include "editor/recovery_keeper.h"
#include "editor/text_snapshot.h"
#include "system/file_io.h"
#include "text/qtext.h"
#include "texts/document.h"

namespace tarvil {
namespace {

QString MegabytesOf(std::size_t bytes) { return QString::number((bytes + (1u << 20) - 1) >> 20); }

}  // namespace

Autosaver::Autosaver(QTextDocument* text, DocumentFile& file, RecoveryKeeper& recovery,
                     BackgroundWriter& writer, std::function<bool()> loading, const QString& folder,
                     QObject* parent)
    : QObject(parent),
      text_(text),
      file_(file),
      recovery_(recovery),
      writer_(writer),
      loading_(std::move(loading)),
      timer_(new QTimer(this)),
      folder_(folder) {
  timer_->setObjectName(QStringLiteral("TimerSave"));
  connect(timer_, &QTimer::timeout, this, &Autosaver::run);
}

void Autosaver::switchOn(bool on, std::uint32_t minutes) {
  if (!on || minutes == 0) {
    timer_->stop();  // a period of 0 never fires
    return;
  }
  const int interval = AutosavePeriodMs(minutes);
  if (timer_->isActive() && timer_->interval() == interval) return;
  timer_->start(interval);
}

void Autosaver::finishTaking() {
  if (snapshot_) snapshot_->finishNow();
}

void Autosaver::fail(const Error& error) {
  errorShown_ = true;  // a failing autosave does not pile up messages
  emit failed(Error(std::string(texts::kAutosaveFailed) + error.what(), error.path(), error.osError()));
  errorShown_ = false;
}

void Autosaver::run() {
  // One at a time, none during the user's own save, none while a failure is
  // being told, and only for a text with unsaved edits.
  if (inFlight_ || holds_ > 0 || loading_() || errorShown_ || !text_->isModified()) return;
  if (file_.name().isEmpty()) {
    // A file of its own, never one that is there already: a document autosaved
    // earlier or by another running program keeps its text.
    const std::string folder = DocumentFile::FsPath(Folder());
    std::string file;
    try {
      if (!IsDirectory(folder) && ::mkdir(folder.c_str(), 0755) != 0 && !IsDirectory(folder))
        throw Error(texts::kCannotCreateFolder, folder, errno);
      file = CreateFreshFile(folder, "Новый", ".txt");
    } catch (const Error& e) {
      // Told as a failed write is: the document stays without a file, and the
      // next period tries again.
      fail(e);
      return;
    }
    emit fileCreated(QFile::decodeName(file.c_str()));
  }
  emit aboutToTakeText();
  inFlight_ = true;
  // The text is taken between the window's events, then encoded and written on
  // the writer's thread; the document counts as saved only if nothing changed
  // after the text was taken.
  snapshot_ = TextSnapshot::take(text_, this, [this, generation = file_.generation()](QString text) {
    if (generation != file_.generation()) {
      inFlight_ = false;  // another file or document meanwhile
      return;
    }
    post(std::move(text));
  });
}

void Autosaver::noteOnce(const QString& text) {
  if (noteShown_) return;
  noteShown_ = true;
  emit statusNote(text);
}

void Autosaver::post(QString taken) {
  const QString target = file_.name();
  const QString shown = QFileInfo(target).fileName();
  writer_.post([this, target, shown, path = DocumentFile::FsPath(target), format = file_.format(),
                text = std::move(taken), copy = recovery_.header(),
                keepCopy = recovery_.active() && text_->isModified(), inexact = file_.inexact(),
                expected = file_.stamp(), edits = edits_,
                generation = file_.generation()]() mutable -> std::function<void()> {
    // The text goes to the recovery copy instead of the file, and the user is told why.
    auto keepInCopy = [&](const QString& keptNote, const QString& skippedNote) -> std::function<void()> {
      bool kept = false;
      if (keepCopy) {
        copy.text = RecoveryKeeper::CopyText(std::move(text));
        try {
          recovery_.writeOnWriterThread(copy);
          kept = true;
        } catch (const Error&) {
        }
      }
      return [this, note = kept ? keptNote : skippedNote, kept] {
        inFlight_ = false;
        if (kept) recovery_.keptElsewhere();
        noteOnce(note);
      };
    };
    auto skipped = [&](const QString& why) {
      const QString note = UiText(texts::kAutosaveSkippedBecause) + why;
      return keepInCopy(note + UiText(texts::kTextKeptInRecoveryCopy),
                        note + UiText(texts::kSaveDocumentYourself));
    };
    if (inexact) {
      // Opening promised that the file stays as it is unless the user saves it.
      return skipped(UiText(texts::kAutosaveFileInOtherFormat).arg(shown));
    }
    const FileStamp onDisk = StampOf(path);
    if (onDisk.exists && onDisk != expected) {
      return skipped(UiText(texts::kAutosaveFileChangedOnDisk).arg(shown));
    }
    std::size_t unmappable = 0;
    std::string bytes = EncodeDocument(AsUtf16(text), format, &unmappable);
    if (unmappable > 0) {
      // Nobody is asked during an autosave, and the file's encoding is the user's
      // choice: the text goes to the recovery copy, and the user's next save asks.
      bytes = std::string();
      return keepInCopy(UiText(texts::kAutosaveToRecovery), UiText(texts::kAutosaveSkipped));
    }
    text = QString();
    if (bytes.size() > kMaxDocumentBytes) {
      return [this, size = MegabytesOf(bytes.size())] {
        inFlight_ = false;
        emit statusNote(UiText(texts::kAutosaveDocumentTooLarge).arg(size).arg(kMaxDocumentBytes >> 20));
      };
    }
    try {
      WriteFileSafely(path, bytes);
    } catch (const Error& e) {
      return [this, e] {
        inFlight_ = false;
        fail(e);
      };
    }
    return [this, target, format, edits, generation, written = StampOf(path)] {
      inFlight_ = false;
      file_.autosaved(target, written);
      if (edits == edits_ && generation == file_.generation()) emit this->written(target, format);
    };
  });
}

}  // namespace tarvil
