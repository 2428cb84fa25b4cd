// Opening a document: encoding and line-end detection, and saving it back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/document_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tarvil::DecodedDocument doc = tarvil::DecodeDocument(bytes);
  std::size_t unmappable = 0;
  const std::string saved = tarvil::EncodeDocument(doc.text, doc.format, &unmappable);
  if (unmappable != 0) std::abort();  // what was read can always be written back
  const tarvil::DecodedDocument again = tarvil::DecodeDocument(saved);
  if (again.text != doc.text) std::abort();
  return 0;
}
