// The type factory and the registries: one object per type, keys, refused kinds, failures.
#include "ModelFakeTypeInfo.h"
#include "ModelTestSupport.h"

namespace model_test {
namespace {

// Adds to ModelTest direct access to ITypeInfo objects of the fixture libraries, so CType::Create
// can be called on them without a full load.
class TypeFactoryTest : public ModelTest
{
protected:
    // The type information of a type of a fixture library, found by name.
    ITypeInfo* TypeOf(const char* library, const char* name)
    {
        ITypeLib* lib = nullptr;
        BSTR path = FixturePath(library).AllocSysString();
        EXPECT_EQ(S_OK, LoadTypeLib(path, &lib));
        SysFreeString(path);
        if (lib == nullptr)
            return nullptr;
        ITypeInfo* found = nullptr;
        // Compares each type's documentation name until one matches. The found info carries a
        // reference of its own, which the caller takes over; the library is released before
        // returning.
        for (UINT i = 0; i < lib->GetTypeInfoCount() && found == nullptr; ++i) {
            BSTR typeName = nullptr;
            lib->GetDocumentation(static_cast<INT>(i), &typeName, nullptr, nullptr, nullptr);
            if (CString(typeName) == name)
                lib->GetTypeInfo(i, &found);
            SysFreeString(typeName);
        }
        lib->Release();
        EXPECT_NE(nullptr, found) << name;
        return found;
    }

    // The other view of a dual interface's type information.
    static ITypeInfo* OtherView(ITypeInfo* view)
    {
        HREFTYPE ref = 0;
        ITypeInfo* other = nullptr;
        // Passing -1 as the index asks a dual interface's dispatch view for its vtable view; the
        // returned info holds a reference.
        EXPECT_EQ(S_OK, view->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref));
        EXPECT_EQ(S_OK, view->GetRefTypeInfo(ref, &other));
        return other;
    }
};

TEST_F(TypeFactoryTest, DualInterfaceIsOneObjectWhicheverHalfComesFirst)
{
    // Through the vtable half first, then the dispatch half.
    ITypeInfo* dispatchView = TypeOf("model_main_win32", "IModelDual");
    ITypeInfo* vtableView = OtherView(dispatchView);
    ASSERT_NE(nullptr, vtableView);

    CType* first = CType::Create(vtableView);
    CType* second = CType::Create(dispatchView);
    ASSERT_NE(nullptr, first);
    // Both views must give one CInterface, registered once and keyed in g_mapInterfaces by the
    // GUID held in m_strGuid.
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, g_arrInterfaces.GetSize());

    CObject* registered = nullptr;
    ASSERT_TRUE(g_mapInterfaces.Lookup("5e0d1013-2c3b-4a5f-8e71-4b6c7d8e9f00", registered));
    EXPECT_EQ(first, registered);
    EXPECT_EQ("5e0d1013-2c3b-4a5f-8e71-4b6c7d8e9f00", Text(first->m_strGuid));
}

TEST_F(TypeFactoryTest, TypesFoundDuringALoadAreTheRegisteredObjectsUntilTheRegistriesAreEmptied)
{
    const CType::FoundTypesScope found;
    ITypeInfo* dispatchView = TypeOf("model_main_win32", "IModelDual");
    ITypeInfo* vtableView = OtherView(dispatchView);
    ASSERT_NE(nullptr, vtableView);

    // Made once; met again through either view, it is the same object.
    CType* made = CType::Create(dispatchView);
    ASSERT_NE(nullptr, made);
    for (ITypeInfo* view : {dispatchView, vtableView, dispatchView, vtableView}) {
        // Create takes over one reference of the info it is given and gives it back when it finds
        // an existing object, so each repeated call adds one first.
        view->AddRef();
        EXPECT_EQ(made, CType::Create(view));
    }
    EXPECT_EQ(1, g_arrInterfaces.GetSize());

    // Emptied registries forget it: the type is made again, and then found as the new object.
    ClearTypeRegistries();
    for (ITypeInfo* view : {dispatchView, vtableView}) {
        view->AddRef();
        CType* again = CType::Create(view);
        ASSERT_NE(nullptr, again);
        CObject* registered = nullptr;
        ASSERT_TRUE(g_mapInterfaces.Lookup("5e0d1013-2c3b-4a5f-8e71-4b6c7d8e9f00", registered));
        EXPECT_EQ(registered, again);
    }
    EXPECT_EQ(1, g_arrInterfaces.GetSize());
}

TEST_F(TypeFactoryTest, RecordsWithoutGuidAreOneObjectAcrossLibraries)
{
    // The record without a GUID is keyed by name in g_mapStructs, so loading both libraries yields
    // a single CStruct.
    Register("model_main_win32", "main");
    Register("model_other", "other");
    Load();

    int records = 0;
    for (int i = 0; i < g_arrStructs.GetSize(); ++i)
        records += static_cast<CType*>(g_arrStructs.GetAt(i))->m_strName == "ModelNoGuid";
    EXPECT_EQ(1, records);
    CObject* registered = nullptr;
    EXPECT_TRUE(g_mapStructs.Lookup("ModelNoGuid", registered));
    EXPECT_EQ(Find<CStruct>(g_arrStructs, "ModelNoGuid"), registered);
}

TEST_F(TypeFactoryTest, AliasesAndUnionsGiveNoObject)
{
    for (const char* name : {"ModelHandle", "ModelUnion"}) {
        // Typedefs and unions get no model object and leave every registry empty.
        EXPECT_EQ(nullptr, CType::Create(TypeOf("model_main_win32", name))) << name;
    }
    for (CObArray* registry : {&g_arrClasses, &g_arrEnums, &g_arrInterfaces, &g_arrModules, &g_arrStructs})
        EXPECT_TRUE(registry->IsEmpty());
}

TEST_F(TypeFactoryTest, RefusedInterfaceLeavesANullEntryEachTimeItIsMet)
{
    // With AttemptNonDual off, a non-automation interface is refused. Create returns null, yet
    // each call appends a null entry to g_arrInterfaces and maps the GUID to null.
    g_bAttemptNonDual = false;
    for (int meeting = 1; meeting <= 3; ++meeting) {
        EXPECT_EQ(nullptr, CType::Create(TypeOf("model_main_win32", "INonAuto")));
        ASSERT_EQ(meeting, g_arrInterfaces.GetSize());
        EXPECT_EQ(nullptr, g_arrInterfaces.GetAt(meeting - 1));
    }
    // Starts non-null so that reading null back proves Lookup wrote it.
    CObject* registered = reinterpret_cast<CObject*>(1);
    EXPECT_TRUE(g_mapInterfaces.Lookup("5e0d1010-2c3b-4a5f-8e71-4b6c7d8e9f00", registered));
    EXPECT_EQ(nullptr, registered);

    // An automation interface is still made.
    auto* automation = dynamic_cast<CInterface*>(CType::Create(TypeOf("model_main_win32", "IModelBase")));
    ASSERT_NE(nullptr, automation);
    EXPECT_TRUE(automation->m_bOleAutomation);
}

TEST_F(TypeFactoryTest, DispatchOnlyMakesNoVtableInterfacesButFindsRegisteredOnes)
{
    // Dispatch-only mode refuses a plain vtable interface without leaving any entry, unlike the
    // refused interface above.
    g_bIDispatchOnly = true;
    EXPECT_EQ(nullptr, CType::Create(TypeOf("model_main_win32", "IModelBase")));
    EXPECT_TRUE(g_arrInterfaces.IsEmpty());

    // The dispatch half makes the object; its vtable half then finds it.
    CType* dual = CType::Create(TypeOf("model_main_win32", "IModelDual"));
    ASSERT_NE(nullptr, dual);
    ITypeInfo* dispatchView = TypeOf("model_main_win32", "IModelDual");
    HREFTYPE ref = 0;
    ITypeInfo* vtableView = nullptr;
    dispatchView->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref);
    ASSERT_EQ(S_OK, dispatchView->GetRefTypeInfo(ref, &vtableView));
    dispatchView->Release();
    // The vtable view of the dual finds the object its dispatch view made.
    EXPECT_EQ(dual, CType::Create(vtableView));
}

TEST_F(TypeFactoryTest, TypeWhoseAttributesOrNameCannotBeReadGivesNoObject)
{
    struct Case {
        const char* what;
        bool failTypeAttr;
        bool failDocumentation;
        GUID guid;
    };
    const Case cases[] = {
        {"attributes", true, false, TestGuid(1)},
        {"name", false, true, TestGuid(2)},
        {"name of a type without GUID", false, true, GUID{}},
    };
    for (const Case& c : cases) {
        // If either the attributes or the name can't be read, Create gives the reference back,
        // releases any attributes it obtained and registers nothing.
        FakeTypeInfo info(TKIND_ENUM, "Broken", c.guid);
        info.failTypeAttr = c.failTypeAttr;
        info.failDocumentation = c.failDocumentation;
        EXPECT_EQ(nullptr, CType::Create(&info)) << c.what;
        EXPECT_EQ(0, info.refs) << c.what;
        EXPECT_EQ(0, info.openAttrs) << c.what;
        EXPECT_TRUE(g_arrEnums.IsEmpty()) << c.what;
        EXPECT_TRUE(g_mapEnums.IsEmpty()) << c.what;

        // Readable again, the same type gets a whole object of its own.
        info.failTypeAttr = false;
        info.failDocumentation = false;
        // Reset to 1 before the call; 0 after it shows Create released the one reference it was
        // given, this time after building the object.
        info.refs = 1;
        CType* made = CType::Create(&info);
        ASSERT_NE(nullptr, made) << c.what;
        EXPECT_EQ("Broken", Text(made->m_strName));
        EXPECT_EQ(0, info.refs) << c.what;
        ClearTypeRegistries();
    }
}

TEST_F(TypeFactoryTest, FoundObjectGivesTheReferenceBack)
{
    FakeTypeInfo info(TKIND_ENUM, "Twice", TestGuid(3));
    CType* first = CType::Create(&info);
    info.refs = 1;
    EXPECT_EQ(first, CType::Create(&info));
    EXPECT_EQ(0, info.refs);
    // No TYPEATTR obtained by either call is left unreleased.
    EXPECT_EQ(0, info.openAttrs);
}

TEST_F(TypeFactoryTest, QualifiedNameAndLibraryPath)
{
    // The registered package prefixes the qualified name; with the empty package the name stays
    // bare.
    Register("model_main_win32", "com.example.model");
    Register("model_other", "", false);
    Load();

    const CType* shape = Find<CEnum>(g_arrEnums, "ModelShape");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ("com.example.model.ModelShape", Text(shape->GetQualifiedName()));
    const CType* other = Interface("IModelOther");
    ASSERT_NE(nullptr, other);
    EXPECT_EQ("IModelOther", Text(other->GetQualifiedName()));
    EXPECT_EQ(Text(FixturePath("model_main_win32")),
              Text(Find<CEnum>(g_arrEnums, "ModelShape")->GetLibraryPath()));

    // A LIBID nobody registered: the empty path; the look-up changes nothing.
    FakeTypeInfo loose(TKIND_ENUM, "Loose", TestGuid(4));
    CType* type = CType::Create(&loose);
    ASSERT_NE(nullptr, type);
    type->m_strLibId = "5e0d9999-0000-0000-0000-000000000000";
    // A LIBID missing from g_mapLibIdToPath gives the empty path and is not added to the map.
    EXPECT_EQ("", Text(type->GetLibraryPath()));
    CString entry = "not there";
    EXPECT_FALSE(g_mapLibIdToPath.Lookup("5e0d9999-0000-0000-0000-000000000000", entry));
}

TEST_F(TypeFactoryTest, ClearingEmptiesEveryRegistry)
{
    // Cleared first so that finding interfaces after the load depends only on this load.
    ClearTypeRegistries();
    Register("model_main_win32", "main");
    Load();
    EXPECT_FALSE(g_arrInterfaces.IsEmpty());
    ClearTypeRegistries();
    for (CObArray* registry : {&g_arrClasses, &g_arrEnums, &g_arrInterfaces, &g_arrModules, &g_arrStructs})
        EXPECT_TRUE(registry->IsEmpty());
    for (CMapStringToOb* registry :
         {&g_mapClasses, &g_mapEnums, &g_mapInterfaces, &g_mapModules, &g_mapStructs})
        EXPECT_TRUE(registry->IsEmpty());
}

TEST_F(TypeFactoryTest, VeryLongChainOfBaseInterfacesIsReadWhole)
{
    // A crafted library can chain far more types than a real one; reading them must not
    // depend on the depth of the chain.
    constexpr int kLength = 20000;
    std::vector<std::unique_ptr<FakeTypeInfo>> chain;
    for (int i = 0; i < kLength; ++i) {
        const std::string name = "IChain" + std::to_string(i);
        GUID guid = TestGuid(0);
        guid.Data1 = 0x5E0E0000u + static_cast<std::uint32_t>(i);
        chain.push_back(std::make_unique<FakeTypeInfo>(TKIND_INTERFACE, name.c_str(), guid));
        chain.back()->Attr().wTypeFlags = TYPEFLAG_FOLEAUTOMATION;
    }
    // Each interface implements the next, so Create on the first follows all 20000 bases; every
    // one must be registered and linked through m_pBaseInterface.
    for (int i = 0; i + 1 < kLength; ++i)
        chain[i]->AddImplemented(chain[i + 1].get(), 0);

    const auto* first = dynamic_cast<CInterface*>(CType::Create(chain.front().get()));
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(kLength, g_arrInterfaces.GetSize());
    int length = 1;
    for (const CInterface* itf = first; itf->m_pBaseInterface != nullptr; itf = itf->m_pBaseInterface)
        ++length;
    EXPECT_EQ(kLength, length);
    for (const auto& info : chain) {
        // Create took over the first info's reference; every base must end with one reference, and
        // no attributes may be left open.
        EXPECT_EQ(info.get() == chain.front().get() ? 0 : 1, info->refs);
        EXPECT_EQ(0, info->openAttrs);
    }
}

}  // namespace
}  // namespace model_test
