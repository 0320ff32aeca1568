#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dravik {

// A handle to an open key; kLocalMachine stands for the root the settings live under.
using RegistryKey = std::uint32_t;
inline constexpr RegistryKey kLocalMachine = 0x80000002u;

// The registry operations the settings need. Only binary values are read and written; a value
// of another type is known to be there, and left as it is.
class RegistryPort {
 public:
  virtual ~RegistryPort() = default;
  // An existing subkey, for reading; none when it is missing.
  virtual std::optional<RegistryKey> OpenKey(RegistryKey parent, std::string_view subkey) = 0;
  // The subkey, made when missing; none when it cannot be made.
  virtual std::optional<RegistryKey> CreateKey(RegistryKey parent, std::string_view subkey) = 0;
  // Copies the value into buffer and returns the number of bytes stored; none when the
  // value is missing or larger than the buffer (then the buffer is left as it was).
  virtual std::optional<std::size_t> QueryValue(RegistryKey key, std::string_view name,
                                                std::span<std::uint8_t> buffer) = 0;
  // Whether anything is stored under the name, of whatever size or type, binary or not.
  virtual bool HasValue(RegistryKey key, std::string_view name) = 0;
  // Creates or replaces a binary value with exactly these bytes; false when it cannot.
  virtual bool SetValue(RegistryKey key, std::string_view name,
                        std::span<const std::uint8_t> data) = 0;
  // Releases the key; changes made through it are kept from then on. False when they could
  // not be kept.
  virtual bool CloseKey(RegistryKey key) = 0;
};

}  // namespace dravik
