// Reading the recovery copy of an unsaved text: a copy that reads is written
// again and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "document/recovery_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<tarvil::RecoveryCopy> copy = tarvil::ParseRecoveryFile(bytes);
  if (!copy) return 0;
  const std::optional<tarvil::RecoveryCopy> again =
      tarvil::ParseRecoveryFile(tarvil::FormatRecoveryFile(*copy));
  if (!again) std::abort();  // what the program writes it reads back
  if (again->fileName != copy->fileName || again->text != copy->text || again->savedAt != copy->savedAt ||
      !(again->format == copy->format))
    std::abort();
  return 0;
}
