#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/win32/windows_api.h"

namespace dravik {

// A scratch key of the test's own stands for HKEY_CURRENT_USER, deleted afterwards.
class ScratchKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = L"Software\\dravik-tests-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(++made_);
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, scratch_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &root_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    ::RegCloseKey(root_);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, scratch_.c_str());
  }

  // The value as Windows keeps it under Software\Tamberlyn\DRAVIK2: its type and raw bytes.
  std::pair<DWORD, std::basic_string<BYTE>> Stored(const wchar_t* name) const {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root_, L"Software\\Tamberlyn\\DRAVIK2", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
      return {REG_NONE, {}};
    }
    DWORD size = 0;
    DWORD type = 0;
    std::basic_string<BYTE> bytes;
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      bytes.resize(size);
      if (::RegQueryValueExW(key, name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) {
        type = REG_NONE;
      }
      bytes.resize(size);
    } else {
      type = REG_NONE;
    }
    ::RegCloseKey(key);
    return {type, type == REG_NONE ? std::basic_string<BYTE>() : bytes};
  }

  // Puts a value there as another program (or a person with regedit) would.
  void Put(const wchar_t* name, DWORD type, const std::basic_string<BYTE>& bytes) const {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root_, L"Software\\Tamberlyn\\DRAVIK2", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  std::wstring scratch_;
  HKEY root_ = nullptr;
  static inline int made_ = 0;
};

}  // namespace dravik
