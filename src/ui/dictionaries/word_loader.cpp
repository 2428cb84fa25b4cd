#include "dictionaries/word_loader.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrent>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "dictionaries/dictionary_session.h"

namespace tarvil {
namespace {

// Loading and sorting leave freed scratch memory with the allocator (in the
// loading thread's arena too); hand it back to the system.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void LoadWordsOffThread(QObject* context, const DictionarySession& session,
                        const std::string& fileName, std::function<void(LoadedWords&&)> done,
                        bool forTyping) {
  if (session.isLoaded(fileName)) {
    QTimer::singleShot(0, context, [done = std::move(done)] { done(LoadedWords{}); });
    return;
  }
  auto* watcher = new QFutureWatcher<LoadedWords>(context);
  QObject::connect(watcher, &QFutureWatcher<LoadedWords>::finished, context,
                   [watcher, done = std::move(done)] {
                     {
                       LoadedWords result = watcher->future().takeResult();
                       watcher->deleteLater();
                       done(std::move(result));
                     }
                     ReturnFreedMemory();
                   });
  watcher->setFuture(QtConcurrent::run([fileName, forTyping] { return LoadSortedWordFile(fileName, forTyping); }));
}

}  // namespace tarvil
