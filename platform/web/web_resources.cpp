#include "platform/web/web_resources.h"

#include "tools/art/key_art.h"
#include "tools/art/pictures.h"

namespace dravik {

WebResources::WebResources() {
  for (art::Picture& picture : art::MakeAllPictures()) {
    pictures_.emplace(std::move(picture.name), std::move(picture.bitmap));
  }
  unlabelledKeyPicture_ = art::MakeKeyWithoutLabels();
}

std::optional<Bitmap> WebResources::LoadBitmap(std::string_view name) {
  // Resource names are found without regard to case.
  std::string upper(name);
  for (char& c : upper) {
    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (unlabelledKey_ && upper == "KEY") {
    return unlabelledKeyPicture_;
  }
  const auto found = pictures_.find(upper);
  if (found == pictures_.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace dravik
