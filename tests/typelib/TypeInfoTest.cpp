// What callers rely on from ITypeLib/ITypeInfo beyond the listings: the two views of a dual
// interface and what GetRefTypeOfImplType gives on every kind, GetNames, references across
// libraries that import each other, module entry points and the lifetime of descriptions.
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {
namespace {

constexpr UINT kOtherView = static_cast<UINT>(-1);

struct ImplCase {
    const char* type;
    bool interfaceView;  // start from the view that -1 gives
    UINT index;
    HRESULT result;
    const char* target;
    TYPEKIND targetKind;
    INT flags;
};

class ImplTypeTest : public ::testing::TestWithParam<ImplCase>
{
};

TEST_P(ImplTypeTest, GivesTheDocumentedTarget)
{
    const ImplCase& c = GetParam();
    ITypeLib* lib = Load(Fixture("tl_dispatch"));
    ASSERT_NE(lib, nullptr);
    ITypeInfo* info = TypeNamed(lib, c.type);
    ASSERT_NE(info, nullptr);
    if (c.interfaceView) {
        ITypeInfo* other = ImplType(info, kOtherView);
        ASSERT_NE(other, nullptr);
        info->Release();
        info = other;
    }
    HRESULT hr;
    ITypeInfo* target = ImplType(info, c.index, &hr);
    EXPECT_EQ(hr, c.result);
    if (SUCCEEDED(c.result)) {
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(NameOf(target), c.target);
        EXPECT_EQ(KindOf(target), c.targetKind);
        INT flags = -1;
        EXPECT_EQ(info->GetImplTypeFlags(c.index, &flags), S_OK);
        EXPECT_EQ(flags, c.flags);
        target->Release();
    } else {
        EXPECT_EQ(target, nullptr);
    }
    info->Release();
    lib->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImplTypeTest,
    ::testing::Values(
        // Dual, dispatch view: IDispatch, and -1 gives the interface view.
        ImplCase{"ITlTree", false, 0, S_OK, "IDispatch", TKIND_INTERFACE, 0},
        ImplCase{"ITlTree", false, kOtherView, S_OK, "ITlTree", TKIND_INTERFACE, 0},
        ImplCase{"ITlTree", false, 1, TYPE_E_ELEMENTNOTFOUND, "", TKIND_MAX, 0},
        // Dual, interface view: the base (a reference gives the base's dispatch view), and
        // -1 leads back to the dispatch view.
        ImplCase{"ITlTree", true, 0, S_OK, "ITlNode", TKIND_DISPATCH, 0},
        ImplCase{"ITlTree", true, kOtherView, S_OK, "ITlTree", TKIND_DISPATCH, 0},
        ImplCase{"ITlNode", true, 0, S_OK, "IDispatch", TKIND_INTERFACE, 0},
        // Pure dispinterface and plain interface: no other view.
        ImplCase{"TlView", false, 0, S_OK, "IDispatch", TKIND_INTERFACE, 0},
        ImplCase{"TlView", false, kOtherView, TYPE_E_ELEMENTNOTFOUND, "", TKIND_MAX, 0},
        ImplCase{"ITlPlain", false, 0, S_OK, "IUnknown", TKIND_INTERFACE, 0},
        ImplCase{"ITlPlain", false, kOtherView, TYPE_E_ELEMENTNOTFOUND, "", TKIND_MAX, 0},
        // Coclass: each implemented interface with its flags.
        ImplCase{"TlTree", false, 0, S_OK, "ITlTree", TKIND_DISPATCH, IMPLTYPEFLAG_FDEFAULT},
        ImplCase{"TlTree", false, 2, S_OK, "TlView", TKIND_DISPATCH, 0},
        ImplCase{"TlTree", false, 3, S_OK, "TlTreeEvents", TKIND_DISPATCH,
                 IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
        ImplCase{"TlTree", false, 4, S_OK, "ITlPlain", TKIND_INTERFACE, IMPLTYPEFLAG_FSOURCE},
        ImplCase{"TlTree", false, 5, TYPE_E_ELEMENTNOTFOUND, "", TKIND_MAX, 0},
        ImplCase{"TlTree", false, kOtherView, TYPE_E_ELEMENTNOTFOUND, "", TKIND_MAX, 0}));

TEST(DualViews, AttributesOfBothViews)
{
    ITypeLib* lib = Load(Fixture("tl_dispatch"));
    ASSERT_NE(lib, nullptr);
    ITypeInfo* dispatch = TypeNamed(lib, "ITlTree");
    ASSERT_NE(dispatch, nullptr);
    ITypeInfo* vtable = ImplType(dispatch, kOtherView);
    ASSERT_NE(vtable, nullptr);
    TYPEATTR* a = nullptr;
    TYPEATTR* b = nullptr;
    ASSERT_EQ(dispatch->GetTypeAttr(&a), S_OK);
    ASSERT_EQ(vtable->GetTypeAttr(&b), S_OK);
    // Dispatch view: IUnknown 3 + IDispatch 4 + ITlNode 3 + own 5, seven vtable slots; sizes
    // count 4-byte slots although the library is 64-bit.
    EXPECT_EQ(a->typekind, TKIND_DISPATCH);
    EXPECT_EQ(a->cFuncs, 15);
    EXPECT_EQ(a->cbSizeVft, 7 * 4);
    EXPECT_EQ(a->cImplTypes, 1);
    EXPECT_EQ(a->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION), TYPEFLAG_FDUAL);
    // Interface view: the interface's own functions and its whole vtable.
    EXPECT_EQ(b->typekind, TKIND_INTERFACE);
    EXPECT_EQ(b->cFuncs, 5);
    EXPECT_EQ(b->cbSizeVft, 15 * 4);
    EXPECT_EQ(b->cImplTypes, 1);
    EXPECT_EQ(b->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION),
              TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION);
    EXPECT_EQ(a->guid, b->guid);
    // Both views belong to the library at the same index.
    UINT indexA = 99, indexB = 98;
    ITypeLib* container = nullptr;
    ASSERT_EQ(dispatch->GetContainingTypeLib(&container, &indexA), S_OK);
    EXPECT_EQ(container, lib);
    container->Release();
    ASSERT_EQ(vtable->GetContainingTypeLib(&container, &indexB), S_OK);
    EXPECT_EQ(container, lib);
    container->Release();
    EXPECT_EQ(indexA, indexB);
    dispatch->ReleaseTypeAttr(a);
    vtable->ReleaseTypeAttr(b);
    vtable->Release();
    dispatch->Release();
    lib->Release();
}

struct NamesCase {
    const char* type;
    bool interfaceView;
    MEMBERID memid;
    UINT room;
    HRESULT result;
    std::vector<std::string> names;
};

class NamesTest : public ::testing::TestWithParam<NamesCase>
{
};

TEST_P(NamesTest, ListsNameThenParameters)
{
    const NamesCase& c = GetParam();
    ITypeLib* lib = Load(Fixture("tl_dispatch"));
    ASSERT_NE(lib, nullptr);
    ITypeInfo* info = TypeNamed(lib, c.type);
    ASSERT_NE(info, nullptr);
    if (c.interfaceView) {
        ITypeInfo* other = ImplType(info, kOtherView);
        ASSERT_NE(other, nullptr);
        info->Release();
        info = other;
    }
    std::vector<BSTR> names(c.room + 1, nullptr);
    UINT count = 77;
    EXPECT_EQ(info->GetNames(c.memid, names.data(), c.room, &count), c.result);
    std::vector<std::string> texts;
    for (UINT i = 0; SUCCEEDED(c.result) && i < count; ++i) {
        texts.push_back(BstrToUtf8(names[i]));
        SysFreeString(names[i]);
    }
    EXPECT_EQ(texts, c.names);
    EXPECT_EQ(names[c.room], nullptr);  // nothing written past the space given
    info->Release();
    lib->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Members, NamesTest,
    ::testing::Values(
        // The dispatch view leaves out the [lcid] and [retval] parameters, the interface view
        // lists them.
        NamesCase{"ITlTree", false, 2, 8, S_OK, {"Find", "key"}},
        NamesCase{"ITlNode", true, 2, 8, S_OK, {"Find", "key", "lcid", "found"}},
        NamesCase{"ITlNode", true, 2, 2, S_OK, {"Find", "key"}},
        // Property put/putref: the value parameter has no name and is not listed.
        NamesCase{"ITlTree", true, 5, 4, S_OK, {"Root"}},
        // A get/put pair shares its MEMBERID; the get answers.
        NamesCase{"ITlNode", false, 1, 4, S_OK, {"Name"}},
        // Inherited functions of the dispatch view and dispinterface properties.
        NamesCase{"ITlTree", false, 0x60010001, 8, S_OK, {"GetTypeInfo", "itinfo", "lcid", "pptinfo"}},
        NamesCase{"TlView", false, 2, 4, S_OK, {"Title"}},
        NamesCase{"TlView", false, 99, 4, TYPE_E_ELEMENTNOTFOUND, {}}));

// What GetDocumentation and GetNames give for a member, as UTF-8, as GetMemberTexts is to give it.
struct Texts {
    HRESULT result;
    std::string name;
    std::string doc;
    std::vector<std::string> params;
    bool operator==(const Texts&) const = default;
};

Texts TextsThroughBstrs(ITypeInfo* info, MEMBERID memid, UINT room)
{
    Texts texts{};
    BSTR name = nullptr;
    BSTR doc = nullptr;
    texts.result = info->GetDocumentation(memid, &name, &doc, nullptr, nullptr);
    texts.name = BstrToUtf8(name);
    texts.doc = BstrToUtf8(doc);
    SysFreeString(name);
    SysFreeString(doc);
    std::vector<BSTR> names(room + 1, nullptr);
    UINT count = 0;
    if (SUCCEEDED(info->GetNames(memid, names.data(), room + 1, &count))) {
        for (UINT i = 0; i < count; ++i) {
            if (i > 0)
                texts.params.push_back(BstrToUtf8(names[i]));
            SysFreeString(names[i]);
        }
    }
    return texts;
}

Texts TextsInOneCall(ITypeInfo* info, MEMBERID memid, UINT room)
{
    Texts texts{};
    std::string_view name = "unset";
    std::string_view doc = "unset";
    std::vector<std::string_view> params(room + 1, "unset");
    UINT count = 77;
    texts.result = info->GetMemberTexts(memid, &name, &doc, params.data(), room, &count);
    texts.name = name;
    texts.doc = doc;
    EXPECT_LE(count, room);
    for (UINT i = 0; i < count && i < room; ++i)
        texts.params.emplace_back(params[i]);
    EXPECT_EQ(params[room], "unset");  // nothing written past the space given
    return texts;
}

// For every view of every type: the type itself, each function (inherited ones too), each
// variable and a member that is not there, with space for no, one and many parameter names;
// the libraries hold duals, dispinterfaces, property pairs, modules, records, long function
// lists and texts in other code pages.
TEST(MemberTexts, AreWhatGetDocumentationAndGetNamesGive)
{
    for (const char* fixture :
         {"tl_dispatch", "tl_codepage_cyrillic", "tl_longlists", "tl_module", "tl_records"}) {
        ITypeLib* lib = Load(Fixture(fixture));
        ASSERT_NE(lib, nullptr) << fixture;
        for (UINT t = 0; t < lib->GetTypeInfoCount(); ++t) {
            ITypeInfo* info = nullptr;
            ASSERT_EQ(lib->GetTypeInfo(t, &info), S_OK);
            std::vector<ITypeInfo*> views{info};
            if (ITypeInfo* other = ImplType(info, kOtherView))
                views.push_back(other);
            for (ITypeInfo* view : views) {
                TYPEATTR* attr = nullptr;
                ASSERT_EQ(view->GetTypeAttr(&attr), S_OK);
                std::vector<MEMBERID> memids{MEMBERID_NIL, 0x7654321};
                for (UINT f = 0; f < attr->cFuncs; ++f) {
                    FUNCDESC* func = nullptr;
                    ASSERT_EQ(view->GetFuncDesc(f, &func), S_OK);
                    memids.push_back(func->memid);
                }
                for (UINT v = 0; v < attr->cVars; ++v) {
                    VARDESC* var = nullptr;
                    ASSERT_EQ(view->GetVarDesc(v, &var), S_OK);
                    memids.push_back(var->memid);
                }
                for (const MEMBERID memid : memids)
                    for (const UINT room : {0u, 1u, 8u})
                        EXPECT_EQ(TextsInOneCall(view, memid, room), TextsThroughBstrs(view, memid, room))
                            << fixture << " " << NameOf(view) << " " << memid << " " << room;
                view->Release();
            }
        }
        lib->Release();
    }
}

TEST(References, LibrariesThatImportEachOtherResolveToTheLoadedTypes)
{
    IsolatedEnvironment environment;
    ITypeLib* a = Load(Fixture("tl_cross_a"));
    ASSERT_NE(a, nullptr);
    ITypeInfo* user = TypeNamed(a, "ITlSideAUser");
    ITypeInfo* sideA = TypeNamed(a, "ITlSideA");
    ASSERT_NE(user, nullptr);
    ASSERT_NE(sideA, nullptr);

    // ITlSideAUser::Other returns ITlSideB**, a type of TlCrossB.
    FUNCDESC* other = nullptr;
    ASSERT_EQ(user->GetFuncDesc(8, &other), S_OK);
    const TYPEDESC& returned = other->elemdescFunc.tdesc;
    ASSERT_EQ(returned.vt, VT_PTR);
    ASSERT_EQ(returned.lptdesc->vt, VT_USERDEFINED);
    ITypeInfo* sideB = nullptr;
    ASSERT_EQ(user->GetRefTypeInfo(returned.lptdesc->hreftype, &sideB), S_OK);
    EXPECT_EQ(NameOf(sideB), "ITlSideB");
    ITypeLib* b = nullptr;
    UINT index = 99;
    ASSERT_EQ(sideB->GetContainingTypeLib(&b, &index), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(b->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(name), "TlCrossB");
    SysFreeString(name);
    EXPECT_EQ(index, 0u);

    // ITlSideB::Back leads back into TlCrossA: to the very type object loaded there.
    FUNCDESC* back = nullptr;
    ASSERT_EQ(sideB->GetFuncDesc(8, &back), S_OK);
    ASSERT_EQ(back->elemdescFunc.tdesc.vt, VT_PTR);
    ITypeInfo* backTarget = nullptr;
    ASSERT_EQ(sideB->GetRefTypeInfo(back->elemdescFunc.tdesc.lptdesc->hreftype, &backTarget), S_OK);
    EXPECT_EQ(backTarget, sideA);

    sideB->ReleaseFuncDesc(back);
    user->ReleaseFuncDesc(other);
    backTarget->Release();
    b->Release();
    sideB->Release();
    sideA->Release();
    user->Release();
    a->Release();
}

TEST(References, UnknownHandleGivesNull)
{
    ITypeLib* lib = Load(Fixture("tl_types"));
    ASSERT_NE(lib, nullptr);
    ITypeInfo* info = TypeNamed(lib, "ITlBase");
    ASSERT_NE(info, nullptr);
    for (HREFTYPE href : {0x7FFFFFF0u, 0xFFFFFFFFu, 0xC0000000u, 0x80000000u, 3u}) {
        ITypeInfo* target = reinterpret_cast<ITypeInfo*>(1);
        EXPECT_TRUE(FAILED(info->GetRefTypeInfo(href, &target))) << href;
        EXPECT_EQ(target, nullptr);
    }
    info->Release();
    lib->Release();
}

struct EntryCase {
    MEMBERID memid;
    const char* entry;
    WORD ordinal;
};

TEST(Module, DllEntries)
{
    ITypeLib* lib = Load(Fixture("tl_module"));
    ASSERT_NE(lib, nullptr);
    ITypeInfo* module = TypeNamed(lib, "TlFunctions");
    ASSERT_NE(module, nullptr);
    // widl stores every entry name as "#"; the reader gives back what is stored.
    for (const EntryCase& c :
         {EntryCase{0x60000000, "#", 0}, EntryCase{0x60000001, nullptr, 7}, EntryCase{0x60000002, "#", 0}}) {
        BSTR dll = nullptr, entry = nullptr;
        WORD ordinal = 99;
        ASSERT_EQ(module->GetDllEntry(c.memid, INVOKE_FUNC, &dll, &entry, &ordinal), S_OK);
        EXPECT_EQ(BstrToUtf8(dll), "tlmodule.dll");
        if (c.entry)
            EXPECT_EQ(BstrToUtf8(entry), c.entry);
        else
            EXPECT_EQ(entry, nullptr);
        EXPECT_EQ(ordinal, c.ordinal);
        SysFreeString(dll);
        SysFreeString(entry);
    }
    BSTR dll = nullptr;
    EXPECT_EQ(module->GetDllEntry(0x60000005, INVOKE_FUNC, &dll, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    ITypeInfo* notModule = TypeNamed(Load(Fixture("tl_types")), "ITlBase");
    EXPECT_EQ(notModule->GetDllEntry(0x60010000, INVOKE_FUNC, &dll, nullptr, nullptr), TYPE_E_BADMODULEKIND);
    notModule->Release();
    module->Release();
    lib->Release();
}

TEST(Lifetime, DescriptionsOutliveTheirRelease)
{
    ITypeLib* first = Load(Fixture("tl_defaults"));
    ASSERT_NE(first, nullptr);
    ITypeInfo* info = TypeNamed(first, "ITlDefaults");
    ASSERT_NE(info, nullptr);
    FUNCDESC* func = nullptr;
    ASSERT_EQ(info->GetFuncDesc(8, &func), S_OK);  // Text, after the 7 inherited functions
    info->ReleaseFuncDesc(func);
    info->Release();
    first->Release();

    // The same path (also spelled differently) gives the same library and descriptions.
    const fs::path spelled = Fixture("tl_defaults").parent_path() / "." / "tl_defaults.tlb";
    ITypeLib* second = Load(spelled);
    EXPECT_EQ(second, first);
    ASSERT_EQ(func->cParams, 3);
    const PARAMDESCEX* value = func->lprgelemdescParam[0].paramdesc.pparamdescex;
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->varDefaultValue.vt, VT_BSTR);
    EXPECT_EQ(BstrToUtf8(value->varDefaultValue.bstrVal), "hello");
    second->Release();
}

// Lists of more than thirty-two functions are searched by MEMBERID through an index. They
// answer as short lists do: a type's own function before an inherited one of the same
// MEMBERID, the first stored of a get/put pair. Six lists asked one after another, over and over.
TEST(LongFunctionLists, FindByMemberIdAsShortListsDo)
{
    ITypeLib* lib = Load(Fixture("tl_longlists"));
    ASSERT_NE(lib, nullptr);
    std::vector<ITypeInfo*> lists;
    for (const char* name : {"ITlLongA", "ITlLongB", "ITlLongC"}) {
        ITypeInfo* dispatch = TypeNamed(lib, name);
        ASSERT_NE(dispatch, nullptr);
        ITypeInfo* vtable = ImplType(dispatch, kOtherView);
        ASSERT_NE(vtable, nullptr);
        lists.push_back(dispatch);
        lists.push_back(vtable);
    }
    auto docOf = [](ITypeInfo* info, MEMBERID memid, std::string& doc) {
        BSTR text = nullptr;
        const HRESULT hr = info->GetDocumentation(memid, nullptr, &text, nullptr, nullptr);
        doc = text ? BstrToUtf8(text) : "";
        SysFreeString(text);
        return hr;
    };
    for (int round = 0; round < 3; ++round) {
        for (ITypeInfo* info : lists) {
            std::string doc;
            ASSERT_EQ(docOf(info, 5, doc), S_OK);
            EXPECT_EQ(doc, "own five");
            for (int i = 0; i < 20; ++i) {
                ASSERT_EQ(docOf(info, 100 + i, doc), S_OK) << i;
                EXPECT_EQ(doc, "get " + std::to_string(i));
            }
            EXPECT_EQ(docOf(info, 999, doc), TYPE_E_ELEMENTNOTFOUND);
            BSTR names[2] = {};
            UINT count = 0;
            ASSERT_EQ(info->GetNames(119, names, 2, &count), S_OK);
            ASSERT_GE(count, 1u);
            EXPECT_EQ(BstrToUtf8(names[0]), "P19");
            for (UINT n = 0; n < count; ++n)
                SysFreeString(names[n]);
        }
    }
    for (ITypeInfo* info : lists)
        info->Release();
    lib->Release();
}

}  // namespace
}  // namespace drevik::typelib::test
