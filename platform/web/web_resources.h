#pragma once

#include <map>
#include <optional>
#include <string>

#include "ports/resource_port.h"

namespace dravik {

// The program's pictures, drawn in memory by the same generators that drew the committed PNG
// files, so the page needs no image decoder. Each is drawn when it is first asked for: the
// first frame waits only for the pictures the window loads, and How to Play's picture, the
// icons and the cursor are drawn only if ever shown.
class WebResources : public ResourcePort {
 public:
  std::optional<Bitmap> LoadBitmap(std::string_view name) override;
  // In another language than English the How to Play picture (KEY) is the art without its
  // labels, which the page writes over it in the player's language (see KeyLabelsJson).
  void UseUnlabelledKey(bool unlabelled) { unlabelledKey_ = unlabelled; }

 private:
  std::map<std::string, Bitmap, std::less<>> pictures_;
  std::optional<Bitmap> unlabelledKeyPicture_;
  bool unlabelledKey_ = false;
};

}  // namespace dravik
