// A compiled catalogue as damaged as anything might leave it: reading it never fails badly
// (no read past its end, no endless parse of its plural rule), and what it reads answers
// every lookup with well-formed UTF-8, whatever number a plural is asked for.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "shell/text/catalogue.h"
#include "shell/text/plural_rule.h"
#include "shell/text/utf8.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravik;
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto catalogue = Catalogue::Read(bytes)) {
    for (const char* english : {"Stopped", "OK", "%d rock"}) {
      if (const std::string* found = catalogue->Find("", english)) {
        Check(IsValidUtf8(*found));
      }
      for (const std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 22ull, 101ull, ~0ull}) {
        if (const std::string* found = catalogue->FindPlural("", english, n)) {
          Check(IsValidUtf8(*found));
        }
      }
    }
  }
  // The same bytes as a Plural-Forms header.
  const std::string_view header(reinterpret_cast<const char*>(data), size);
  if (const auto forms = ParsePluralForms(header)) {
    Check(forms->count >= 1 && forms->count <= 16);
    forms->rule.Evaluate(7);
  }
  return 0;
}
