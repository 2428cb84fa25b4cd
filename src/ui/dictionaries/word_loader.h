#pragma once
// Loading a word file off the window's thread: the one way dictionary mode and
// the dictionary editor get a list, so that neither freezes the window.

#include <QObject>
#include <functional>
#include <string>

#include "dictionaries/word_files.h"

namespace tarvil {

class DictionarySession;

// Reads and sorts `fileName` (of the program folder `folder`) off the window's thread and hands the result to
// `done` on the thread of `context`. When the session holds the file already,
// nothing is read: `done` gets an empty result without error, and adopting it
// keeps the list in memory with its unwritten words. `done` must adopt the result
// at once: the session is asked again just before it runs.
// `forTyping`: the list comes with its search index built (the dictionary editor
// only shows the words; a search builds the index when it is first needed).
void LoadWordsOffThread(QObject* context, const DictionarySession& session, const ProgramFolder& folder,
                        const std::string& fileName, std::function<void(LoadedWords&&)> done,
                        bool forTyping = true);

}  // namespace tarvil
