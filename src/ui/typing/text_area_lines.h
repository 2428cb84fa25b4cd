#pragma once
// The text area's text as the typing engine reads it: one code-page-1251 byte per
// UTF-16 unit of a line, so that positions in the line and in its bytes agree.
// The line read last is kept and patched by every change of the document, so
// a key stroke converts the characters it changed, not its whole line.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <string>

#include "typing/typing_engine.h"

class QPlainTextEdit;
class QTextBlock;

namespace tarvil {

class TextAreaLines : public QObject, public TypingText {
 public:
  explicit TextAreaLines(QPlainTextEdit* textArea);

  std::string line(int number) const override;
  int lineCount() const override;
  // The bytes of `block` as line() gives them; valid until the next change.
  const std::string& bytesOf(const QTextBlock& block) const;

 private:
  void watch() const;
  void changed(int from, int removed, int added) const;
  void forget() const { blockPosition_ = -1; }

  QPlainTextEdit* textArea_;
  mutable QPointer<QTextDocument> document_;
  mutable QMetaObject::Connection connection_;
  mutable int blockPosition_ = -1;  // where the kept line's block starts; -1: none kept
  mutable int blockCount_ = 0;
  mutable std::string bytes_;
};

}  // namespace tarvil
