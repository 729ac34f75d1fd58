#pragma once

#include <tonvert4/com.h>
#include <tonvert4/text.h>

#include <new>
#include <utility>

namespace tonvert {

// The characters of a BSTR, which may be null.
inline WideView ViewOf(BSTR text) { return {text, SysStringLen(text)}; }

// Owns a BSTR. The constructors throw std::bad_alloc.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8) : Bstr(ToUtf16(utf8)) {}
  explicit Bstr(WideView text)
      : m_Text(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
    if (!m_Text) throw std::bad_alloc();
  }

  Bstr(Bstr&& other) noexcept : m_Text(other.Detach()) {}
  Bstr& operator=(Bstr&& other) noexcept {
    std::swap(m_Text, other.m_Text);
    return *this;
  }
  ~Bstr() { SysFreeString(m_Text); }

  BSTR Get() const { return m_Text; }
  std::string Utf8() const { return ToUtf8(ViewOf(m_Text)); }

  // Frees the text, and gives the address for an out-argument to fill.
  BSTR* Put() {
    SysFreeString(Detach());
    return &m_Text;
  }

  // Passes the text to the caller.
  [[nodiscard]] BSTR Detach() { return std::exchange(m_Text, nullptr); }

 private:
  BSTR m_Text = nullptr;
};

}  // namespace tonvert
