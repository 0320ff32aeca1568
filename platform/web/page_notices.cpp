/*
 * Shows each distinct notice once and remembers it untranslated, so that SayAgain can translate
 * and fill it anew under the same key.
 */
#include "platform/web/page_notices.h"

#include <algorithm>

#include "platform/web/page.h"
#include "shell/text/message_values.h"

namespace dravik {

void PageNotices::Say(std::string_view message, std::vector<std::string> values) {
  Keep(Notice{std::string(message), std::move(values)});
}

void PageNotices::SayAsItIs(std::string_view text) {
  Keep(Notice{std::string(text), {}, false});
}

// Notices are equal when message, values and marking all match; a repeat is dropped without
// reaching the page.
void PageNotices::Keep(Notice notice) {
  if (std::find(said_.begin(), said_.end(), notice) != said_.end()) {
    return;
  }
  Show(notice);
  said_.push_back(std::move(notice));
}

void PageNotices::SayAgain() const {
  for (const Notice& notice : said_) {
    Show(notice);
  }
}

// Keyed by its English message and values, which the page keeps the line under.
void PageNotices::Show(const Notice& notice) const {
  std::string key = notice.message;
  for (const std::string& value : notice.values) {
    // The separator keeps values apart: "1", "23" and "12", "3" give different keys.
    key += '\x1f' + value;
  }
  if (!notice.marked) {
    page::Say(key, notice.message);
    return;
  }
  const std::string shown = shown_(notice.message);
  page::Say(key, notice.values.empty() ? shown : FillMessage(shown, notice.values));
}

}  // namespace dravik
