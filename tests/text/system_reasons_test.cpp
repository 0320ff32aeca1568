#include "shell/text/system_reasons.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "shell/composed_texts.h"
#include "shell/text/texts.h"

namespace dravik {
namespace {

std::string AsItStands(std::string_view part) {
  return std::string(part);
}

// A platform whose words for a full disk are its own, and that maps no other code.
std::optional<SystemReason> FullDiskOnly(std::string_view words) {
  return words == "There is not enough space on the disk"
             ? std::optional<SystemReason>(SystemReason::kNoSpace)
             : std::nullopt;
}

TEST(SystemReasons, EachReasonHasOneEnglishTextOfItsOwn) {
  std::set<SystemReason> reasons;
  std::set<std::string_view> texts;
  for (const SystemReasonText& text : SystemReasonTexts()) {
    EXPECT_TRUE(reasons.insert(text.reason).second) << text.english;
    EXPECT_TRUE(texts.insert(text.english).second) << text.english;
    EXPECT_EQ(EnglishText(text.reason), text.english);
    EXPECT_EQ(ReasonOfEnglishText(text.english), text.reason);
  }
  EXPECT_EQ(ReasonOfEnglishText("Bad address"), std::nullopt);
}

// The system's words in a box: translated where the platform recognises them, as they stand
// where it does not, and in English exactly as written.
TEST(SystemReasons, ABoxSaysARecognisedReasonInTheLanguageAndAnyOtherAsTheSystemSaidIt) {
  struct Case {
    const char* language;
    std::string english;
    SystemReasonOf reasonOf;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {"de", "/s/registry.reg: cannot write the new file: No space left on device",
       ReasonOfEnglishText,
       "/s/registry.reg: die neue Datei kann nicht geschrieben werden: Kein Speicherplatz mehr "
       "auf dem Gerät"},
      {"de", "/s/registry.reg cannot be opened (Permission denied)", ReasonOfEnglishText,
       "/s/registry.reg kann nicht geöffnet werden (Keine Berechtigung)"},
      // Another platform's words for the same reason, recognised by that platform.
      {"de", "HKEY_CURRENT_USER\\Software: There is not enough space on the disk", FullDiskOnly,
       "HKEY_CURRENT_USER\\Software: Kein Speicherplatz mehr auf dem Gerät"},
      {"ja", "game.dvr: Is a directory", ReasonOfEnglishText, "game.dvr: ディレクトリです"},
      // Words no platform maps stay the system's, inside the translated sentence.
      {"de", "/s/registry.reg cannot be opened (Bad address)", ReasonOfEnglishText,
       "/s/registry.reg kann nicht geöffnet werden (Bad address)"},
      {"de", "/s/registry.reg: cannot write the new file: No space left on device", {},
       "/s/registry.reg: die neue Datei kann nicht geschrieben werden: No space left on device"},
      // A file and words that are no reason are no message of the program.
      {"de", "game.dvr: Bad address", ReasonOfEnglishText, std::nullopt},
      {"en", "game.dvr: Is a directory", ReasonOfEnglishText, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateComposed(Texts(c.language), c.english, AsItStands, c.reasonOf), c.shown)
        << c.language << ": " << c.english;
  }
  // A reason inside a reason inside the box's sentence.
  EXPECT_EQ(TranslateComposed(Texts("ja"),
                              "The scores and settings of this run could not be saved: /s/r.reg: "
                              "cannot write the new file: Disk quota exceeded.",
                              AsItStands, ReasonOfEnglishText),
            "今回のスコアと設定を保存できませんでした：/s/r.reg: "
            "新しいファイルを書き込めません: ディスククォータを超えました。");
}

}  // namespace
}  // namespace dravik
