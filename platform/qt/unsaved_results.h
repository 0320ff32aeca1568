#pragma once

#include <QString>
#include <string>

#include "shell/text/texts.h"

namespace dravik {

// The box's text for results that could not be kept: the message as a sentence, in the
// language of `texts`; the files' names in it are the system's own (UTF-8).
QString UnsavedResultsText(const std::string& message, const Texts& texts);

}  // namespace dravik
