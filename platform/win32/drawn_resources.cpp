/*
 * Fills a map of pictures once, in the constructor, and answers from it by exact name, case
 * included.
 */
#include "platform/win32/drawn_resources.h"

#include "platform/win32/key_picture.h"
#include "tools/art/pictures.h"

namespace dravik {

DrawnResources::DrawnResources() {
  for (art::Picture& picture : art::MakeAllPictures()) {
    pictures_.emplace(std::move(picture.name), std::move(picture.bitmap));
  }
}

std::optional<Bitmap> DrawnResources::LoadBitmap(std::string_view name) {
  // Composed anew at each load, so it follows the language of the moment; Find still gives the
  // stored KEY.
  if (shown_ != nullptr && !shown_->IsEnglish() && name == "KEY") {
    return KeyPictureWithLabels(*shown_);
  }
  if (const Bitmap* found = Find(name)) {
    return *found;
  }
  return std::nullopt;
}

const Bitmap* DrawnResources::Find(std::string_view name) const {
  const auto found = pictures_.find(name);
  return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace dravik
