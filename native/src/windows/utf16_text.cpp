/*
 * Converts text between UTF-8 and UTF-16 with the Windows conversion calls: each direction first
 * asks for the output length, then converts into a string of exactly that size.
 */
#include "vexmoor/native/utf16_text.hpp"

#include <windows.h>

namespace vexmoor::native {

std::wstring utf16Of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // With a null buffer, this call only counts the UTF-16 units needed. Because the length is given
  // explicitly, no terminator is counted or written.
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), units);
  return text;
}

std::string utf8Of(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), bytes, nullptr, nullptr);
  return text;
}

}  // namespace vexmoor::native
