#include "shell/text/system_reasons.h"

#include <array>

#include "ports/marked_text.h"

namespace dravik {
namespace {

constexpr std::array kTexts{
    // TRANSLATORS: the system's reasons why a file, a folder or the storage failed the game,
    // at the end of a box such as "... settings.ini: cannot write the new file: No space left
    // on device". Say them as the system of a computer in your language would.
    SystemReasonText{SystemReason::kNoSpace, SHOWN_TEXT("No space left on device")},
    SystemReasonText{SystemReason::kQuotaExceeded, SHOWN_TEXT("Disk quota exceeded")},
    // TRANSLATORS: the player may not read or write the file, or the folder it is in.
    SystemReasonText{SystemReason::kPermissionDenied, SHOWN_TEXT("Permission denied")},
    SystemReasonText{SystemReason::kNotPermitted, SHOWN_TEXT("Operation not permitted")},
    SystemReasonText{SystemReason::kReadOnlyFileSystem, SHOWN_TEXT("Read-only file system")},
    SystemReasonText{SystemReason::kNotFound, SHOWN_TEXT("No such file or directory")},
    SystemReasonText{SystemReason::kNotAFolder, SHOWN_TEXT("Not a directory")},
    SystemReasonText{SystemReason::kIsAFolder, SHOWN_TEXT("Is a directory")},
    SystemReasonText{SystemReason::kFileTooLarge, SHOWN_TEXT("File too large")},
    SystemReasonText{SystemReason::kTooManyOpenFiles, SHOWN_TEXT("Too many open files")},
    SystemReasonText{SystemReason::kTooManyOpenFilesInSystem,
                     SHOWN_TEXT("Too many open files in system")},
    // TRANSLATORS: the disk, or another device under the file, failed to read or write it.
    SystemReasonText{SystemReason::kInputOutputError, SHOWN_TEXT("Input/output error")},
    SystemReasonText{SystemReason::kBusy, SHOWN_TEXT("Device or resource busy")},
    // TRANSLATORS: Windows' reason for a file that another program holds open or locked.
    SystemReasonText{SystemReason::kInUse, SHOWN_TEXT("File in use by another program")},
    SystemReasonText{SystemReason::kNameTooLong, SHOWN_TEXT("File name too long")},
    SystemReasonText{SystemReason::kTooManyLinks,
                     SHOWN_TEXT("Too many levels of symbolic links")},
    SystemReasonText{SystemReason::kOutOfMemory, SHOWN_TEXT("Cannot allocate memory")},
    // TRANSLATORS: a file of that name is there already.
    SystemReasonText{SystemReason::kExists, SHOWN_TEXT("File exists")},
};

}  // namespace

std::span<const SystemReasonText> SystemReasonTexts() {
  return kTexts;
}

std::string_view EnglishText(SystemReason reason) {
  for (const SystemReasonText& text : kTexts) {
    if (text.reason == reason) {
      return text.english;
    }
  }
  return {};
}

std::optional<SystemReason> ReasonOfEnglishText(std::string_view words) {
  for (const SystemReasonText& text : kTexts) {
    if (text.english == words) {
      return text.reason;
    }
  }
  return std::nullopt;
}

}  // namespace dravik
