// Interface views, base interfaces, vtable flags and member loading.
#include "ModelFakeTypeInfo.h"
#include "ModelTestSupport.h"

#include <algorithm>

namespace model_test {
namespace {

using Names = std::vector<std::string>;

// Fixture for interface tests, built on ModelTest; LoadMain registers the main test library as
// "main" and loads it.
class InterfaceModelTest : public ModelTest
{
protected:
    void LoadMain()
    {
        Register("model_main_win32", "main");
        Load();
    }
};

// A dual interface is read through its vtable half. MemberNames shows one "-" for each vtable slot
// before the interface's own methods, here the seven taken by IDispatch.
TEST_F(InterfaceModelTest, DualInterfaceIsReadFromItsVtableHalf)
{
    LoadMain();
    const CInterface* dual = Interface("IModelDual");
    ASSERT_NE(nullptr, dual);
    EXPECT_EQ(TKIND_INTERFACE, dual->m_nTypeKind);
    EXPECT_TRUE(dual->m_bVtable);
    EXPECT_FALSE(dual->m_bVtableOnly);
    EXPECT_EQ(nullptr, dual->m_pBaseInterface);
    EXPECT_EQ((Names{"-", "-", "-", "-", "-", "-", "-", "getCount", "setCount", "refresh", "item", "item2",
                     "item2"}),
              MemberNames(dual));
}

// With g_bIDispatchOnly set, the same dual interface is kept as a dispinterface without a vtable,
// and only its own members are present.
TEST_F(InterfaceModelTest, DispatchOnlyKeepsTheDispatchViewWithoutTheBaseMethods)
{
    g_bIDispatchOnly = true;
    LoadMain();
    const CInterface* dual = Interface("IModelDual");
    ASSERT_NE(nullptr, dual);
    EXPECT_EQ(TKIND_DISPATCH, dual->m_nTypeKind);
    EXPECT_FALSE(dual->m_bVtable);
    EXPECT_EQ((Names{"getCount", "setCount", "refresh", "item", "item2", "item2"}), PresentNames(dual));
}

// With g_bDontRenameSameMethods set, the three trailing members all keep the name item.
TEST_F(InterfaceModelTest, RepeatedNamesKeepTheirNamesWhenAsked)
{
    g_bDontRenameSameMethods = true;
    LoadMain();
    const Names names = MemberNames(Interface("IModelDual"));
    EXPECT_EQ((Names{"item", "item", "item"}), Names(names.end() - 3, names.end()));
}

TEST_F(InterfaceModelTest, RepeatedSignaturesAreRenamedEvenWhenNamesMayRepeat)
{
    // IE2eItem's property Class and its method GetClass both become getClass (prefixed), with
    // no parameters: Java cannot hold both, so the second is numbered under either setting.
    for (const bool dontRename : {false, true}) {
        g_bDontRenameSameMethods = dontRename;
        Register("e2e_corners", "corners");
        Load();
        const Names names = PresentNames(Interface("IE2eItem"));
        // The prefix is read from g_strClashPrefix, so the expectation holds whatever the prefix
        // is.
        const std::string prefix = static_cast<const char*>(g_strClashPrefix);
        EXPECT_EQ(1, std::count(names.begin(), names.end(), prefix + "getClass")) << dontRename;
        EXPECT_EQ(1, std::count(names.begin(), names.end(), prefix + "getClass2")) << dontRename;
        m_library.reset();
        ForgetRegistrations();
    }
}

TEST_F(InterfaceModelTest, ANameHoldingASemicolonCanGiveAnotherMembersSignature)
{
    // "take;int" without parameters and "take" with an int parameter have one signature: the
    // second of them, in either order, is numbered.
    struct Case {
        bool semicolonFirst;
        Names expected;
    };
    for (const Case& c : {Case{true, {"take;int", "take2"}}, Case{false, {"take", "take;int2"}}}) {
        // Each case uses its own GUID, and the registries are cleared after every case, so one
        // case's interface never meets the other's.
        FakeTypeInfo info(TKIND_INTERFACE, "ITakes", TestGuid(c.semicolonFirst ? 14 : 15));
        info.Attr().wTypeFlags = TYPEFLAG_FOLEAUTOMATION;
        if (c.semicolonFirst)
            info.AddFunction("take;int", 3);
        info.AddFunction("take", 4, {VT_I4});
        if (!c.semicolonFirst)
            info.AddFunction("take;int", 5);

        const auto* itf = dynamic_cast<CInterface*>(CType::Create(&info));
        ASSERT_NE(nullptr, itf);
        EXPECT_EQ(c.expected, PresentNames(itf)) << c.semicolonFirst;
        ClearTypeRegistries();
    }
}

// A pure dispinterface lists a get/set pair for each property before its methods.
TEST_F(InterfaceModelTest, PureDispinterfaceHasPropertyAccessorsBeforeItsMethods)
{
    LoadMain();
    const CInterface* pure = Interface("DModelPure");
    ASSERT_NE(nullptr, pure);
    EXPECT_EQ(TKIND_DISPATCH, pure->m_nTypeKind);
    EXPECT_FALSE(pure->m_bVtable);
    EXPECT_EQ((Names{"getSize", "setSize", "getVisible", "setVisible", "redraw"}), MemberNames(pure));
}

// IModelDerived's base is IModelBase. Both are vtable-only, the base has no base of its own, and
// the derived interface also has a vtable.
TEST_F(InterfaceModelTest, BaseInterfacesAndVtableOnlyFlag)
{
    LoadMain();
    const CInterface* base = Interface("IModelBase");
    const CInterface* derived = Interface("IModelDerived");
    ASSERT_NE(nullptr, base);
    ASSERT_NE(nullptr, derived);
    EXPECT_EQ(nullptr, base->m_pBaseInterface);
    EXPECT_TRUE(base->m_bVtableOnly);
    EXPECT_EQ(base, derived->m_pBaseInterface);
    EXPECT_TRUE(derived->m_bVtableOnly);
    EXPECT_TRUE(derived->m_bVtable);
}

// When g_bOmitRestrictedMethods is set, only the restricted method secret drops out; the other
// members keep their order.
TEST_F(InterfaceModelTest, RestrictedMethodsAndTheGetTypeInfoName)
{
    struct Case {
        bool omitRestricted;
        Names expected;
    };
    const Case cases[] = {
        {false, {"grow", "getTypeInfo", "secret", "useNonAuto", "useRecords"}},
        {true, {"grow", "getTypeInfo", "useNonAuto", "useRecords"}},
    };
    for (const Case& c : cases) {
        g_bOmitRestrictedMethods = c.omitRestricted;
        LoadMain();
        EXPECT_EQ(c.expected, PresentNames(Interface("IModelDerived")))
            << "OmitRestrictedMethods " << c.omitRestricted;
        m_library.reset();
        ForgetRegistrations();
    }
}

// The method named like its interface widget gets the clash prefix.
TEST_F(InterfaceModelTest, MethodNamedLikeItsInterfaceGetsThePrefix)
{
    LoadMain();
    const Names names = MemberNames(Interface("widget"));
    EXPECT_EQ("zz_widget", names.back());
}

TEST_F(InterfaceModelTest, SourceInterfacesAreMarked)
{
    LoadMain();
    EXPECT_TRUE(Interface("DModelEvents1")->m_bSourceInterface);
    EXPECT_TRUE(Interface("DModelEvents2")->m_bSourceInterface);
    EXPECT_FALSE(Interface("DModelPure")->m_bSourceInterface);
    EXPECT_FALSE(Interface("IModelDual")->m_bSourceInterface);
}

// First and Second share a slot and are both kept, while the unreadable function is skipped. The
// names lose their leading capital, and no reference to the type info is left open.
TEST_F(InterfaceModelTest, MembersSharingASlotAreBothKeptAndUnreadableOnesSkipped)
{
    FakeTypeInfo info(TKIND_INTERFACE, "IShared", TestGuid(10));
    info.Attr().wTypeFlags = TYPEFLAG_FOLEAUTOMATION;
    info.AddFunction("First", 3);
    info.AddFunction("Second", 3);
    info.AddFunction("Unreadable", 4);
    info.AddFunction("Third", 5);
    info.failFuncs = {2};

    const auto* itf = dynamic_cast<CInterface*>(CType::Create(&info));
    ASSERT_NE(nullptr, itf);
    EXPECT_EQ((Names{"-", "-", "-", "first", "second", "third"}), MemberNames(itf));
    EXPECT_EQ(0, info.refs);
}

// The record is created as well, so that its descriptions are counted. Both fakes must end with no
// open descriptions.
TEST_F(InterfaceModelTest, EveryDescriptionReadIsGivenBack)
{
    // Members and record fields keep nothing of the descriptions they are made from; one that
    // cannot be read is none to give back.
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    FakeTypeInfo shapes(TKIND_DISPATCH, "DShapes", TestGuid(30));
    shapes.AddVariable("Width", number, VAR_DISPATCH);
    shapes.AddVariable("Lost", number, VAR_DISPATCH);
    shapes.AddFunction("Redraw", 0);
    shapes.AddFunction("Unreadable", 1);
    shapes.failVars = {1};
    shapes.failFuncs = {1};
    FakeTypeInfo point(TKIND_RECORD, "Point", TestGuid(32));
    point.AddVariable("x", number, VAR_PERINSTANCE);
    point.AddVariable("y", number, VAR_PERINSTANCE);

    auto* itf = dynamic_cast<CInterface*>(CType::Create(&shapes));
    const bool isRecord = dynamic_cast<CStruct*>(CType::Create(&point)) != nullptr;
    ASSERT_NE(nullptr, itf);
    // The Width property gives both a getter and a setter. The unreadable variable and function
    // are missing, and no numbering gap is left.
    EXPECT_EQ((Names{"getWidth", "setWidth", "redraw"}), PresentNames(itf));
    EXPECT_EQ(0, shapes.openDescs);
    EXPECT_TRUE(isRecord);
    EXPECT_EQ(0, point.openDescs);
    ClearTypeRegistries();
}

// First and second name each other as base, and self names itself; creating them must end without
// an endless chain.
TEST_F(InterfaceModelTest, InterfacesThatAreEachOthersBaseMakeNoEndlessChain)
{
    FakeTypeInfo first(TKIND_INTERFACE, "IFirst", TestGuid(11));
    FakeTypeInfo second(TKIND_INTERFACE, "ISecond", TestGuid(12));
    FakeTypeInfo self(TKIND_INTERFACE, "ISelf", TestGuid(13));
    for (FakeTypeInfo* info : {&first, &second, &self})
        info->Attr().wTypeFlags = TYPEFLAG_FOLEAUTOMATION;
    first.AddImplemented(&second, 0);
    second.AddImplemented(&first, 0);
    self.AddImplemented(&self, 0);

    const auto* one = dynamic_cast<CInterface*>(CType::Create(&first));
    ASSERT_NE(nullptr, one);
    // The second interface, read inside the first, extends it; the first then has no base.
    EXPECT_EQ(nullptr, one->m_pBaseInterface);
    ASSERT_NE(nullptr, Interface("ISecond"));
    EXPECT_EQ(one, Interface("ISecond")->m_pBaseInterface);
    // An interface that names itself as its base ends up with no base.
    const auto* alone = dynamic_cast<CInterface*>(CType::Create(&self));
    ASSERT_NE(nullptr, alone);
    EXPECT_EQ(nullptr, alone->m_pBaseInterface);
}

}  // namespace
}  // namespace model_test
