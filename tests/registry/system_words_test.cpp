#include "platform/posix/system_words.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace dravik {
namespace {

// The codes a player meets when a save or a read fails, and the reasons they stand for.
TEST(SystemWords, EachErrnoAPlayerMeetsStandsForItsReasonAndAnyOtherForNone) {
  struct Case {
    int error;
    std::optional<SystemReason> reason;
  };
  const Case cases[] = {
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
      {EFAULT, std::nullopt},
      {EXDEV, std::nullopt},
      {0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    EXPECT_EQ(ReasonOfErrno(c.error), c.reason);
    // What a save's message carries is recognised as the same reason again.
    EXPECT_EQ(ReasonOfSystemWords(SystemWords(c.error)), c.reason);
    if (!c.reason) {
      EXPECT_EQ(SystemWords(c.error), std::strerror(c.error)) << "the system's own words";
    }
  }
  EXPECT_EQ(ReasonOfSystemWords("Permission denied, said otherwise"), std::nullopt);
}

#ifdef __GLIBC__
// In English a box reads as glibc's own words always did.
TEST(SystemWords, TheProgramsEnglishTextsAreGlibcsWords) {
  for (const SystemReasonText& text : SystemReasonTexts()) {
    for (int error = 1; error < 140; ++error) {
      if (ReasonOfErrno(error) == text.reason) {
        EXPECT_EQ(SystemWords(error), text.english);
        EXPECT_EQ(SystemWords(error), std::strerror(error));  // the tests run in the C locale
      }
    }
  }
}
#endif

// A program whose locale speaks another language than the player chose still writes the
// words it recognises.
TEST(SystemWords, TheWordsOfAMappedCodeAreTheSameInAnyLocale) {
  const std::string english = SystemWords(ENOSPC);
  const char* before = ::setlocale(LC_ALL, nullptr);
  const std::string kept = before != nullptr ? before : "C";
  bool changed = false;
  for (const char* other : {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8"}) {
    if (::setlocale(LC_ALL, other) != nullptr) {
      changed = true;
      EXPECT_EQ(SystemWords(ENOSPC), english) << other;
      EXPECT_EQ(ReasonOfSystemWords(english), SystemReason::kNoSpace) << other;
    }
  }
  ::setlocale(LC_ALL, kept.c_str());
  if (!changed) {
    GTEST_SKIP() << "no other locale here";
  }
}

}  // namespace
}  // namespace dravik
