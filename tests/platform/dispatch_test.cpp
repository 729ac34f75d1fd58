/*
 * Drives the IDispatch support through late-bound calls, as a script would make them. A probe
 * object records or returns what reaches it, and a constant table ties its methods to ids and
 * names. Each Call looks up the member by name, invokes it and gives back the result code, the
 * value and the exception details. The tests cover the matching and coercion of arguments,
 * refusals, output references and errors, and the teardown expects that no call left a reference
 * behind.
 */
#include "platform/server/dispatch.h"

#include <tonvert4/byte_array.h>

#include "platform/server/com_object.h"
#include "tests/support/com.h"

namespace tonvert {

struct IProbe : IDispatch {
  virtual STDMETHODIMP Set(LONG count, FLOAT level) = 0;
  virtual STDMETHODIMP Keep(VARIANT value) = 0;
  virtual STDMETHODIMP Double(SAFEARRAY** input, SAFEARRAY** output) = 0;
  virtual STDMETHODIMP Echo(BSTR text, VARIANT* echo) = 0;
  virtual STDMETHODIMP Pass(IUnknown* object, IUnknown** same) = 0;
  virtual STDMETHODIMP get_Size(LONGLONG* size) = 0;
  virtual STDMETHODIMP get_Self(IProbe** self) = 0;
};

constexpr IID IID_IProbe = TonvertGuid(0xFF);
template <>
inline constexpr const IID& IidOf<IProbe> = IID_IProbe;

}  // namespace tonvert

namespace tonvert::test {
namespace {

// Each entry gives an id, the member's name and its parameter names in the order of the C++
// signature. Out marks the parameter that returns a value. The properties name no parameter, so
// passing them an argument is refused.
constexpr DispatchMember ProbeMembers[] = {
    Method<&IProbe::Set>(1, "Set", "Count", "Level"),
    Method<&IProbe::Keep>(2, "Keep", "Value"),
    Method<&IProbe::Double>(3, "Double", "Input", Out("Output")),
    Method<&IProbe::Echo>(4, "Echo", "Text", Out("Echo")),
    Method<&IProbe::Pass>(5, "Pass", "Object", Out("Same")),
    Property<&IProbe::get_Size>(6, "Size"),
    Property<&IProbe::get_Self>(7, "Self"),
};

class Probe final : public ComObject<Probe, Dispatch<IProbe, ProbeMembers>> {
 public:
  // The arguments are stored before the check, so a test can read them after a failure too. The
  // limit lies below -1 because a true boolean arrives as -1 and has to succeed.
  STDMETHODIMP Set(LONG count, FLOAT level) override {
    Count = count;
    Level = level;
    return count < -1 ? E_INVALIDARG : S_OK;
  }

  STDMETHODIMP Keep(VARIANT value) override { return StoreValue(value, Kept); }

  STDMETHODIMP Double(SAFEARRAY** input, SAFEARRAY** output) override {
    // Converts to false unless the array has one dimension of bytes. In that case the output
    // becomes null and the error info is set along with the code.
    const ArrayAccess access(*input);
    *output = access ? ByteArray::Join({access.Bytes(), access.Bytes()}).Detach() : nullptr;
    return access ? S_OK : ReportError(E_FAIL, "No bytes.", IID_IProbe, "Probe.1");
  }

  STDMETHODIMP Echo(BSTR text, VARIANT* echo) override {
    return ReturnValue(Variant(Bstr(ViewOf(text))).Detach(), echo);
  }

  STDMETHODIMP Pass(IUnknown* object, IUnknown** same) override {
    return ComPtr(object).CopyTo(same);
  }
  // The value needs 41 bits, so a result cut to 32 bits would come out as zero.
  STDMETHODIMP get_Size(LONGLONG* size) override { return ReturnValue(LONGLONG{1} << 40, size); }
  STDMETHODIMP get_Self(IProbe** self) override { return ComPtr(this).CopyTo(self); }

  LONG Count = 0;
  FLOAT Level = 0;
  VARIANT Kept{};
};

Variant ArrayValue(SAFEARRAY* array, VARTYPE type = VT_UI1) {
  Variant value;
  value.vt = static_cast<VARTYPE>(VT_ARRAY | type);
  value.parray = array;
  return value;
}

// As a script engine leaves it.
VARIANT SmallInteger(SHORT number) {
  VARIANT value{};
  value.vt = VT_I2;
  // Fills all eight data bytes before the two that count are set. Code that reads 32 bits without
  // looking at the type would see 0x55550008 instead of 8.
  value.llVal = 0x5555555555555555;
  value.iVal = number;
  return value;
}

class DispatchTest : public testing::Test {
 protected:
  // Names belong to the last arguments, in the order given, and the arguments before them go by
  // position. With {5, 6} and {"Level"}, 6 goes to Level and 5 to Count.
  LateResult Call(std::string_view member, const std::vector<VARIANT>& arguments = {},
                  const std::vector<std::string_view>& names = {}) {
    return CallByName(m_Probe.As<IDispatch>().Get(), member, arguments, names);
  }

  // Detach keeps the smart pointer from releasing again. A count of zero proves that this was the
  // last reference, so neither a call nor a discarded result kept one.
  void TearDown() override { EXPECT_EQ(m_Probe.Detach()->Release(), 0u); }

  ComScope m_Com;
  ComPtr<Probe> m_Probe = Probe::Make();
};

TEST_F(DispatchTest, TakesArgumentsByPositionAndByNameInAnyCase) {
  EXPECT_EQ(Call("sEt", {Variant(1), Variant(2)}).Code, S_OK);
  EXPECT_EQ(std::pair(m_Probe->Count, m_Probe->Level), std::pair(LONG{1}, 2.0f));
  EXPECT_EQ(Call("Set", {Variant(3), Variant(4)}, {"level", "COUNT"}).Code, S_OK);
  EXPECT_EQ(std::pair(m_Probe->Count, m_Probe->Level), std::pair(LONG{4}, 3.0f));
  EXPECT_EQ(Call("Set", {Variant(5), Variant(6)}, {"Level"}).Code, S_OK);
  EXPECT_EQ(std::pair(m_Probe->Count, m_Probe->Level), std::pair(LONG{5}, 6.0f));
}

TEST_F(DispatchTest, CoercesNumbers) {
  Variant text("12"), variable(7.0);
  SHORT nine = 9;
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. True is -1 as in
  // VARIANT_BOOL, an empty value counts as 0, and references are followed to what they point at.
  const std::pair<VARIANT, LONG> cases[] = {
      {SmallInteger(8), 8}, {Variant(2.5), 2},        {Variant(3.5), 4},
      {Variant(true), -1},  {Variant(), 0},           {Variant(int64_t{44100}), 44100},
      {text, 12},           {Reference(variable), 7}, {Reference(VT_I2, &nine), 9}};
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(Call("Set", {given, Variant(0.5)}).Code, S_OK) << given.vt;
    EXPECT_EQ(m_Probe->Count, expected) << given.vt;
  }
}

TEST_F(DispatchTest, RefusesCallsThatDoNotFit) {
  const Variant one(1);
  EXPECT_EQ(Call("Unknown").Code, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(Call("Set", {one, one}, {"Unknown"}).Code, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(Call("Set", {one}).Code, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call("Size", {one}).Code, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call("Set", {one, one}, {"Count"}).Code, DISP_E_PARAMNOTFOUND);
  // 3e9 is above 2147483647, the largest LONG.
  EXPECT_EQ(Call("Set", {Variant(3e9), one}).Code, DISP_E_OVERFLOW);
  EXPECT_EQ(Call("Set", {Reference(VT_I4, nullptr), one}).Code, DISP_E_TYPEMISMATCH);
  // The second argument stands for the output, which has to be a reference that can be written to.
  // A plain number is not.
  EXPECT_EQ(Call("Echo", {Variant("text"), one}).Code, DISP_E_TYPEMISMATCH);

  const LateResult mismatch = Call("Set", {Variant("many"), one});
  EXPECT_EQ(mismatch.Code, DISP_E_TYPEMISMATCH);
  // The index counts in DISPPARAMS order, which is reversed: of two arguments, the first one
  // written sits at index 1.
  EXPECT_EQ(mismatch.BadArgument, 1u);
  EXPECT_EQ(m_Probe->Count, 0);

  DISPPARAMS none{};
  const auto invoke = [&](DISPID id, WORD kind) {
    return m_Probe->Invoke(id, IID_NULL, 0, kind, &none, nullptr, nullptr, nullptr);
  };
  EXPECT_EQ(invoke(99, DISPATCH_METHOD), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoke(7, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoke(7, DISPATCH_PROPERTYGET), S_OK) << "a result that nobody takes is released";
}

TEST_F(DispatchTest, AVariantParameterGetsTheValueItself) {
  // A value above 32 bits shows that the reference is resolved without narrowing, since the lower
  // half of this number is zero.
  Variant variable(int64_t{1} << 33);
  Call("Keep", {Reference(variable)});
  EXPECT_EQ(m_Probe->Kept.llVal, int64_t{1} << 33);
  Call("Keep", {SmallInteger(-3)});
  // The short has to be widened with its sign. Copying the raw data would leave 0x5555FFFD here.
  EXPECT_EQ(m_Probe->Kept.lVal, -3);
}

TEST_F(DispatchTest, ReturnsPropertyValues) {
  const LateResult size = Call("Size");
  EXPECT_EQ(size.Value.vt, VT_I8);
  EXPECT_EQ(size.Value.llVal, LONGLONG{1} << 40);
  const LateResult self = Call("Self");
  EXPECT_EQ(self.Value.vt, VT_DISPATCH);
  EXPECT_EQ(self.Value.pdispVal, m_Probe.As<IDispatch>().Get());
}

TEST_F(DispatchTest, FillsTypedReferences) {
  ByteArray input = ByteArray::Join({Bytes{1, 2}}), output;
  const VARTYPE bytes = VT_ARRAY | VT_UI1;
  // These references point at a bare SAFEARRAY pointer, not at a VARIANT, so the result has to be
  // written straight into the caller's own pointer.
  Call("Double", {Reference(bytes, input.Address()), Reference(bytes, output.Put())});
  EXPECT_EQ(ToBytes(output.Bytes()), (Bytes{1, 2, 1, 2}));

  ComPtr<IUnknown> same;
  Call("Pass", {Variant(m_Probe.As<IDispatch>()), Reference(VT_UNKNOWN, same.Put())});
  EXPECT_EQ(same.Get(), m_Probe.As<IDispatch>().Get());
}

TEST_F(DispatchTest, ReplacesAScriptsVariableEvenIfItIsAlsoTheInput) {
  Variant variable = ArrayValue(ByteArray::Join({Bytes{7}}).Detach());
  // Input and output are the same variable, so its old array has to stay alive until the method
  // has read it, and only then give way to the new one.
  EXPECT_EQ(Call("Double", {Reference(variable), Reference(variable)}).Code, S_OK);
  ASSERT_EQ(variable.vt, VT_ARRAY | VT_UI1);
  EXPECT_EQ(ToBytes(ArrayAccess(variable.parray).Bytes()), (Bytes{7, 7}));

  variable = Variant("text");
  EXPECT_EQ(Call("Echo", {Reference(variable), Reference(variable)}).Code, S_OK);
  EXPECT_EQ(ToUtf8(ViewOf(variable.bstrVal)), "text");
}

TEST_F(DispatchTest, AFailureBecomesAnExceptionWithItsOwnErrorInfo) {
  Variant output(1);
  // An array of shorts is still an array, so the call gets as far as Double, which then fails by
  // itself. This tests an error from the method, not a refused argument.
  const Variant words = ArrayValue(SafeArrayCreateVector(VT_I2, 0, 1), VT_I2);
  const LateResult described = Call("Double", {words, Reference(output)});
  EXPECT_EQ(described.Code, DISP_E_EXCEPTION);
  EXPECT_EQ(described.Error, E_FAIL);
  EXPECT_EQ(described.Source, "Probe.1");
  EXPECT_EQ(described.Description, "No bytes.");
  // The variable held 1 before the call. A failed call leaves it empty, not with its old value.
  EXPECT_EQ(output.vt, VT_EMPTY);

  // Leaves error info on the thread on purpose. Set fails without reporting any, and the old text
  // must not be passed off as its description.
  ReportError(E_FAIL, "An earlier error.", IID_IProbe, "Probe.1");
  const LateResult bare = Call("Set", {Variant(-2), Variant(0)});
  EXPECT_EQ(bare.Error, E_INVALIDARG);
  EXPECT_EQ(bare.Description, "");
}

}  // namespace
}  // namespace tonvert::test
