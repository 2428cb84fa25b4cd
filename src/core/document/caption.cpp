/*
 * Builds the caption from a prefix and the path's last part, or the new-document name for paths
 * under four characters; a trailing asterisk marks unsaved.
 */
#include "document/caption.h"

#include "texts/document.h"

namespace tarvil {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é" (two bytes) counts as
// one.
std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string CaptionFor(const std::string& fileName, bool saved) {
  std::string name = texts::kNewDocumentName;
  // With no '/', rfind gives npos, and npos + 1 wraps to 0, keeping the whole name.
  if (CharacterCount(fileName) >= 4) name = fileName.substr(fileName.rfind('/') + 1);
  return texts::kCaptionPrefix + name + (saved ? "" : "*");
}

}  // namespace tarvil
