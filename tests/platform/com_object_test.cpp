/*
 * Checks the identity, aggregation, error reporting and lifetime of objects built on ComObject,
 * with one class that works and one whose constructor throws. Each test runs inside its own
 * ComScope. When a test body ends, its smart pointers let go, and the fixture then expects the
 * module's lock count to be zero, so a leaked reference fails the very test that leaked it.
 */
#include "platform/server/com_object.h"

#include <tonvert4/error_info.h>

#include <thread>

#include "platform/server/class_factory.h"
#include "platform/server/object_with_site.h"
#include "tests/support/com.h"

namespace tonvert::test {
namespace {

class Widget final : public ComObject<Widget, ISupportErrorInfo, ObjectWithSite> {
 public:
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
};

class Broken final : public ComObject<Broken, ObjectWithSite> {
 public:
  Broken() { throw ComError(E_UNEXPECTED); }
};

class ComObjectTest : public testing::Test {
  void TearDown() override { EXPECT_EQ(ModuleLockCount.load(), 0); }

  ComScope m_Com;
};

TEST_F(ComObjectTest, HasOneIdentityAndOnlyItsOwnInterfaces) {
  const ComPtr<Widget> widget = Widget::Make();
  EXPECT_EQ(ModuleLockCount.load(), 1);
  EXPECT_EQ(widget.As<ISupportErrorInfo>().As<IUnknown>().Get(),
            widget.As<IObjectWithSite>().As<IUnknown>().Get());

  // A non-null start value makes the later null check meaningful: the failed query itself has to
  // clear the pointer.
  void* other = &other;
  EXPECT_EQ(widget->QueryInterface(IID_IDispatch, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(widget->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ComObjectTest, AggregatedDefersToTheOuterObject) {
  // A class factory serves as the outer object because it has an interface, IClassFactory, that
  // Widget lacks. This shows which of the two objects answered a query.
  ComPtr<IUnknown> outer = ClassFactory::Make(Widget::Create).As<IUnknown>();
  ComPtr<IUnknown> inner;
  EXPECT_EQ(Widget::Create(outer.Get(), IID_IObjectWithSite, inner.PutVoid()),
            CLASS_E_NOAGGREGATION);
  // Aggregation is granted only for IUnknown. That pointer answers for the inner object alone,
  // while the interfaces obtained through it pass their queries and counts to the outer object.
  ASSERT_EQ(Widget::Create(outer.Get(), IID_IUnknown, inner.PutVoid()), S_OK);

  const auto face = inner.As<IObjectWithSite>();
  EXPECT_EQ(face.As<IUnknown>().Get(), outer.Get());
  EXPECT_TRUE(face.As<IClassFactory>());
  EXPECT_FALSE(inner.As<IClassFactory>());
  EXPECT_EQ(outer.Detach()->Release(), 1u) << "the inner object's interface counts on the outer";
}

TEST_F(ComObjectTest, AFailedCreationLeavesNothing) {
  void* object = &object;
  EXPECT_EQ(Broken::Create(nullptr, IID_IUnknown, &object), E_UNEXPECTED);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(Widget::Create(nullptr, IID_IDispatch, &object), E_NOINTERFACE);
  EXPECT_EQ(Guarded([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
}

TEST_F(ComObjectTest, HoldsItsSiteUntilTheEnd) {
  const ComPtr<Widget> widget = Widget::Make();
  ComPtr<ISupportErrorInfo> site;
  EXPECT_EQ(widget->GetSite(IID_ISupportErrorInfo, site.PutVoid()), E_FAIL);
  // The temporary widget loses its own pointer at the end of this statement, so from here on only
  // the reference kept by SetSite holds it. That makes two live objects.
  widget->SetSite(Widget::Make().As<IUnknown>().Get());
  EXPECT_EQ(widget->GetSite(IID_ISupportErrorInfo, site.PutVoid()), S_OK);
  EXPECT_EQ(ModuleLockCount.load(), 2);
}

TEST_F(ComObjectTest, ErrorInfoBelongsToItsThreadAndIsTakenOnce) {
  EXPECT_EQ(ReportError(E_FAIL, "Went wrong.", IID_IDispatch, "Some.Class.1"), E_FAIL);
  std::thread([] { EXPECT_EQ(TakeErrorDescription(), ""); }).join();

  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  GUID iid{};
  Bstr source, description;
  info->GetGUID(&iid);
  info->GetSource(source.Put());
  info->GetDescription(description.Put());
  EXPECT_TRUE(iid == IID_IDispatch);
  EXPECT_EQ(source.Utf8(), "Some.Class.1");
  EXPECT_EQ(description.Utf8(), "Went wrong.");
  // The first GetErrorInfo took the error away from the thread, so a second call finds none.
  EXPECT_EQ(GetErrorInfo(0, info.Put()), S_FALSE);
}

}  // namespace
}  // namespace tonvert::test
