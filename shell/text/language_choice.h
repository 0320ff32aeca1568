#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// A language as the catalogues name it: "de", "pt_BR", "zh_CN". Tags of every platform's
// form read as one: "pt-BR", "pt_BR.UTF-8", "sr_RS@latin", "zh-Hans-CN" (the script is
// dropped). "C" and "POSIX" read as "C", the program's own English; an empty or unreadable
// tag reads as "".
std::string NormaliseLanguageTag(std::string_view tag);

// The languages gettext would try, in its order: LANGUAGE's colon-separated list, then the
// locale of messages (the first set of LC_ALL, LC_MESSAGES, LANG). As in gettext, LANGUAGE
// counts only when the locale is not "C". The environment is read through lookUp, which
// gives null for an unset variable.
std::vector<std::string> PreferredLanguagesFromEnvironment(
    const std::function<const char*(const char*)>& lookUp);

// The first of the preferred languages that is shipped, tried as it stands and then without
// its region (pt_BR, then pt); a preference without a region also takes a shipped language
// with one (pt takes pt_BR). "en" when none is shipped, or when "C" or English comes first.
std::string ChooseLanguage(std::span<const std::string> preferred,
                           std::span<const std::string_view> shipped);

}  // namespace dravik
