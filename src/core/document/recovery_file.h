#pragma once
// The recovery copy of an unsaved document: the text with the document's file
// name, format and the time it was taken, in one file of the folder несохраненые.
// It lets a text typed before a crash be offered again at the next start.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document_format.h"

namespace tarvil {

struct RecoveryCopy {
  std::string fileName;  // UTF-8 path of the document's file; empty for a new document
  DocumentFormat format;
  std::int64_t savedAt = 0;  // seconds since 1970 (UTC)
  std::u16string text;       // lines joined by '\n'
};

// The file's bytes: a short header in ASCII and UTF-8, then the text in UTF-8.
std::string FormatRecoveryFile(const RecoveryCopy& copy);
// Nothing when the bytes are not a recovery file of this program.
std::optional<RecoveryCopy> ParseRecoveryFile(std::string_view bytes);

// Recovery files are "восстановление-<id>.txt", their locks "восстановление-<id>.lock".
inline constexpr std::string_view kRecoveryPrefix = "восстановление-";
std::string RecoveryFileName(std::string_view id);
std::string RecoveryLockName(std::string_view id);
// The id of a recovery file's name; empty when the name is not one.
std::string RecoveryIdOf(std::string_view fileName);

}  // namespace tarvil
