#pragma once

#include <tonvert4/com.h>

#include <cstdint>

namespace tonvert {

// The project's IDs differ in their last byte only.
constexpr GUID TonvertGuid(uint8_t last) {
  return {0xA6A45845, 0x317E, 0x4F24, {0x82, 0x91, 0x1C, 0xC5, 0xE1, 0x6A, 0x3F, last}};
}

// The ID of an interface. The header that declares an interface specialises this.
template <class Interface>
inline constexpr const IID& IidOf = Interface::LacksItsIidOf;

template <>
inline constexpr const IID& IidOf<IUnknown> = IID_IUnknown;
template <>
inline constexpr const IID& IidOf<IClassFactory> = IID_IClassFactory;
template <>
inline constexpr const IID& IidOf<IObjectWithSite> = IID_IObjectWithSite;
template <>
inline constexpr const IID& IidOf<IDispatch> = IID_IDispatch;
template <>
inline constexpr const IID& IidOf<IErrorInfo> = IID_IErrorInfo;
template <>
inline constexpr const IID& IidOf<ICreateErrorInfo> = IID_ICreateErrorInfo;
template <>
inline constexpr const IID& IidOf<ISupportErrorInfo> = IID_ISupportErrorInfo;

}  // namespace tonvert
