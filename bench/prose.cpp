/*
 * Reads the Russian sayings of fortunes-ru into one-line paragraphs, splits them by file into a
 * document set and a held-out typing set, and builds random texts from the document set.
 * ReadParagraphs does the reading; DocumentParagraphs and TypedParagraphs each keep one call's
 * result in a function-local static, so each set is read at most once. VariedText and
 * LongParagraph draw whole paragraphs with the caller's generator, so one seed gives one text.
 */
#include "prose.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace tarvil::bench {
namespace {

const char kFortunes[] = "/usr/share/games/fortunes/ru";

QStringList ReadParagraphs(bool heldOut) {
  QDir dir(QString::fromLatin1(kFortunes));
  const QStringList files = dir.entryList({QStringLiteral("*.u8")}, QDir::Files, QDir::Name);
  // Exits rather than returning an empty list, since the draws below take a remainder by the list
  // size.
  if (files.isEmpty()) {
    std::fprintf(stderr, "no Russian prose in %s: install the Debian package fortunes-ru\n", kFortunes);
    std::exit(1);
  }
  // The first 80 % of the name-sorted files, truncated (7 files give 5), make documents; the rest
  // are held out.
  const qsizetype split = files.size() * 8 / 10;
  const QRegularExpression spaces(QStringLiteral("\\s+"));
  QStringList out;
  for (qsizetype i = heldOut ? split : 0; i < (heldOut ? files.size() : split); ++i) {
    QFile file(dir.filePath(files[i]));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& saying : text.split(QStringLiteral("\n%\n"))) {
      QStringList kept;
      for (const QString& line : saying.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QStringLiteral("--")) && !line.trimmed().isEmpty())
          kept << line.trimmed();
      const QString paragraph = kept.join(QLatin1Char(' ')).replace(spaces, QStringLiteral(" "));
      if (paragraph.size() > 1) out << paragraph;
    }
  }
  return out;
}

}  // namespace

const QStringList& DocumentParagraphs() {
  static const QStringList paragraphs = ReadParagraphs(false);
  return paragraphs;
}

const QStringList& TypedParagraphs() {
  static const QStringList paragraphs = ReadParagraphs(true);
  return paragraphs;
}

QString VariedText(std::size_t chars, std::mt19937& rng) {
  const QStringList& from = DocumentParagraphs();
  QString text;
  text.reserve(static_cast<qsizetype>(chars + 4096));
  // Stops once a paragraph reaches `chars`, so the text may overshoot by up to one paragraph,
  // which the extra 4096 reserved covers.
  while (static_cast<std::size_t>(text.size()) < chars) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += from[static_cast<qsizetype>(rng() % static_cast<std::size_t>(from.size()))];
  }
  return text;
}

QString LongParagraph(std::size_t words, std::mt19937& rng) {
  const QStringList& from = DocumentParagraphs();
  QString text;
  std::size_t count = 0;
  while (count < words) {
    const QString& p = from[static_cast<qsizetype>(rng() % static_cast<std::size_t>(from.size()))];
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += p;
    // Spaces plus one counts the words exactly, since lines are trimmed and whitespace runs
    // collapse to one space.
    count += static_cast<std::size_t>(p.count(QLatin1Char(' '))) + 1;
  }
  return text;
}

}  // namespace tarvil::bench
