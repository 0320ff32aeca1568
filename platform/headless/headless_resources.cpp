/*
 * Holds a table of picture names and sizes, filled in the constructor, and answers LoadBitmap with
 * a new bitmap of the listed size. Remove takes a name out of the table, after which loading it
 * logs a miss and returns nullopt.
 */
#include "platform/headless/headless_resources.h"

namespace dravik {

HeadlessResources::HeadlessResources(CallLog& log) : log_(&log) {
  sizes_["BACKGROUND"] = {320, 320};
  for (int facing = 1; facing <= 8; ++facing) {
    sizes_["SHIP" + std::to_string(facing)] = {32, 32};
    sizes_["MONOSHIP" + std::to_string(facing)] = {32, 32};
  }
  sizes_["ROCK"] = {36, 36};
  sizes_["MONOROCK"] = {36, 36};
  for (const char* ball : {"BALL1", "BALL2", "MONOBALL1", "MONOBALL2"}) {
    sizes_[ball] = {32, 32};
  }
  sizes_["BOOMANIM"] = {160, 1280};
  sizes_["KEY"] = {200, 150};
}

std::optional<Bitmap> HeadlessResources::LoadBitmap(std::string_view name) {
  auto found = sizes_.find(name);
  if (found == sizes_.end()) {
    log_->Add("LoadBitmap " + std::string(name) + " -> missing");
    return std::nullopt;
  }
  log_->Add("LoadBitmap " + std::string(name));
  return Bitmap(found->second.first, found->second.second);
}

void HeadlessResources::Remove(std::string_view name) {
  // The map compares with std::less<>, so the view is looked up without making a string of it.
  if (auto found = sizes_.find(name); found != sizes_.end()) {
    sizes_.erase(found);
  }
}

bool HeadlessResources::Has(std::string_view name) const {
  return sizes_.contains(name);
}

}  // namespace dravik
