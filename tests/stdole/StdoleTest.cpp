// The standard library stdole2.tlb built from src/stdole/stdole2.idl, as the type-information
// services see it: the identity every automation library imports, the standard types with
// their public GUIDs, the OLE_ aliases and the font and picture objects.
#include "TestSupport.h"
#include "TypeLib.h"

#include "CString.h"
#include "Uuid.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace drevik::test;

// Deleter that calls Release instead of delete, so a ComPtr gives up its one reference when it
// leaves scope.
template <class T>
struct ReleaseComObject {
    void operator()(T* object) const { object->Release(); }
};
template <class T>
using ComPtr = std::unique_ptr<T, ReleaseComObject<T>>;

// Takes ownership of the BSTR: it is narrowed through CString and then freed, so the caller must
// not use it afterwards.
std::string Text(BSTR text)
{
    std::string narrow = CString(text).GetString();
    SysFreeString(text);
    return narrow;
}

class StdoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ITypeLib* lib = nullptr;
        // Each char of the narrow path becomes one char16_t, which is the wide path LoadTypeLibEx
        // takes here.
        const std::u16string path = [] {
            std::string narrow = (BinDir() / "stdole2.tlb").string();
            return std::u16string(narrow.begin(), narrow.end());
        }();
        // REGKIND_NONE loads the library without registering it. A fatal failure here ends SetUp,
        // and the test body is then not run.
        ASSERT_EQ(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib), S_OK);
        m_lib.reset(lib);
        // Each name is stored with the index that GetTypeInfo takes, so Type can look a type up by
        // name. A repeated name would keep the last index.
        for (UINT i = 0; i < m_lib->GetTypeInfoCount(); ++i) {
            BSTR name = nullptr;
            // With a type index, GetDocumentation gives that type's name. The null outputs skip
            // the doc string, help context and help file.
            ASSERT_EQ(m_lib->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr), S_OK);
            m_index[Text(name)] = i;
        }
    }

    // An unknown name gives a null ComPtr and a non-fatal failure, so a loop over cases can skip
    // that case and go on. Callers must test for null.
    ComPtr<ITypeInfo> Type(const std::string& name)
    {
        auto found = m_index.find(name);
        if (found == m_index.end()) {
            ADD_FAILURE() << "no type " << name;
            return nullptr;
        }
        ITypeInfo* info = nullptr;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. On failure, info stays null.
        EXPECT_EQ(m_lib->GetTypeInfo(found->second, &info), S_OK);
        return ComPtr<ITypeInfo>(info);
    }

    static std::string NameOf(ITypeInfo* info)
    {
        BSTR name = nullptr;
        // MEMBERID_NIL asks for the documentation of the type itself rather than of one of its
        // members.
        EXPECT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
        return Text(name);
    }

    // Declared before m_index; each type info taken from it is held in its own ComPtr.
    ComPtr<ITypeLib> m_lib;
    // Type name to type-info index, filled once in SetUp.
    std::map<std::string, UINT> m_index;
};

TEST_F(StdoleTest, IsTheOleAutomationLibrary)
{
    TLIBATTR* attr = nullptr;
    // The attribute block is borrowed and must go back through ReleaseTLibAttr.
    ASSERT_EQ(m_lib->GetLibAttr(&attr), S_OK);
    EXPECT_EQ(drevik::UuidText(attr->guid), "00020430-0000-0000-c000-000000000046");
    EXPECT_EQ(attr->wMajorVerNum, 2);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    m_lib->ReleaseTLibAttr(attr);

    BSTR name = nullptr;
    BSTR doc = nullptr;
    // Index -1 asks for the library's own name and doc string rather than a type's.
    ASSERT_EQ(m_lib->GetDocumentation(-1, &name, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(name), "stdole");
    EXPECT_EQ(Text(doc), "OLE Automation");
}

TEST_F(StdoleTest, StandardTypesHaveTheirKindsAndGuids)
{
    struct Case {
        const char* name;
        TYPEKIND kind;
        const char* guid;
    };
    // Expected kind, and GUID text in the form UuidText gives, for each type by name.
    const Case cases[] = {
        {"IUnknown", TKIND_INTERFACE, "00000000-0000-0000-c000-000000000046"},
        {"IDispatch", TKIND_INTERFACE, "00020400-0000-0000-c000-000000000046"},
        {"IEnumVARIANT", TKIND_INTERFACE, "00020404-0000-0000-c000-000000000046"},
        {"IFont", TKIND_INTERFACE, "bef6e002-a874-101a-8bba-00aa00300cab"},
        {"Font", TKIND_DISPATCH, "bef6e003-a874-101a-8bba-00aa00300cab"},
        {"IPicture", TKIND_INTERFACE, "7bf80980-bf32-101a-8bbb-00aa00300cab"},
        {"Picture", TKIND_DISPATCH, "7bf80981-bf32-101a-8bbb-00aa00300cab"},
        {"FontEvents", TKIND_DISPATCH, "4ef6100a-af88-11d0-9846-00c04fc29993"},
        {"StdFont", TKIND_COCLASS, "0be35203-8f91-11ce-9de3-00aa004bb851"},
        {"StdPicture", TKIND_COCLASS, "0be35204-8f91-11ce-9de3-00aa004bb851"},
        {"OLE_COLOR", TKIND_ALIAS, "66504301-be0f-101a-8bbb-00aa00300cab"},
        {"OLE_HANDLE", TKIND_ALIAS, "66504313-be0f-101a-8bbb-00aa00300cab"},
        {"OLE_TRISTATE", TKIND_ENUM, "6650430e-be0f-101a-8bbb-00aa00300cab"},
        {"LoadPictureConstants", TKIND_ENUM, "e6c8fa08-bd9f-11d0-985e-00c04fc29993"},
        {"GUID", TKIND_RECORD, "00000000-0000-0000-0000-000000000000"},
        {"DISPPARAMS", TKIND_RECORD, "00000000-0000-0000-0000-000000000000"},
        {"EXCEPINFO", TKIND_RECORD, "00000000-0000-0000-0000-000000000000"},
        {"StdFunctions", TKIND_MODULE, "00000000-0000-0000-0000-000000000000"},
    };
    for (const Case& c : cases) {
        // Tags every failure in this iteration with the type name.
        SCOPED_TRACE(c.name);
        ComPtr<ITypeInfo> info = Type(c.name);
        // Type has already recorded the failure for a missing name.
        if (!info)
            continue;
        TYPEATTR* attr = nullptr;
        // An ASSERT inside the loop ends the whole test, not just this case.
        ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
        EXPECT_EQ(attr->typekind, c.kind);
        EXPECT_EQ(drevik::UuidText(attr->guid), c.guid);
        info->ReleaseTypeAttr(attr);
    }
}

// The aliases name the automation type that the model maps them to.
TEST_F(StdoleTest, AliasesStandForTheirAutomationTypes)
{
    // Each alias with the VARTYPE its tdescAlias must carry. Every VT_USERDEFINED entry also needs
    // an entry in targets.
    const std::map<std::string, VARTYPE> cases = {
        {"OLE_COLOR", VT_UI4},
        {"OLE_XPOS_PIXELS", VT_I4},
        {"OLE_YSIZE_HIMETRIC", VT_I4},
        {"OLE_XPOS_CONTAINER", VT_R4},
        {"OLE_HANDLE", VT_INT},
        {"OLE_OPTEXCLUSIVE", VT_BOOL},
        {"OLE_CANCELBOOL", VT_BOOL},
        {"OLE_ENABLEDEFAULTBOOL", VT_BOOL},
        {"FONTNAME", VT_BSTR},
        {"FONTSIZE", VT_CY},
        {"FONTBOLD", VT_BOOL},
        {"FONTSTRIKETHROUGH", VT_BOOL},
        {"IFontDisp", VT_USERDEFINED},
        {"IPictureDisp", VT_USERDEFINED},
        {"IFontEventsDisp", VT_USERDEFINED},
    };
    // For the user-defined aliases, the name of the type their hreftype must resolve to.
    const std::map<std::string, std::string> targets = {
        {"IFontDisp", "Font"}, {"IPictureDisp", "Picture"}, {"IFontEventsDisp", "FontEvents"}};
    for (const auto& [name, vt] : cases) {
        SCOPED_TRACE(name);
        ComPtr<ITypeInfo> info = Type(name);
        if (!info)
            continue;
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
        EXPECT_EQ(attr->typekind, TKIND_ALIAS);
        EXPECT_EQ(attr->tdescAlias.vt, vt);
        if (vt == VT_USERDEFINED) {
            ITypeInfo* target = nullptr;
            // The hreftype is resolved through the alias's own type info, which hands back a new
            // reference that is released below.
            ASSERT_EQ(info->GetRefTypeInfo(attr->tdescAlias.hreftype, &target), S_OK);
            // targets.at throws if a VT_USERDEFINED case has no entry there.
            EXPECT_EQ(NameOf(target), targets.at(name));
            target->Release();
        }
        info->ReleaseTypeAttr(attr);
    }
}

// The font and picture dispinterfaces carry the standard DISPIDs, derive from IDispatch and are
// what the coclasses expose by default.
TEST_F(StdoleTest, FontAndPictureObjects)
{
    ComPtr<ITypeInfo> font = Type("Font");
    ASSERT_TRUE(font);
    // Property name to DISPID. Lookups go by name, so the order of the VARDESCs does not matter.
    const std::map<std::string, MEMBERID> fontProperties = {
        {"Name", 0},      {"Size", 2},          {"Bold", 3},   {"Italic", 4},
        {"Underline", 5}, {"Strikethrough", 6}, {"Weight", 7}, {"Charset", 8}};
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(font->GetTypeAttr(&attr), S_OK);
    // An exact count, so an extra or a missing property fails here.
    ASSERT_EQ(attr->cVars, fontProperties.size());
    for (UINT i = 0; i < attr->cVars; ++i) {
        VARDESC* var = nullptr;
        ASSERT_EQ(font->GetVarDesc(i, &var), S_OK);
        BSTR name = nullptr;
        // The name is looked up by the VARDESC's own memid, so the name and the DISPID compared
        // below belong to the same property.
        ASSERT_EQ(font->GetDocumentation(var->memid, &name, nullptr, nullptr, nullptr), S_OK);
        const std::string text = Text(name);
        // Stops before fontProperties.at would throw for a name not in the map.
        ASSERT_TRUE(fontProperties.count(text)) << text;
        EXPECT_EQ(var->memid, fontProperties.at(text)) << text;
        font->ReleaseVarDesc(var);
    }
    font->ReleaseTypeAttr(attr);

    HREFTYPE base = 0;
    // Implemented type 0 of a dispinterface is its base, which is resolved to a type info and
    // checked by name.
    ASSERT_EQ(font->GetRefTypeOfImplType(0, &base), S_OK);
    ITypeInfo* dispatch = nullptr;
    ASSERT_EQ(font->GetRefTypeInfo(base, &dispatch), S_OK);
    EXPECT_EQ(NameOf(dispatch), "IDispatch");
    dispatch->Release();

    struct Implemented {
        const char* name;
        int flags;
    };
    // Implemented interfaces in declaration order with their flags. Vector position i must match
    // implemented-type index i.
    const std::map<std::string, std::vector<Implemented>> coclasses = {
        {"StdFont",
         {{"Font", IMPLTYPEFLAG_FDEFAULT},
          {"FontEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
          {"IFont", 0}}},
        {"StdPicture", {{"Picture", IMPLTYPEFLAG_FDEFAULT}, {"IPicture", 0}}},
    };
    for (const auto& [coclass, implemented] : coclasses) {
        SCOPED_TRACE(coclass);
        ComPtr<ITypeInfo> info = Type(coclass);
        ASSERT_TRUE(info);
        // Only as many implemented types as are listed get checked.
        for (UINT i = 0; i < implemented.size(); ++i) {
            HREFTYPE ref = 0;
            // Starts at -1, which none of the expected flag values can equal, so a call that does
            // not write it still fails.
            INT flags = -1;
            ASSERT_EQ(info->GetRefTypeOfImplType(i, &ref), S_OK);
            ASSERT_EQ(info->GetImplTypeFlags(i, &flags), S_OK);
            ITypeInfo* iface = nullptr;
            ASSERT_EQ(info->GetRefTypeInfo(ref, &iface), S_OK);
            EXPECT_EQ(NameOf(iface), implemented[i].name);
            EXPECT_EQ(flags, implemented[i].flags);
            iface->Release();
        }
    }
}

TEST_F(StdoleTest, EnumerationValues)
{
    // Enumeration name to member name to value.
    const std::map<std::string, std::map<std::string, long>> cases = {
        {"LoadPictureConstants", {{"Default", 0}, {"Monochrome", 1}, {"VgaColor", 2}, {"Color", 4}}},
        {"OLE_TRISTATE", {{"Unchecked", 0}, {"Checked", 1}, {"Gray", 2}}},
    };
    for (const auto& [enumeration, values] : cases) {
        SCOPED_TRACE(enumeration);
        ComPtr<ITypeInfo> info = Type(enumeration);
        ASSERT_TRUE(info);
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
        std::map<std::string, long> seen;
        for (UINT i = 0; i < attr->cVars; ++i) {
            VARDESC* var = nullptr;
            ASSERT_EQ(info->GetVarDesc(i, &var), S_OK);
            BSTR name = nullptr;
            ASSERT_EQ(info->GetDocumentation(var->memid, &name, nullptr, nullptr, nullptr), S_OK);
            // lpvarValue holds the value only for VAR_CONST members, so the kind is asserted
            // before it is read.
            ASSERT_EQ(var->varkind, VAR_CONST);
            // The value is read as the variant's lVal field.
            seen[Text(name)] = var->lpvarValue->lVal;
            info->ReleaseVarDesc(var);
        }
        info->ReleaseTypeAttr(attr);
        // The whole maps are compared, so a missing, extra or wrong member each fails.
        EXPECT_EQ(seen, values);
    }
}

}  // namespace
