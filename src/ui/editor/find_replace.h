#pragma once
// Find and replace in the main window's text area: the commands «Найти и
// заменить…» (Ctrl+H), «Найти далее» (F3) and «Найти ранее» (Shift+F3), the
// panel below the text, and the highlighting of every match in sight while the
// panel is open. F3 and Shift+F3 work from the text with the panel hidden too,
// with the last phrase.
//
// A large document is searched on a snapshot of its text taken between the
// window's events; «Заменить всё» edits it in slices under a progress dialog,
// as one undo step that also gives the caret back.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "text/find_text.h"

class QAction;
class QDockWidget;
class QMainWindow;
class QPlainTextEdit;
class QTimer;

namespace tarvil {

class FindPanel;
class TextSnapshot;

class FindReplace : public QObject {
  Q_OBJECT
 public:
  FindReplace(QMainWindow* window, QPlainTextEdit* textArea, QAction* openAction);

  FindPanel* panel() const { return panel_; }
  QAction* nextAction() const { return next_; }
  QAction* previousAction() const { return previous_; }
  bool panelShown() const;

  void open();
  void close();
  void findNext() { find(true); }
  void findPrevious() { find(false); }
  void replaceOne();
  void replaceAll();
  // A hot key of dictionary mode set to F3 keeps F3 (and Shift+F3): find next
  // and previous then have no key of their own.
  void yieldKeysTo(const QList<int>& hotKeys);
  // What the last command said.
  QString note() const { return note_; }

 signals:
  // A command has finished (a search in a large text waits for its snapshot).
  void done();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs `then` with the document's text as it is now, at once or once taken.
  void withText(std::function<void(const QString&)> then);
  void find(bool forward);
  bool needleMissing();
  void tell(const QString& text, bool failure);
  void highlightSoon();
  void highlight();
  // What «Заменить всё» does: the matches, left to right, and the stretches of
  // the text that take new text, each holding one match or several close together.
  struct Piece {
    std::size_t start = 0, end = 0;
    QString text;
  };
  struct ReplacePlan {
    std::vector<TextMatch> matches;
    std::vector<Piece> pieces;
  };
  static ReplacePlan PlanReplacement(const QString& text, const TextFinder& finder,
                                     const QString& replacement);
  // Carries `plan` out as one edit block; false when the user cancelled (the
  // text is then as before).
  bool carryOut(const ReplacePlan& plan, const QString& replacement);

  QMainWindow* window_;
  QPlainTextEdit* textArea_;
  QDockWidget* dock_;
  FindPanel* panel_;
  QAction* next_;
  QAction* previous_;
  QTimer* highlightTimer_;
  QString text_;
  bool textCurrent_ = false;
  QPointer<TextSnapshot> snapshot_;
  std::function<void(const QString&)> pending_;
  QString note_;
};

}  // namespace tarvil
