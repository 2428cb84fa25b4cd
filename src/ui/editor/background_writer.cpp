#include "editor/background_writer.h"

#include <QMetaObject>

namespace tarvil {

BackgroundWriter::BackgroundWriter(QObject* parent) : QObject(parent), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::post(Job job) {
  ++undelivered_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

bool BackgroundWriter::busy() const { return undelivered_ > 0; }

void BackgroundWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Stopping still finishes what was given: a write in flight is never cut off.
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    lock.unlock();
    std::function<void()> outcome = job();
    lock.lock();
    running_ = false;
    outcomes_.push_back(outcome ? std::move(outcome) : std::function<void()>([] {}));
    idle_.notify_all();
    QMetaObject::invokeMethod(this, &BackgroundWriter::deliver, Qt::QueuedConnection);
  }
}

void BackgroundWriter::deliver() {
  // One at a time: an outcome may show a message, whose event loop delivers the next.
  for (;;) {
    std::function<void()> outcome;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (outcomes_.empty()) return;
      outcome = std::move(outcomes_.front());
      outcomes_.pop_front();
    }
    --undelivered_;
    outcome();
  }
}

void BackgroundWriter::wait() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
  }
  deliver();
}

}  // namespace tarvil
