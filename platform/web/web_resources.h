#pragma once

#include <map>
#include <string>

#include "ports/resource_port.h"

namespace dravik {

// The program's pictures, drawn in memory at the start by the same generators that drew the
// committed PNG files, so the page needs no image decoder.
class WebResources : public ResourcePort {
 public:
  WebResources();
  std::optional<Bitmap> LoadBitmap(std::string_view name) override;
  // In another language than English the How to Play picture (KEY) is the art without its
  // labels, which the page writes over it in the player's language (see KeyLabelsJson).
  void UseUnlabelledKey(bool unlabelled) { unlabelledKey_ = unlabelled; }

 private:
  std::map<std::string, Bitmap, std::less<>> pictures_;
  Bitmap unlabelledKeyPicture_;
  bool unlabelledKey_ = false;
};

}  // namespace dravik
