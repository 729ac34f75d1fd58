/*
 * Pins down the value types that cross the interface: structure layouts, text conversion,
 * identifiers, strings, byte arrays and variants. The layouts are checked at compile time and the
 * rest at run time, with emphasis on malformed text, empty values, locking and ownership.
 */
#include <tonvert4/byte_array.h>
#include <tonvert4/variant.h>

#include "tests/support/com.h"

namespace tonvert::test {
namespace {

// Hosts in other languages rely on these.
static_assert(sizeof(GUID) == 16 && sizeof(WAVEFORMATEX) == 18 && sizeof(OLECHAR) == 2);
// Gives 24 bytes with 64-bit pointers and 16 with 32-bit ones; the data starts at byte 8 in both.
static_assert(sizeof(VARIANT) == 8 + 2 * sizeof(void*) && offsetof(VARIANT, llVal) == 8);
static_assert(offsetof(SAFEARRAY, rgsabound) == 8 + 2 * sizeof(void*));
// Seven pointer-sized slots come first, counting the padding after the smaller fields: 56 bytes
// with 64-bit pointers.
static_assert(offsetof(EXCEPINFO, scode) == 7 * sizeof(void*));

TEST(Text, ConvertsEveryLengthOfSequence) {
  // Holds sequences of one, two, three and four bytes. The last one lies beyond 0xFFFF and so
  // becomes a surrogate pair in UTF-16.
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5";
  const WideString utf16 = {'a', 0xE9, 0x20AC, 0xD83C, 0xDFB5};
  EXPECT_TRUE(ToUtf16(utf8) == utf16);
  EXPECT_EQ(ToUtf8(utf16), utf8);
}

TEST(Text, ReplacesWhatIsNotWellFormed) {
  // In order: a stray continuation byte, an overlong zero, a sequence cut short, an encoded
  // surrogate, a value above 0x10FFFF and a byte that UTF-8 never uses. Each yields a single
  // replacement character, and the "x" behind it survives.
  for (const char* bad :
       {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
    EXPECT_TRUE(ToUtf16(bad + std::string("x")) == (WideString{0xFFFD, 'x'})) << bad;
  }
  // No surrogate here has its partner: a low one comes first, then a high one before "x", then a
  // high one at the end.
  EXPECT_EQ(ToUtf8(WideString{0xDC00, 0xD800, 'x', 0xD800}), "\uFFFD\uFFFDx\uFFFD");
}

TEST(Text, WritesIdsAsTheRegistryHoldsThem) {
  EXPECT_EQ(GuidText(TonvertGuid(0x01)), "{A6A45845-317E-4F24-8291-1CC5E16A3F01}");
  EXPECT_EQ(GuidText(IID_IDispatch), "{00020400-0000-0000-C000-000000000046}");
  EXPECT_EQ(GuidText(IID_IErrorInfo), "{1CF2B120-547D-101B-8E65-08002B2BD119}");
  EXPECT_EQ(GuidText(IID_ISupportErrorInfo), "{DF0B3D60-548F-101B-8E65-08002B2BD119}");
  EXPECT_EQ(GuidText(IID_IObjectWithSite), "{FC4801A3-2BA9-11CF-A229-00AA003D7352}");
}

TEST(Bstr, HasItsByteLengthInFrontAndMayHoldZeros) {
  const std::string text("a\0b", 3);
  const Bstr owned(text);
  // The prefix counts bytes without the terminator: three characters of two bytes make 6. The zero
  // in the middle does not end the string.
  EXPECT_EQ(LoadLe<uint32_t>(reinterpret_cast<const uint8_t*>(owned.Get()) - 4), 6u);
  EXPECT_EQ(int{owned.Get()[3]}, 0);
  EXPECT_EQ(owned.Utf8(), text);
  EXPECT_EQ(Bstr().Utf8(), "");
  EXPECT_TRUE(Bstr("").Get());
}

TEST(ByteArray, JoinsPiecesFromIndexZero) {
  const ByteArray array = ByteArray::Join({Bytes{1, 2}, Bytes{}, Bytes{3}});
  EXPECT_EQ(ToBytes(array.Bytes()), (Bytes{1, 2, 3}));

  const ByteArray empty(0);
  LONG upper = 0;
  VARTYPE type = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetUBound(empty.Get(), 1, &upper), S_OK);
  EXPECT_EQ(SafeArrayGetVartype(empty.Get(), &type), S_OK);
  // The upper bound is the lower bound plus the count minus one, so an empty array from 0 ends at
  // -1.
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(type, VT_UI1);
  EXPECT_TRUE(ArrayAccess(empty.Get()));

  EXPECT_THROW(ByteArray(uint64_t{1} << 31), std::bad_alloc);
}

TEST(ArrayAccess, LocksOneDimensionOfBytesAndRefusesTheRest) {
  ByteArray array;
  *array.Put() = SafeArrayCreateVector(VT_UI1, 5, 3);
  {
    const ArrayAccess access(array.Get());
    // The lower bound of 5 does not shift the view: it starts at the first element and has three
    // zero bytes.
    EXPECT_EQ(ToBytes(access.Bytes()), Bytes(3));
    // An array cannot be destroyed while an access holds its lock. The end of the block gives the
    // lock back.
    EXPECT_EQ(SafeArrayDestroy(array.Get()), DISP_E_ARRAYISLOCKED);
  }
  EXPECT_EQ(array.Get()->cLocks, 0u);

  // Each pair is a count and a lower bound, so the second dimension runs from 1 to 1 + 3 - 1 = 3.
  SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 1}};
  *array.Put() = SafeArrayCreate(VT_UI1, 2, bounds);
  EXPECT_FALSE(ArrayAccess(array.Get()));
  LONG upper = 0;
  EXPECT_EQ(SafeArrayGetUBound(array.Get(), 2, &upper), S_OK);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(SafeArrayGetUBound(array.Get(), 3, &upper), DISP_E_BADINDEX);

  *array.Put() = SafeArrayCreateVector(VT_I2, 0, 3);
  EXPECT_FALSE(ArrayAccess(array.Get()));
  EXPECT_FALSE(ArrayAccess(nullptr));
}

TEST(Variant, ReleasesAnObjectEvenInsideAnArray) {
  ComPtr<ICreateErrorInfo> object;
  ASSERT_EQ(CreateErrorInfo(object.Put()), S_OK);
  {
    Variant array;
    array.vt = VT_ARRAY | VT_VARIANT;
    array.parray = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    // Detach moves the reference into the array's element, so the array now owns it. Only clearing
    // the elements along with the array can give it back.
    static_cast<VARIANT*>(array.parray->pvData)[1] = Variant(object.As<IUnknown>()).Detach();
  }
  EXPECT_EQ(object.Detach()->Release(), 0u);
}

TEST(Variant, LeavesNoStrayDataBytes) {
  // A boolean fills only two of the eight data bytes and an int four. The others have to be zero
  // for these comparisons to hold.
  EXPECT_EQ(Variant(true).llVal, 0xFFFF);
  EXPECT_EQ(Variant(-1).llVal, 0xFFFFFFFF);
  EXPECT_EQ(Variant(-1).vt, VT_I4);
  EXPECT_EQ(Variant(int64_t{-1}).vt, VT_I8);
  EXPECT_EQ(Variant("text").vt, VT_BSTR);
}

}  // namespace
}  // namespace tonvert::test
