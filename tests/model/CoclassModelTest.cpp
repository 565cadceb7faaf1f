// Coclasses: implemented and source interfaces, conflicts, controls and the renaming passes.
#include "ModelFakeTypeInfo.h"
#include "ModelTestSupport.h"

namespace model_test {
namespace {

using Names = std::vector<std::string>;

// Fixture for coclass tests, built on ModelTest; each test loads the main test library through
// LoadMain or registers its own.
class CoclassModelTest : public ModelTest
{
protected:
    // Registers the library under the name "main" and then loads it, so any option globals must be
    // set before this call.
    void LoadMain()
    {
        Register("model_main_win32", "main");
        Load();
    }
};

// Every option combination loads ModelMulti afresh and checks its implemented interfaces, its
// source interfaces, its default source and that it can still be created.
TEST_F(CoclassModelTest, ImplementedAndSourceInterfacesByOption)
{
    struct Case {
        const char* what;
        bool dontGenerateDisp;
        bool attemptNonDual;
        Names interfaces;
        Names sources;
    };
    // The expected source list when sources are kept: both event dispinterfaces, in this order.
    const Names events{"DModelEvents1", "DModelEvents2"};
    const Case cases[] = {
        {"defaults", false, true, {"IModelDual", "IModelDerived", "INonAuto", "DModelPure"}, events},
        // Pure dispinterfaces are left out, sources included; the dual stays.
        {"DontGenerateDisp", true, true, {"IModelDual", "IModelDerived", "INonAuto"}, {}},
        {"AttemptNonDual off", false, false, {"IModelDual", "DModelPure"}, events},
    };
    // Both option globals are set before LoadMain, because each case expects different lists from
    // the same library.
    for (const Case& c : cases) {
        g_bDontGenerateDisp = c.dontGenerateDisp;
        g_bAttemptNonDual = c.attemptNonDual;
        LoadMain();
        const CClass* multi = Class("ModelMulti");
        ASSERT_NE(nullptr, multi) << c.what;
        EXPECT_EQ(c.interfaces, InterfaceNames(multi->m_arrInterfaces)) << c.what;
        EXPECT_EQ(c.sources, InterfaceNames(multi->m_arrSourceInterfaces)) << c.what;
        // Whenever sources are expected, the default source is DModelEvents2; with an empty source
        // list it must be null.
        EXPECT_EQ(c.sources.empty() ? nullptr : Interface("DModelEvents2"), multi->m_pDefaultSource)
            << c.what;
        EXPECT_TRUE(multi->m_bCanCreate) << c.what;
        // Dropping the library and the registrations lets the next case start from a fresh load
        // instead of the model of the previous case.
        m_library.reset();
        ForgetRegistrations();
    }
}

// ModelRenamed must come out with m_bCanCreate cleared, unlike ModelMulti.
TEST_F(CoclassModelTest, NonCreatableCoclass)
{
    LoadMain();
    EXPECT_FALSE(Class("ModelRenamed")->m_bCanCreate);
}

TEST_F(CoclassModelTest, InterfacesWithAMemberNameUsedBeforeConflict)
{
    // With g_bImplementConflictingInterfaces off, IModelB is listed as conflicting. With it on,
    // nothing is listed. For example, false expects IsConflictingInterface(IModelB) true and a
    // non-empty list.
    for (const bool implementConflicting : {false, true}) {
        g_bImplementConflictingInterfaces = implementConflicting;
        LoadMain();
        const CClass* renamed = Class("ModelRenamed");
        ASSERT_NE(nullptr, renamed);
        EXPECT_FALSE(renamed->IsConflictingInterface(Interface("IModelA")));
        EXPECT_EQ(!implementConflicting, renamed->IsConflictingInterface(Interface("IModelB")));
        EXPECT_EQ(implementConflicting, renamed->m_listConflictingInterfaces.IsEmpty());
        // A name repeated inside one interface (item2 of IModelDual) counts as well.
        const CClass* multi = Class("ModelMulti");
        EXPECT_EQ(!implementConflicting, multi->IsConflictingInterface(Interface("IModelDual")));
        EXPECT_FALSE(multi->IsConflictingInterface(Interface("IModelDerived")));
        m_library.reset();
        ForgetRegistrations();
    }
}

TEST_F(CoclassModelTest, InheritedMemberNamesConflictToo)
{
    // CcNamed implements ICcFirst, which inherits getName from ICcBase, and ICcLabel, which
    // declares a getName of another type: the class delegates both, so ICcLabel conflicts.
    // CcWidget's ICcFirst and ICcSecond share ICcBase; only ICcSecond's own add conflicts.
    Register("cc_main", "main");
    Load();
    const CClass* named = Class("CcNamed");
    ASSERT_NE(nullptr, named);
    EXPECT_FALSE(named->IsConflictingInterface(Interface("ICcFirst")));
    EXPECT_TRUE(named->IsConflictingInterface(Interface("ICcLabel")));
    const CClass* widget = Class("CcWidget");
    ASSERT_NE(nullptr, widget);
    EXPECT_FALSE(widget->IsConflictingInterface(Interface("ICcFirst")));
    EXPECT_TRUE(widget->IsConflictingInterface(Interface("ICcSecond")));
}

// With renaming on, IModelB's clashing get is expected to become "IModelB_get", its interface name
// joined to the method name by an underscore. With renaming off it stays "get".
TEST_F(CoclassModelTest, MethodsDifferingOnlyInReturnTypeAreRenamedWhenAsked)
{
    struct Case {
        bool rename;
        const char* inB;
    };
    for (const Case& c : {Case{true, "IModelB_get"}, Case{false, "get"}}) {
        g_bRenameConflictingInterfaceMethods = c.rename;
        LoadMain();
        // IModelA's get keeps its name in both cases; only the later, clashing interface is
        // renamed.
        EXPECT_EQ("get", PresentNames(Interface("IModelA")).front());
        EXPECT_EQ(c.inB, MemberNames(Interface("IModelB")).back());
        // Same return type as IModelA's get: nothing to rename.
        EXPECT_EQ("get", MemberNames(Interface("IModelC")).back());
        m_library.reset();
        ForgetRegistrations();
    }
}

TEST_F(CoclassModelTest, ControlsMarkedInTheRegistryRenameAwtClashes)
{
    // The .reg file in the temporary folder puts a Control key under one CLSID. ModelControl is
    // then expected to be a control only while g_bAwtForOcxs is set, and ModelRenamed never.
    drevik::test::WriteFile(m_temp / "registry.reg",
                            "Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_CLASSES_ROOT\\CLSID\\{5E0D1033-2C3B-4A5F-8E71-4B6C7D8E9F00}"
                            "\\Control]\r\n\r\n");
    struct Case {
        bool awtForOcxs;
        Names members;
    };
    // For a control, move, show and getName clash with AWT names and get the clash prefix "zz_";
    // get does not clash and is left alone.
    const Case cases[] = {
        {true, {"get", "zz_move", "zz_show", "zz_getName"}},
        {false, {"get", "move", "show", "getName"}},
    };
    for (const Case& c : cases) {
        g_bAwtForOcxs = c.awtForOcxs;
        LoadMain();
        EXPECT_EQ(c.awtForOcxs, Class("ModelControl")->m_bControl);
        EXPECT_FALSE(Class("ModelRenamed")->m_bControl);
        EXPECT_EQ(c.members, PresentNames(Interface("IModelA"))) << "AwtForOcxs " << c.awtForOcxs;
        // Source interfaces of a control keep their names.
        EXPECT_EQ("started", MemberNames(Interface("DModelEvents1")).back());
        m_library.reset();
        ForgetRegistrations();
    }
}

// The coclass is built straight from fakes rather than from a loaded library, so that reference
// and attribute counts can be checked afterwards.
TEST_F(CoclassModelTest, IDispatchAndImplementedTypesThatCannotBeReadAreSkipped)
{
    FakeTypeInfo good(TKIND_DISPATCH, "DGood", TestGuid(20));
    FakeTypeInfo noFlags(TKIND_DISPATCH, "DNoFlags", TestGuid(21));
    FakeTypeInfo noRef(TKIND_DISPATCH, "DNoRef", TestGuid(22));
    FakeTypeInfo dispatch(TKIND_DISPATCH, "IDispatch",
                          GUID{0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}});
    FakeTypeInfo coclass(TKIND_COCLASS, "Holder", TestGuid(23));
    // Of the four implemented types only DGood is expected to survive. IDispatch itself is
    // dropped, and the extra AddImplemented arguments set up the two others so that they cannot be
    // read.
    coclass.AddImplemented(&noFlags, IMPLTYPEFLAG_FDEFAULT, false, true);
    coclass.AddImplemented(&good, 0);
    coclass.AddImplemented(&dispatch, 0);
    coclass.AddImplemented(&noRef, 0, true, false);

    const auto* holder = dynamic_cast<CClass*>(CType::Create(&coclass));
    ASSERT_NE(nullptr, holder);
    EXPECT_EQ((Names{"DGood"}), InterfaceNames(holder->m_arrInterfaces));
    EXPECT_TRUE(holder->m_arrSourceInterfaces.IsEmpty());
    // Every reference taken on the coclass's own type info must have been released again.
    EXPECT_EQ(0, coclass.refs);
    CObject* dispatchObject = nullptr;
    // IDispatch must not be entered in g_mapInterfaces, which is keyed by the lower-case IID
    // string.
    EXPECT_FALSE(g_mapInterfaces.Lookup("00020400-0000-0000-c000-000000000046", dispatchObject));
    for (const FakeTypeInfo* info : {&good, &noFlags, &noRef, &dispatch}) {
        // Each implemented type ends with one reference and no open attribute block, so every
        // reference and attribute that was read has been given back.
        EXPECT_EQ(1, info->refs);
        EXPECT_EQ(0, info->openAttrs);
    }
}

}  // namespace
}  // namespace model_test
