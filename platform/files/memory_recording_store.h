#pragma once

#include <map>

#include "ports/recording_store_port.h"

namespace dravik {

// Recordings kept for this run only: for a user without a settings folder, and for tests.
class MemoryRecordingStore : public RecordingStorePort {
 public:
  std::vector<std::string> List() override;
  std::optional<std::string> Read(std::string_view name, std::size_t maxBytes) override;
  std::optional<std::string> ReadStart(std::string_view name, std::size_t count) override;
  bool Write(std::string_view name, std::string_view bytes) override;
  void Remove(std::string_view name) override;

  std::map<std::string, std::string, std::less<>> files;
  bool failWrites = false;  // stands for a full disk
  std::size_t bytesRead = 0;  // what Read and ReadStart have handed out, for tests
};

}  // namespace dravik
