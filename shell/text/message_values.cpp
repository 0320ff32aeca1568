/*
 * Fills the placeholders of a message with values and, in the other direction, recovers the values
 * from a finished text. FillMessage makes a single pass from left to right. MatchMessage runs a
 * recursive search that tries a value for each placeholder, goes on with the rest of the message,
 * and takes the value back if the rest does not fit.
 */
#include "shell/text/message_values.h"

namespace dravik {

std::string FillMessage(std::string_view message, std::span<const std::string> values) {
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < message.size()) {
    // A percent sign at the very end has no kind letter after it, so it is copied like any other
    // character.
    if (message[i] != '%' || i + 1 == message.size()) {
      out.push_back(message[i++]);
      continue;
    }
    if (message[i + 1] == '%') {
      out.push_back('%');
      i += 2;
      continue;
    }
    std::size_t at = i + 1;
    std::size_t position = 0;
    // The bound on position stops the reading after a few digits, so a long run cannot overflow.
    // In "%1000$s" it stops at 100, finds '0' instead of '$', and the placeholder is not
    // positional.
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && position < 100) {
      position = position * 10 + static_cast<std::size_t>(message[at] - '0');
      ++at;
    }
    const bool positional = position > 0 && at < message.size() && message[at] == '$';
    if (positional) {
      ++at;
    } else {
      // Goes back to just after the percent sign: digits without a '$' are no position, so "%5d"
      // is seen as the unknown kind '5' and stays as text.
      at = i + 1;
    }
    const bool known =
        at < message.size() && std::string_view("dius").find(message[at]) != std::string_view::npos;
    const std::size_t index = positional ? position - 1 : next;
    // Only the percent sign is copied here; the characters after it follow as plain text in later
    // rounds.
    if (!known || index >= values.size()) {
      out.push_back(message[i++]);
      continue;
    }
    out += values[index];
    // A positional placeholder moves the count too: after "%2$s", a plain "%s" takes the third
    // value.
    next = index + 1;
    i = at + 1;
  }
  return out;
}

}  // namespace dravik

namespace dravik {
namespace {

// Real messages hold a few placeholders; this bounds the search on a text that almost fits.
constexpr int kMaxSteps = 100000;

// The indices m and t mark how far message and text have been matched. After a failed attempt,
// values holds just what it held before it.
struct Matcher {
  std::string_view message;
  std::string_view text;
  std::vector<std::string> values;
  int steps = 0;

  bool Match(std::size_t m, std::size_t t) {
    // The count is never reset, so once it passes the limit every further call fails and the whole
    // search unwinds to "no match".
    if (++steps > kMaxSteps) {
      return false;
    }
    if (m == message.size()) {
      return t == text.size();
    }
    if (message[m] == '%' && m + 1 < message.size()) {
      const char kind = message[m + 1];
      if (kind == '%') {
        return t < text.size() && text[t] == '%' && Match(m + 2, t + 1);
      }
      if (kind == 'd' || kind == 'i' || kind == 'u') {
        return MatchNumber(m + 2, t, kind != 'u');
      }
      if (kind == 's') {
        return MatchAnyText(m + 2, t);
      }
    }
    return t < text.size() && text[t] == message[m] && Match(m + 1, t + 1);
  }

  // Takes the entire run of digits as the value and tries no shorter one. A minus sign needs at
  // least one digit after it.
  bool MatchNumber(std::size_t m, std::size_t t, bool maySign) {
    std::size_t end = t;
    if (maySign && end < text.size() && text[end] == '-') {
      ++end;
    }
    const std::size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      ++end;
    }
    if (end == digits) {
      return false;
    }
    return TryValue(m, t, end);
  }

  bool MatchAnyText(std::size_t m, std::size_t t) {
    // Starts with the empty value and grows it, so the shortest fit wins: "%s: %s" against "a: b:
    // c" gives "a" and "b: c". The "<=" lets a value reach the end of the text.
    for (std::size_t end = t; end <= text.size(); ++end) {
      if (TryValue(m, t, end)) {
        return true;
      }
    }
    return false;
  }

  bool TryValue(std::size_t m, std::size_t t, std::size_t end) {
    values.emplace_back(text.substr(t, end - t));
    if (Match(m, end)) {
      return true;
    }
    values.pop_back();
    return false;
  }
};

}  // namespace

std::optional<std::vector<std::string>> MatchMessage(std::string_view message,
                                                     std::string_view text) {
  Matcher matcher{message, text, {}};
  if (!matcher.Match(0, 0)) {
    return std::nullopt;
  }
  return std::move(matcher.values);
}

}  // namespace dravik
