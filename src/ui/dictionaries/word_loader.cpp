#include "dictionaries/word_loader.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrent>
#include <memory>

#include "dictionaries/dictionary_session.h"
#include "system/memory.h"

namespace tarvil {

void LoadWordsOffThread(QObject* context, const DictionarySession& session, const ProgramFolder& folder,
                        const std::string& fileName, std::function<void(LoadedWords&&)> done,
                        bool forTyping) {
  if (session.isLoaded(fileName)) {
    // Whoever held the list may have let it go before this runs: then an empty
    // result would be taken for the file's words. Ask again, and load when so.
    QTimer::singleShot(0, context,
                       [context, &session, folder, fileName, done = std::move(done), forTyping]() mutable {
                         if (session.isLoaded(fileName))
                           done(LoadedWords{});
                         else
                           LoadWordsOffThread(context, session, folder, fileName, std::move(done), forTyping);
                       });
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
                     // Loading and sorting leave freed scratch memory with the allocator, in the
                     // loading thread's arena too.
                     ReturnFreedMemory();
                   });
  watcher->setFuture(QtConcurrent::run(
      [folder, fileName, forTyping] { return LoadSortedWordFile(folder, fileName, forTyping); }));
}

}  // namespace tarvil
