#pragma once
// Writes files one after another on a thread of its own, so that encoding and
// writing a large document never holds up the window. Jobs run in the order they
// were given, one at a time: two jobs never write the same file at once. What a
// job found out comes back on the window's thread, also in order.

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tarvil {

class BackgroundWriter : public QObject {
  Q_OBJECT
 public:
  // Runs on the writer's thread; returns what runs afterwards on the window's thread.
  using Job = std::function<std::function<void()>()>;

  explicit BackgroundWriter(QObject* parent = nullptr);
  // Finishes the jobs already given; their outcomes are dropped.
  ~BackgroundWriter() override;

  void post(Job job);
  // True from post() until the job's outcome has been delivered.
  bool busy() const;
  // Waits for every job given so far and delivers their outcomes now.
  void wait();

 private:
  void run();
  void deliver();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::deque<std::function<void()>> outcomes_;
  int undelivered_ = 0;  // given and not yet delivered; touched on the window's thread only
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tarvil
