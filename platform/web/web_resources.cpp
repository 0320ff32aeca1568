/*
 * Serves pictures by upper-cased name from a cache filled on demand, with the unlabelled KEY in a
 * slot of its own so that switching the flag never mixes the two.
 */
#include "platform/web/web_resources.h"

#include "tools/art/key_art.h"
#include "tools/art/pictures.h"

namespace dravik {

std::optional<Bitmap> WebResources::LoadBitmap(std::string_view name) {
  // Resource names are found without regard to case.
  std::string upper(name);
  for (char& c : upper) {
    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (unlabelledKey_ && upper == "KEY") {
    if (!unlabelledKeyPicture_) {
      unlabelledKeyPicture_ = art::MakeKeyWithoutLabels();
    }
    return unlabelledKeyPicture_;
  }
  auto found = pictures_.find(upper);
  if (found == pictures_.end()) {
    // One request may yield several pictures: all are kept, then the name is looked up again.
    for (art::Picture& picture : art::MakePicture(upper)) {
      pictures_.insert_or_assign(std::move(picture.name), std::move(picture.bitmap));
    }
    found = pictures_.find(upper);
  }
  if (found == pictures_.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace dravik
