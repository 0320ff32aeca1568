/*
 * Ties errno codes, reasons and message text together through one table, so that a failure can
 * travel as plain text and be turned back into its reason. Both directions take a mapped code's
 * text from EnglishWords, which is why the match holds.
 */
#include "platform/posix/system_words.h"

#include <locale.h>
#include <string.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace dravik {
namespace {

constexpr std::pair<int, SystemReason> kReasons[] = {
    {ENOSPC, SystemReason::kNoSpace},
    {EDQUOT, SystemReason::kQuotaExceeded},
    {EACCES, SystemReason::kPermissionDenied},
    {EPERM, SystemReason::kNotPermitted},
    {EROFS, SystemReason::kReadOnlyFileSystem},
    {ENOENT, SystemReason::kNotFound},
    {ENOTDIR, SystemReason::kNotAFolder},
    {EISDIR, SystemReason::kIsAFolder},
    {EFBIG, SystemReason::kFileTooLarge},
    {EMFILE, SystemReason::kTooManyOpenFiles},
    {ENFILE, SystemReason::kTooManyOpenFilesInSystem},
    {EIO, SystemReason::kInputOutputError},
    {EBUSY, SystemReason::kBusy},
    {ENAMETOOLONG, SystemReason::kNameTooLong},
    {ELOOP, SystemReason::kTooManyLinks},
    {ENOMEM, SystemReason::kOutOfMemory},
    {EEXIST, SystemReason::kExists},
};

// The C library's words in English, untouched by the locale the program runs in.
std::string EnglishWords(int error) {
  // Made on the first call and kept while the process runs; if that fails, strerror's words stand
  // in.
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return english != nullptr ? ::strerror_l(error, english) : std::strerror(error);
}

}  // namespace

std::optional<SystemReason> ReasonOfErrno(int error) {
  for (const auto& [code, reason] : kReasons) {
    if (code == error) {
      return reason;
    }
  }
  return std::nullopt;
}

std::string SystemWords(int error) {
  return ReasonOfErrno(error) ? EnglishWords(error) : std::strerror(error);
}

std::optional<SystemReason> ReasonOfSystemWords(std::string_view words) {
  for (const auto& [code, reason] : kReasons) {
    // The whole text must match: words with a prefix or brackets around them find no reason.
    if (EnglishWords(code) == words) {
      return reason;
    }
  }
  return std::nullopt;
}

}  // namespace dravik
