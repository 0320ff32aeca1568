#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace dravik {

// The reasons a system gives most often for a file, a folder, the registry or the browser's
// storage that failed the program, in the program's own words: each platform maps its codes
// (an errno, a Windows error, a DOMException's name) to one of these, so that a box in
// another language can say the reason in that language. A code no platform maps keeps the
// system's own words.
enum class SystemReason {
  kNoSpace,
  kQuotaExceeded,
  kPermissionDenied,
  kNotPermitted,
  kReadOnlyFileSystem,
  kNotFound,
  kNotAFolder,
  kIsAFolder,
  kFileTooLarge,
  kTooManyOpenFiles,
  kTooManyOpenFilesInSystem,
  kInputOutputError,
  kBusy,
  kInUse,
  kNameTooLong,
  kTooManyLinks,
  kOutOfMemory,
  kExists,
};

// A reason and its English text, marked for the catalogue. The texts are glibc's, so that on
// Linux the English box reads as the system's own words always did.
struct SystemReasonText {
  SystemReason reason;
  std::string_view english;
};
std::span<const SystemReasonText> SystemReasonTexts();

std::string_view EnglishText(SystemReason reason);

// How a platform recognises its own words for a reason in a text it wrote: the reason whose
// words these are, or none for words of a code it does not map.
using SystemReasonOf = std::function<std::optional<SystemReason>(std::string_view words)>;

// The reason whose English text (above) these words are.
std::optional<SystemReason> ReasonOfEnglishText(std::string_view words);

}  // namespace dravik
