// The writer's thread: jobs run off the window's thread one at a time in the
// order given, their outcomes come back on the window's thread in that order,
// wait() delivers at once, and the writer's end still finishes every job.

#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/background_writer.h"

using namespace tarvil;

class BackgroundWriterTest : public QObject {
  Q_OBJECT
 private slots:
  void jobsInOrderOffTheWindowsThreadOutcomesBackOnIt() {
    BackgroundWriter writer;
    const std::thread::id window = std::this_thread::get_id();
    std::vector<int> ran;        // touched by the jobs only
    std::vector<int> delivered;  // touched by the outcomes only
    std::atomic<bool> offThread{true};
    std::atomic<bool> onWindow{true};
    constexpr int kJobs = 50;
    for (int i = 0; i < kJobs; ++i) {
      writer.post([&, i]() -> std::function<void()> {
        if (std::this_thread::get_id() == window) offThread = false;
        ran.push_back(i);
        // Every outcome sees what its job and the jobs before it did.
        const std::size_t seen = ran.size();
        return [&, i, seen] {
          if (std::this_thread::get_id() != window) onWindow = false;
          QCOMPARE(seen, static_cast<std::size_t>(i) + 1);
          delivered.push_back(i);
        };
      });
      QVERIFY(writer.busy());
    }
    QTRY_COMPARE(delivered.size(), static_cast<std::size_t>(kJobs));
    QVERIFY(!writer.busy());
    QVERIFY(offThread);
    QVERIFY(onWindow);
    for (int i = 0; i < kJobs; ++i) {
      QCOMPARE(ran[static_cast<std::size_t>(i)], i);
      QCOMPARE(delivered[static_cast<std::size_t>(i)], i);
    }
  }

  // A job held until the window's thread lets it go: wait() returns only after
  // it, with its outcome delivered, without the event loop.
  void waitReturnsWithTheOutcomeDelivered() {
    BackgroundWriter writer;
    std::mutex mutex;
    std::condition_variable cv;
    bool started = false, go = false;
    int written = 0;  // the job's result, read by its outcome
    bool outcome = false;
    writer.post([&]() -> std::function<void()> {
      std::unique_lock<std::mutex> lock(mutex);
      started = true;
      cv.notify_all();
      cv.wait(lock, [&] { return go; });
      written = 42;
      return [&] { outcome = written == 42; };
    });
    writer.post([]() -> std::function<void()> { return nullptr; });  // no outcome of its own
    {
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait(lock, [&] { return started; });
      go = true;
    }
    cv.notify_all();
    writer.wait();
    QVERIFY(outcome);
    QVERIFY(!writer.busy());
  }

  // Jobs given just before the writer goes are run all the same; their outcomes
  // are dropped, and nothing comes later for a writer that is gone.
  void endFinishesEveryJobAndDropsTheOutcomes() {
    std::atomic<int> ran{0};
    bool delivered = false;
    {
      BackgroundWriter writer;
      for (int i = 0; i < 20; ++i)
        writer.post([&]() -> std::function<void()> {
          ++ran;
          return [&] { delivered = true; };
        });
    }
    QCOMPARE(ran.load(), 20);
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
  }
};

QTEST_GUILESS_MAIN(BackgroundWriterTest)
#include "background_writer_test.moc"
