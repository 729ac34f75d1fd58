// The type library in the DLL against the C++ interfaces.
#include <gtest/gtest.h>
#include <tonvert4/bstr.h>

#include <array>
#include <utility>

#include "converter/dispatch_tables.h"
#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

// IUnknown has three methods and IDispatch four, so an interface's own members start at slot 7.
constexpr size_t DispatchSlots = 7;

// The vtable slot of a C++ member, found by calling it on an object whose every slot returns its
// own number. This needs a convention in which the caller removes the arguments.
HRESULT SlotOf(const DispatchMember& member) {
  // Builds 64 functions, one for each slot number. The plus sign turns each lambda into a plain
  // function pointer so that they fit in one array.
  const auto vtable = []<HRESULT... Slot>(std::integer_sequence<HRESULT, Slot...>) {
    return std::array{+[]() -> HRESULT { return Slot; }...};
  }
  (std::make_integer_sequence<HRESULT, 64>());
  // A COM object begins with a pointer to its vtable, so the address of this variable can pass for
  // an object.
  const void* object = vtable.data();
  // The arguments are placeholders; the stub that is called returns its number without reading
  // them.
  std::array<VARIANT, DispatchMember::MaxParameters> values{};
  return member.Call(reinterpret_cast<IDispatch*>(&object), values.data());
}

// The type of the value, through any pointers to it.
VARTYPE ValueTypeOf(const TYPEDESC& type) {
  if (type.vt == VT_PTR) return ValueTypeOf(*type.lptdesc);
  if (type.vt == VT_SAFEARRAY) return VT_ARRAY | ValueTypeOf(*type.lptdesc);
  return type.vt == VT_USERDEFINED ? VARTYPE{VT_DISPATCH} : type.vt;
}

void ExpectSameMember(ITypeInfo& info, const FUNCDESC& function, const DispatchMember& member) {
  SCOPED_TRACE(member.Name);
  const bool isProperty = member.Kind == DISPATCH_PROPERTYGET;
  EXPECT_EQ(function.memid, member.Id);
  EXPECT_EQ(function.invkind, isProperty ? INVOKE_PROPERTYGET : INVOKE_FUNC);
  // The library states the offset in bytes: with 8-byte pointers, slot 7 is at 56.
  EXPECT_EQ(function.oVft, SlotOf(member) * LONG{sizeof(void*)});
  // The loop below indexes the library's parameters by this count, so a mismatch has to end the
  // check here.
  ASSERT_EQ(static_cast<size_t>(function.cParams), member.ParameterCount);

  // GetNames puts the member's own name first and the parameters after it, hence the extra element
  // and the 1 + i below.
  std::array<Bstr, 1 + DispatchMember::MaxParameters> names;
  UINT count = 0;
  info.GetNames(function.memid, names[0].Put(), names.size(), &count);
  EXPECT_EQ(names[0].Utf8(), member.Name);

  for (size_t i = 0; i < member.ParameterCount; ++i) {
    const DispatchParameter& parameter = member.Parameters[i];
    const ELEMDESC& declared = function.lprgelemdescParam[i];
    const int outFlags = isProperty ? PARAMFLAG_FOUT | PARAMFLAG_FRETVAL : PARAMFLAG_FOUT;
    EXPECT_EQ(names[1 + i].Utf8(), parameter.Name);
    EXPECT_EQ(ValueTypeOf(declared.tdesc), parameter.Type);
    // Inputs are passed by value except for arrays, which go by pointer in both directions.
    EXPECT_EQ(declared.tdesc.vt == VT_PTR, parameter.IsOut || (parameter.Type & VT_ARRAY));
    // A property's getter hands its value back through the last parameter, which is marked as the
    // return value as well as out.
    EXPECT_EQ(declared.paramdesc.wParamFlags, parameter.IsOut ? outFlags : PARAMFLAG_FIN);
  }
}

// A dual interface is described twice. This is the description of its vtable.
ComPtr<ITypeInfo> VtableInfoOf(IDispatch& object) {
  ComPtr<ITypeInfo> late, early;
  HREFTYPE other = 0;
  if (object.GetTypeInfo(0, LOCALE_USER_DEFAULT, late.Put()) == S_OK &&
      late->GetRefTypeOfImplType(static_cast<UINT>(-1), &other) == S_OK) {
    late->GetRefTypeInfo(other, early.Put());
  }
  return early;
}

void ExpectSameInterface(IDispatch& object, REFIID iid, DispatchTable members) {
  const ComPtr<ITypeInfo> info = VtableInfoOf(object);
  ASSERT_TRUE(info);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  constexpr int Flags = TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION;
  EXPECT_EQ(GuidText(attributes->guid), GuidText(iid));
  EXPECT_EQ(attributes->wTypeFlags & Flags, Flags);
  // The size covers the seven inherited slots too, so a method added to the interface but not to
  // the table shows up here.
  EXPECT_EQ(attributes->cbSizeVft, (DispatchSlots + members.size()) * sizeof(void*));
  info->ReleaseTypeAttr(attributes);

  // Functions are matched by position, so the table has to list its members in the library's
  // order.
  for (UINT i = 0; i < members.size(); ++i) {
    FUNCDESC* function = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &function), S_OK);
    ExpectSameMember(*info, *function, members[i]);
    info->ReleaseFuncDesc(function);
  }
}

TEST(TypeLibrary, DescribesTheInterfacesAsTheyAreCompiled) {
  TestConverter converter;
  ComPtr<IAudioInfo> info;
  converter->get_AudioInfoOutput(info.Put());
  ExpectSameInterface(*converter.Get(), IID_ITonvert4, Tonvert4Members);
  ExpectSameInterface(*info, IID_IAudioInfo, AudioInfoMembers);
}

TEST(TypeLibrary, HasItsIdsAndVersion) {
  // The temporary converter is gone after this statement; the type information holds its own
  // reference and stays valid.
  const ComPtr<ITypeInfo> info = VtableInfoOf(*TestConverter().Get());
  ASSERT_TRUE(info);
  ComPtr<ITypeLib> library;
  ASSERT_EQ(info->GetContainingTypeLib(library.Put(), nullptr), S_OK);

  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(GuidText(attributes->guid), GuidText(LIBID_DolvexTonvert4Lib));
  EXPECT_EQ(std::tuple(attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid),
            std::tuple(4, 0, 1033u));
  library->ReleaseTLibAttr(attributes);

  for (const auto& [clsid, expected] :
       {std::pair{CLSID_Tonvert4, "Tonvert4"}, {CLSID_AudioInfo, "AudioInfo"}}) {
    ComPtr<ITypeInfo> coclass;
    Bstr name;
    ASSERT_EQ(library->GetTypeInfoOfGuid(clsid, coclass.Put()), S_OK);
    // MEMBERID_NIL asks for the name of the class itself and not of one of its members.
    coclass->GetDocumentation(MEMBERID_NIL, name.Put(), nullptr, nullptr, nullptr);
    EXPECT_EQ(name.Utf8(), expected);
  }
}

}  // namespace
}  // namespace tonvert::test
