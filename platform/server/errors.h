// How a failure leaves a COM method.
#pragma once

#include <tonvert4/com.h>

#include <exception>
#include <new>
#include <string_view>
#include <type_traits>

namespace tonvert {

// Carries a result to the nearest guard, from where none can be returned, such as a constructor.
struct ComError : std::exception {
  explicit ComError(HRESULT code) : Code(code) {}
  const char* what() const noexcept override { return "a COM call failed"; }

  HRESULT Code;
};

inline void ThrowIfFailed(HRESULT result) {
  if (FAILED(result)) throw ComError(result);
}

// Runs the body of a COM method, which returns an HRESULT or, for S_OK, nothing.
template <class Body>
HRESULT ResultOf(Body& body) {
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    return S_OK;
  } else {
    return body();
  }
}

// As ResultOf, but no exception gets out.
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return ResultOf(body);
  } catch (const ComError& error) {
    return error.Code;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// Sets the thread's error information and returns `code`. `source` is the ProgID of the class. When
// memory runs out the thread is left with no information, never with that of an earlier error.
HRESULT ReportError(HRESULT code, std::string_view description, REFIID iid,
                    std::string_view source) noexcept;

// The whole of a property get.
template <class T>
HRESULT ReturnValue(std::type_identity_t<T> value, T* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// The whole of a property put.
template <class T>
HRESULT StoreValue(std::type_identity_t<T> value, T& field) {
  field = value;
  return S_OK;
}

}  // namespace tonvert
