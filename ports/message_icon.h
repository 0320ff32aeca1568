/*
 * Names the icons a message box can be asked to show.
 */
#pragma once

namespace dravik {

enum class MessageIcon { Question, Information, Warning, Error };

}  // namespace dravik
