// Between UTF-8 and COM's UTF-16. What is not well formed becomes U+FFFD.
#pragma once

#include <tonvert4/com.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace tonvert {

using WideString = std::basic_string<OLECHAR>;
using WideView = std::basic_string_view<OLECHAR>;

namespace unicode {

inline constexpr char32_t Replacement = 0xFFFD;
inline constexpr char32_t HighSurrogates = 0xD800;
inline constexpr char32_t LowSurrogates = 0xDC00;
inline constexpr char32_t FirstPaired = 0x10000;
inline constexpr char32_t Last = 0x10FFFF;

constexpr bool IsSurrogate(char32_t point) { return (point & ~0x7FFu) == HighSurrogates; }

constexpr int Utf8Length(char32_t point) {
  return point < 0x80 ? 1 : point < 0x800 ? 2 : point < FirstPaired ? 3 : 4;
}

// Removes the first code point from a text that is not empty.
constexpr char32_t TakeFirst(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  const int length = std::countl_one(lead);
  text.remove_prefix(1);
  if (length == 0) return lead;

  char32_t point = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
    point = point << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  const bool valid = length > 1 && length == Utf8Length(point) && point <= Last;
  return valid && !IsSurrogate(point) ? point : Replacement;
}

constexpr char32_t TakeFirst(WideView& text) {
  const char32_t first = text.front();
  text.remove_prefix(1);
  if (!IsSurrogate(first)) return first;
  if (first >= LowSurrogates || text.empty()) return Replacement;

  const char32_t second = text.front();
  if (!IsSurrogate(second) || second < LowSurrogates) return Replacement;
  text.remove_prefix(1);
  return FirstPaired + ((first - HighSurrogates) << 10 | (second - LowSurrogates));
}

}  // namespace unicode

inline WideString ToUtf16(std::string_view text) {
  using namespace unicode;
  WideString wide;
  while (!text.empty()) {
    const char32_t point = TakeFirst(text);
    if (point < FirstPaired) {
      wide += static_cast<OLECHAR>(point);
    } else {
      wide += static_cast<OLECHAR>(HighSurrogates + ((point - FirstPaired) >> 10));
      wide += static_cast<OLECHAR>(LowSurrogates + (point & 0x3FF));
    }
  }
  return wide;
}

inline std::string ToUtf8(WideView wide) {
  std::string text;
  while (!wide.empty()) {
    const char32_t point = unicode::TakeFirst(wide);
    const int length = unicode::Utf8Length(point);
    int shift = 6 * (length - 1);
    text += static_cast<char>(length == 1 ? point : 0xF00 >> length | point >> shift);
    while ((shift -= 6) >= 0) text += static_cast<char>(0x80 | (point >> shift & 0x3F));
  }
  return text;
}

// Compares as COM compares names: the ASCII letters have no case.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// The ID in braces, as the registry holds it.
inline std::string GuidText(REFGUID guid) {
  OLECHAR text[40];
  StringFromGUID2(guid, text, std::size(text));
  return ToUtf8(text);
}

}  // namespace tonvert
