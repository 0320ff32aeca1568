#pragma once

#include <map>
#include <string>

#include "platform/headless/call_log.h"
#include "ports/resource_port.h"

namespace dravik {

// Every picture of the program, blank but of its proper size; a name can be taken away to
// show what a missing resource does.
class HeadlessResources : public ResourcePort {
 public:
  explicit HeadlessResources(CallLog& log);

  std::optional<Bitmap> LoadBitmap(std::string_view name) override;

  void Remove(std::string_view name);
  bool Has(std::string_view name) const;

 private:
  CallLog* log_;
  std::map<std::string, std::pair<int, int>, std::less<>> sizes_;
};

}  // namespace dravik
