#include "shell/composed_texts.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

#include "ports/marked_text.h"
#include "shell/text/message_values.h"

namespace dravik {
namespace {

// The most particular first: a text is read by the first message that fits it.
constexpr std::array kMessages{
    // TRANSLATORS: the score pane, as the game goes on.
    ComposedText{SHOWN_TEXT("Score: %d")},
    // TRANSLATORS: in About; %s is the program's version, such as 1.0.0.
    ComposedText{SHOWN_TEXT("Version %s")},
    // TRANSLATORS: a row of the high-score table in Watch a Game: its place, the name, the
    // score and the speed (Slow, Medium or Fast). The blanks set the parts apart.
    ComposedText{SHOWN_TEXT("%d.  %s   %d   %s"), {}, 1u << 3},
    // TRANSLATORS: a row of the table whose game was not recorded: its place and the name.
    ComposedText{SHOWN_TEXT("%d.  %s  (no recording)")},
    // TRANSLATORS: a row whose recording, played again, does not end with its score.
    ComposedText{SHOWN_TEXT("%d.  %s  (recording does not match)")},
    // TRANSLATORS: the last game played, in Watch a Game: its score and its speed.
    ComposedText{SHOWN_TEXT("Last game   %d   %s"), {}, 1u << 1},
    // TRANSLATORS: in Watch a Game: the last game played, whose recording, played again, does not
    // end with its score.
    ComposedText{SHOWN_TEXT("Last game  (recording does not match)")},

    // What keeps a recording from being watched, in a box. %s before the colon is the
    // recording's file (or "the link"); the words after it say what is wrong.
    // TRANSLATORS: a recording that cannot be watched: its file, its size in bytes and the
    // largest size a recording has.
    ComposedText{SHOWN_PLURAL("%s: too large: %d byte, at most %d",
                              "%s: too large: %d bytes, at most %d"),
                 0, 1},
    // TRANSLATORS: a recording's file larger than the game reads: its file and that size.
    ComposedText{SHOWN_PLURAL("%s: too large: more than %d byte",
                              "%s: too large: more than %d bytes"),
                 0, 1},
    // TRANSLATORS: %s is the file the player chose to watch.
    ComposedText{SHOWN_TEXT("%s: not a DRAVIK recording")},
    // TRANSLATORS: a recording cut short: its file, its size in bytes and the smallest size a
    // recording has.
    ComposedText{SHOWN_PLURAL("%s: truncated: %d byte, a recording has at least %d",
                              "%s: truncated: %d bytes, a recording has at least %d"),
                 0, 1},
    // TRANSLATORS: a recording cut short before the player's name it holds: its file and size.
    ComposedText{SHOWN_PLURAL("%s: truncated: %d byte, without its name",
                              "%s: truncated: %d bytes, without its name"),
                 0, 1},
    // TRANSLATORS: a recording cut short: its file, its size in bytes and the size it says.
    ComposedText{SHOWN_PLURAL("%s: truncated: %d byte of %d", "%s: truncated: %d bytes of %d"),
                 0, 1},
    // TRANSLATORS: a recording with more bytes than it says: its file and how many more.
    ComposedText{SHOWN_PLURAL("%s: %d byte after the end", "%s: %d bytes after the end"), 0, 1},
    // TRANSLATORS: a recording made by a newer program: its file, its format's version and the
    // two versions this program reads.
    ComposedText{SHOWN_TEXT("%s: format version %d, this program reads version %d or %d")},
    // TRANSLATORS: the fields of a damaged recording: how the game ended, the speed, the
    // direction the ship faced, and the number of steps the game lasted.
    ComposedText{SHOWN_TEXT("%s: unknown game end %d")},
    // TRANSLATORS: a damaged recording: %s is its file; a byte of the file kept for later use
    // should be 0.
    ComposedText{SHOWN_TEXT("%s: reserved byte is not zero")},
    // TRANSLATORS: a damaged recording: its file, and the speed it holds, which is none of the
    // three.
    ComposedText{SHOWN_TEXT("%s: unknown speed %d")},
    // TRANSLATORS: a damaged recording: its file, and the direction the ship faced at the start,
    // which is none of the four.
    ComposedText{SHOWN_TEXT("%s: unknown facing %d")},
    // TRANSLATORS: a damaged recording: its file; the version of the program that made it is not a
    // text filled up with zero bytes (NUL).
    ComposedText{SHOWN_TEXT("%s: program version is not a NUL-padded text")},
    // TRANSLATORS: a damaged recording: its file, and the number of steps (ticks, the game's time
    // steps) it says the game lasted, more than a game can last.
    ComposedText{SHOWN_TEXT("%s: too many ticks: %d")},
    // TRANSLATORS: a damaged recording: its file; it keeps the player's exact name (as typed, in
    // any script, beside the shortened one) but that name is empty.
    ComposedText{SHOWN_TEXT("%s: empty exact name")},
    // TRANSLATORS: a damaged recording: its file; its checksum does not fit its bytes.
    ComposedText{SHOWN_TEXT("%s: checksum mismatch: the file was changed or damaged")},
    // TRANSLATORS: a damaged recording: its file; it holds arrow-key presses after the game's last
    // step (tick).
    ComposedText{SHOWN_TEXT("%s: stray arrows after the last tick")},
    // TRANSLATORS: the player's name a recording holds is not good UTF-8.
    ComposedText{SHOWN_TEXT("%s: exact name is not well-formed UTF-8")},
    // TRANSLATORS: a recording kept by the game that cannot be read: its file.
    ComposedText{SHOWN_TEXT("%s: cannot be read")},
    // TRANSLATORS: a recording the player chose: its file, which is a folder, a device or the like.
    ComposedText{SHOWN_TEXT("%s: not a regular file")},

    // Why the scores and settings of a run could not be saved, in a box as the game ends; the
    // reason (%s) is one of the texts below, and %s in those is the settings file or folder.
    // TRANSLATORS: %s is the reason, such as "/home/ada/.local/share/dravik/settings.ini
    // cannot be opened (Permission denied)".
    ComposedText{SHOWN_TEXT("The scores and settings of this run could not be saved: %s."), {},
                 1u << 0},
    // TRANSLATORS: a reason the settings file is not used (it may fill the %s of "The scores and
    // settings of this run could not be saved: %s."): the settings file's name, which is a
    // symbolic link; the file the link leads to; and what is wrong with that file, which your
    // language shows as a whole clause with that file's name, such as "/home/ada/real.ini
    // belongs to another user" (the English reads "..., which belongs to another user").
    ComposedText{SHOWN_TEXT("%s is a link to %s, which %s"), {}, 0, 0, 0, false, 1u << 2},
    // TRANSLATORS: a reason the scores and settings could not be saved (it fills the %s of "The
    // scores and settings of this run could not be saved: %s."): keep XDG_DATA_HOME and HOME as
    // they are (names of the system's settings); "them" are the scores and settings.
    ComposedText{SHOWN_TEXT("neither XDG_DATA_HOME nor HOME names a folder to keep them in")},
    // TRANSLATORS: reasons the scores and settings could not be saved, each filling the %s of "The
    // scores and settings of this run could not be saved: %s.", so each starts in lower case where
    // your language allows: here %s is the settings file.
    ComposedText{SHOWN_TEXT("%s would be larger than the game can read again")},
    // TRANSLATORS: %s is the settings file.
    ComposedText{SHOWN_TEXT("%s: not enough memory to write it")},
    // TRANSLATORS: %s is the settings file, which cannot be copied aside (as a backup) before it is
    // written again.
    ComposedText{SHOWN_TEXT("%s cannot be kept under another name before a save")},
    // TRANSLATORS: the settings file, the folder, and the system's words for what went wrong.
    ComposedText{SHOWN_TEXT("%s: cannot make the folder %s: %s"), {}, 0, 0, 1u << 2},
    // TRANSLATORS: the settings file, the folder it is in, and the system's words for what went
    // wrong.
    ComposedText{SHOWN_TEXT("%s: cannot make a new file in %s: %s"), {}, 0, 0, 1u << 2},
    // TRANSLATORS: the settings file, and the system's words for what went wrong.
    ComposedText{SHOWN_TEXT("%s: cannot write the new file: %s"), {}, 0, 0, 1u << 1},
    // TRANSLATORS: the settings file, and the system's words for what went wrong: the file newly
    // written could not replace the old one.
    ComposedText{SHOWN_TEXT("%s: cannot put the new file in place: %s"), {}, 0, 0, 1u << 1},
    // TRANSLATORS: the settings file, and in parentheses the system's words for what went wrong (as
    // "Permission denied").
    ComposedText{SHOWN_TEXT("%s cannot be opened (%s)"), {}, 0, 0, 1u << 1},
    // TRANSLATORS: the settings file, and in parentheses the system's words for why its kind and
    // size cannot be looked up.
    ComposedText{SHOWN_TEXT("%s cannot be examined (%s)"), {}, 0, 0, 1u << 1},
    // TRANSLATORS: the settings file, and in parentheses the system's words for what went wrong.
    ComposedText{SHOWN_TEXT("%s cannot be read (%s)"), {}, 0, 0, 1u << 1},
    // TRANSLATORS: %s is the settings file's name, which names a folder; the next three name other
    // things that are not a plain file.
    ComposedText{SHOWN_TEXT("%s is a folder, not a file")},
    // TRANSLATORS: %s is the settings file's name, which names something other than a plain file.
    ComposedText{SHOWN_TEXT("%s is not a regular file")},
    // TRANSLATORS: %s is the settings file's name, which names a named pipe (a FIFO).
    ComposedText{SHOWN_TEXT("%s is a named pipe, not a file")},
    // TRANSLATORS: %s is the settings file's name, which names a device.
    ComposedText{SHOWN_TEXT("%s is a device, not a file")},
    // TRANSLATORS: the settings file is a link to a file of another user.
    ComposedText{SHOWN_TEXT("%s belongs to another user")},
    // TRANSLATORS: the settings file is a symbolic link to nothing: its name, and in parentheses
    // the system's words.
    ComposedText{SHOWN_TEXT("%s is a link that leads to no file (%s)"), {}, 0, 0, 1u << 1},
    // TRANSLATORS: the settings file, and the most the game reads of it, in mebibytes.
    ComposedText{SHOWN_PLURAL("%s is larger than %d MiB, far too large for settings",
                              "%s is larger than %d MiB, far too large for settings"),
                 0, 1},

    // TRANSLATORS: a box when another copy of the game running at the same time has held the lock
    // on the settings for longer than a save takes: how many seconds this copy waited, and the
    // lock file's name (such as C:\Users\ada\AppData\Local\dravik\replays.lock).
    ComposedText{SHOWN_PLURAL("Another copy of the game has been saving for more than %d second "
                              "(it holds %s; it may be stopped); this copy goes on without "
                              "waiting for it.",
                              "Another copy of the game has been saving for more than %d seconds "
                              "(it holds %s; it may be stopped); this copy goes on without "
                              "waiting for it."),
                 0, 0},

    // TRANSLATORS: a file and the system's reason it cannot be read or written, such as
    // "game.dvr: Permission denied" (the reason is one of the system's reasons, translated).
    ComposedText{SHOWN_TEXT("%s: %s"), {}, 0, 0, 1u << 1, true},
};

std::uint64_t CountOf(std::string_view part) {
  std::uint64_t n = 0;
  std::from_chars(part.data(), part.data() + part.size(), n);
  return n;
}

bool EveryReasonKnown(const ComposedText& composed, const std::vector<std::string>& parts,
                      const std::function<std::optional<std::string>(std::string_view)>& said) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if ((composed.reasonParts >> i & 1u) != 0 && !said(parts[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const ComposedText> ComposedTextMessages() {
  return kMessages;
}

std::optional<std::string> TranslateComposed(
    const Texts& texts, std::string_view english,
    const std::function<std::string(std::string_view)>& asUtf8,
    const SystemReasonOf& reasonOf) {
  const auto reasonIn = [&](std::string_view words) -> std::optional<std::string> {
    const std::optional<SystemReason> reason = reasonOf ? reasonOf(words) : std::nullopt;
    return reason ? texts.Translate(EnglishText(*reason)) : std::nullopt;
  };
  for (const ComposedText& composed : ComposedTextMessages()) {
    auto parts = MatchMessage(composed.message, english);
    if (!parts && !composed.plural.empty()) {
      parts = MatchMessage(composed.plural, english);
    }
    if (!parts) {
      continue;
    }
    if (composed.onlyWithAKnownReason && !EveryReasonKnown(composed, *parts, reasonIn)) {
      continue;
    }
    if (!texts.Translate(composed.message)) {
      return std::nullopt;
    }
    const std::string translated =
        composed.plural.empty()
            ? *texts.Translate(composed.message)
            : texts.TranslatePlural({}, composed.message, composed.plural,
                                    CountOf((*parts)[composed.countPart]));
    const std::vector<std::string> given = *parts;
    for (std::size_t i = 0; i < parts->size(); ++i) {
      std::string& part = (*parts)[i];
      // A part that is a text of the program may itself be put together from parts.
      const bool text = (composed.textParts >> i & 1u) != 0;
      const bool reason = (composed.reasonParts >> i & 1u) != 0;
      auto partTranslated = text ? texts.Translate(part) : std::nullopt;
      if (text && !partTranslated) {
        partTranslated = TranslateComposed(texts, part, asUtf8, reasonOf);
      }
      if (reason) {
        partTranslated = reasonIn(part);
      }
      if ((composed.clauseParts >> i & 1u) != 0 && i > 0) {
        const std::string clause = given[i - 1] + " " + part;
        partTranslated = TranslateComposed(texts, clause, asUtf8, reasonOf).value_or(asUtf8(clause));
      }
      part = partTranslated ? *partTranslated : asUtf8(part);
    }
    return FillMessage(translated, *parts);
  }
  return std::nullopt;
}

std::string ShowComposedUtf8(const Texts& texts, std::string_view utf8,
                             const SystemReasonOf& reasonOf) {
  if (texts.IsEnglish()) {
    return std::string(utf8);
  }
  return TranslateComposed(
             texts, utf8, [](std::string_view part) { return std::string(part); }, reasonOf)
      .value_or(std::string(utf8));
}

std::string ShowReportUtf8(const Texts& texts, std::string_view utf8,
                           const SystemReasonOf& reasonOf) {
  if (!texts.IsEnglish()) {
    if (const auto translated = texts.Translate(utf8)) {
      return *translated;
    }
  }
  return ShowComposedUtf8(texts, utf8, reasonOf);
}

std::string SentenceOf(std::string_view message) {
  std::string sentence = std::string(message) + ".";
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  return sentence;
}

}  // namespace dravik
