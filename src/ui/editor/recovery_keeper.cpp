#include "editor/recovery_keeper.h"

#include <QDateTime>
#include <QTextDocument>
#include <QTimer>

#include "app/wait_times.h"
#include "editor/background_writer.h"
#include "editor/document_file.h"
#include "editor/text_snapshot.h"
#include "system/error.h"
#include "text/qtext.h"
#include "texts/document.h"

namespace tarvil {

// The copy follows the typing: written once the typing has paused
// RecoveryPauseMs() (a second), and never later than twice that after the first
// edit it does not hold.

RecoveryKeeper::RecoveryKeeper(QTextDocument* text, const DocumentFile& file, BackgroundWriter& writer,
                               std::function<bool()> loading, QObject* parent)
    : QObject(parent),
      text_(text),
      file_(file),
      writer_(writer),
      loading_(std::move(loading)),
      timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &RecoveryKeeper::queue);
}

bool RecoveryKeeper::start(const std::string& folder) { return store_.start(folder); }

bool RecoveryKeeper::unsaved() const { return text_->isModified(); }

void RecoveryKeeper::edited() {
  if (loading_() || !store_.active() || !unsaved()) return;
  if (!timer_->isActive()) {
    pendingSince_.start();
  } else if (pendingSince_.elapsed() >= RecoveryPauseMs()) {
    return;  // typing without a pause: the copy is written when the timer runs out
  }
  timer_->start(RecoveryPauseMs());
}

void RecoveryKeeper::saved() {
  timer_->stop();
  if (writer_.busy()) {
    // After the copy still being written, which would otherwise come back.
    writer_.post([this]() -> std::function<void()> {
      store_.remove();
      return nullptr;
    });
  } else {
    store_.remove();
  }
}

RecoveryCopy RecoveryKeeper::header() const {
  RecoveryCopy copy;
  copy.fileName = DocumentFile::FsPath(file_.name());
  copy.format = file_.format();
  copy.savedAt = QDateTime::currentSecsSinceEpoch();
  return copy;
}

std::u16string RecoveryKeeper::CopyText(QString raw) {
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return std::u16string(AsUtf16(raw));
}

void RecoveryKeeper::writeOnWriterThread(const RecoveryCopy& copy) { store_.write(copy); }

void RecoveryKeeper::queue() {
  timer_->stop();
  if (loading_() || !store_.active() || !unsaved()) return;
  if (inFlight_) {
    timer_->start(RecoveryPauseMs());  // the copy being written is already behind
    return;
  }
  inFlight_ = true;
  // The text is taken between the window's events; turning it into the copy's
  // form and writing it happen on the writer's thread.
  snapshot_ = TextSnapshot::take(text_, this, [this](QString text) {
    if (!store_.active() || !unsaved()) {
      inFlight_ = false;  // saved meanwhile: no copy needed
      return;
    }
    writer_.post([this, copy = header(), text = std::move(text)]() mutable -> std::function<void()> {
      copy.text = CopyText(std::move(text));
      try {
        store_.write(copy);
      } catch (const Error& e) {
        return [this, note = QString::fromStdString(e.fullText())] { written(false, note); };
      }
      return [this] { written(true, QString()); };
    });
  });
}

void RecoveryKeeper::written(bool ok, const QString& why) {
  inFlight_ = false;
  lastWritten_ = ok;
  if (ok) {
    errorShown_ = false;
  } else if (!errorShown_) {
    errorShown_ = true;  // once: the typing goes on, and so would the messages
    emit statusNote(UiText(texts::kRecoveryCopyNotWrittenBecause) + why);
    emit failed(why);
  }
}

bool RecoveryKeeper::writeNow() {
  if (!store_.active() || !unsaved()) return false;
  lastWritten_ = false;
  queue();
  // A long text is taken in slices: take the rest now, so that the copy is written before the wait ends.
  finishTaking();
  writer_.wait();
  return lastWritten_;
}

void RecoveryKeeper::finish() {
  timer_->stop();
  store_.finish();
}

void RecoveryKeeper::finishTaking() {
  if (snapshot_) snapshot_->finishNow();
}

}  // namespace tarvil
