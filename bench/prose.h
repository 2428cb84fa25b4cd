#pragma once
// Russian prose for the benchmarks: the sayings of Debian's fortunes-ru, one
// paragraph each. The first four fifths of the files make documents; the last
// fifth is kept apart as the text typed into them.

#include <QString>
#include <QStringList>
#include <random>

namespace tarvil::bench {

// Paragraphs of the files the documents are made of.
const QStringList& DocumentParagraphs();
// Paragraphs of the held-out files, typed in the latency benchmark.
const QStringList& TypedParagraphs();

// Paragraphs drawn at random, joined by '\n', until the text holds `chars` characters.
QString VariedText(std::size_t chars, std::mt19937& rng);
// One paragraph of `words` words of prose drawn at random.
QString LongParagraph(std::size_t words, std::mt19937& rng);

}  // namespace tarvil::bench
