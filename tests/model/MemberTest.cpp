/*
 * Tests how CMember turns a COM function, or a dispinterface variable, into a Java method: its
 * name, property flag, return value and parameters. Most tests look up a FUNCDESC by name and
 * invoke kind in the map_params fixture through MappingFixture, build a CMember from it, and
 * compare the fields. MappingFixture also resets the option globals for each test. A parameterized
 * table covers the naming rules. Separate tests cover vtable slots, the shared void return,
 * option-dependent names, getter and setter pairs, the constructor that takes a parameter count,
 * and a fake type info whose names cannot be read.
 */
#include "CMember.h"
#include "CParameter.h"
#include "MapFakeTypeInfo.h"
#include "MappingFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace mapping_test;

namespace {

// One naming case. params lists the Java parameter names in order, after a trailing [retval] has
// been taken as the return value.
struct MemberCase {
    const char* function;
    INVOKEKIND invkind;
    const char* javaName;
    bool property;
    const char* returnName;
    const char* returnType;  // "%T" resolved
    std::vector<std::string> params;
};

// gtest finds this PrintTo, so a failing parameterized case shows the function and invoke kind
// instead of raw bytes.
void PrintTo(const MemberCase& c, std::ostream* os)
{
    *os << c.function << " (" << c.invkind << ")";
}

std::vector<std::string> ParamNames(const CMember& member)
{
    std::vector<std::string> names;
    for (int i = 0; i < member.m_arrParams.GetSize(); ++i)
        names.push_back(Text(member.GetParam(i)->m_strName));
    return names;
}

class MemberTest : public MappingFixture
{
protected:
    // Returns null when the function is missing (Function has already reported the failure), so
    // callers must ASSERT_NE before dereferencing.
    std::unique_ptr<CMember> MakeMember(const char* function, INVOKEKIND kind = INVOKE_FUNC,
                                        const char* interfaceName = "IMapMembers")
    {
        ITypeInfo* info = Type(interfaceName);
        FUNCDESC* desc = Function(info, function, kind);
        if (desc == nullptr)
            return nullptr;
        return std::make_unique<CMember>(info, desc);
    }

    // The ASSERT on m_pReturn ends only this helper, before the dereferences below; the calling
    // test goes on.
    static void ExpectMember(const CMember& member, const MemberCase& c)
    {
        EXPECT_EQ(Text(member.m_strName), c.javaName);
        EXPECT_EQ(member.m_invkind, c.invkind);
        EXPECT_EQ(member.m_bProperty, c.property);
        ASSERT_NE(member.m_pReturn, nullptr);
        EXPECT_EQ(Text(member.m_pReturn->m_strName), c.returnName);
        EXPECT_EQ(Text(member.m_pReturn->ResolveJavaType(member.m_pReturn->m_strJavaType)), c.returnType);
        EXPECT_EQ(ParamNames(member), c.params);
    }
};

class MemberNamingTest : public MemberTest, public ::testing::WithParamInterface<MemberCase>
{
};

TEST_P(MemberNamingTest, NamesTheJavaMethod)
{
    const MemberCase& c = GetParam();
    const auto member = MakeMember(c.function, c.invkind);
    ASSERT_NE(member, nullptr);
    ExpectMember(*member, c);
}

// In these rows, a boolean getter gets "is" unless its COM name already starts with "Is" (IsOpen,
// Isolated only lose the capital). Other getters get "get". An unnamed put value is named rhs plus
// its 1-based position, so Cell's third parameter is rhs3. A name that clashes in Java, such as
// getClass or the parameter class, gets the clash prefix zz_.
INSTANTIATE_TEST_SUITE_P(
    Functions, MemberNamingTest,
    ::testing::Values(
        MemberCase{"Refresh", INVOKE_FUNC, "refresh", false, "", "void", {}},
        // Accessors: a trailing [retval] becomes the return value.
        MemberCase{"Count", INVOKE_PROPERTYGET, "getCount", true, "count", "int", {}},
        MemberCase{"Count", INVOKE_PROPERTYPUT, "setCount", true, "", "void", {"count"}},
        MemberCase{"Visible", INVOKE_PROPERTYGET, "isVisible", true, "visible", "boolean", {}},
        MemberCase{"IsOpen", INVOKE_PROPERTYGET, "isOpen", true, "isOpen", "boolean", {}},
        MemberCase{"Isolated", INVOKE_PROPERTYGET, "isolated", true, "isolated", "boolean", {}},
        MemberCase{"Issue", INVOKE_PROPERTYGET, "getIssue", true, "issue", "int", {}},
        // The value of a put has no stored name: it is named from its position.
        MemberCase{"Font", INVOKE_PROPERTYPUTREF, "setFontByRef", true, "", "void", {"rhs1"}},
        MemberCase{
            "_NewEnum", INVOKE_PROPERTYGET, "get_NewEnum", true, "enumerator", "java.util.Enumeration", {}},
        MemberCase{"Class", INVOKE_PROPERTYGET, "zz_getClass", true, "name", "String", {}},
        // Indexed accessors are named like accessors but are no properties.
        MemberCase{"Item", INVOKE_PROPERTYGET, "getItem", false, "item", "Object", {"index"}},
        MemberCase{"Cell", INVOKE_PROPERTYPUT, "setCell", false, "", "void", {"row", "column", "rhs3"}},
        // A [retval] that is not last stays a parameter.
        MemberCase{"Lookup", INVOKE_FUNC, "lookup", false, "", "void", {"found", "key"}},
        MemberCase{"Measure", INVOKE_FUNC, "measure", false, "size", "double", {"first", "second"}},
        MemberCase{"Plain", INVOKE_FUNC, "plain", false, "returnValue", "int", {"value"}},
        MemberCase{"Nothing", INVOKE_FUNC, "nothing", false, "", "void", {"zz_class"}},
        MemberCase{"Shape", INVOKE_FUNC, "shape", false, "", "void", {"target", "copy"}}));

TEST_F(MemberTest, ReadsNameDocumentationAndSlot)
{
    const auto refresh = MakeMember("Refresh");
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(Text(refresh->m_strComName), "Refresh");
    EXPECT_EQ(Text(refresh->m_strDoc), "Reloads everything");
    EXPECT_EQ(refresh->m_nOmittedParams, 0);
    // HRESULT results become the void return value.
    EXPECT_EQ(refresh->m_pReturn->m_nVarType, VT_VOID);
    EXPECT_EQ(Text(refresh->m_pReturn->m_strWrapperClass), "null");

    const auto newEnum = MakeMember("_NewEnum", INVOKE_PROPERTYGET);
    ASSERT_NE(newEnum, nullptr);
    EXPECT_EQ(newEnum->m_memid, -4);
    EXPECT_EQ(Text(newEnum->m_strComName), "_NewEnum");
    // Only the Java type and description change; the rest stays that of the COM type.
    EXPECT_EQ(Text(newEnum->m_pReturn->m_strDescription), "An enumeration.");
    EXPECT_EQ(newEnum->m_pReturn->m_nVarType, VT_UNKNOWN);
    EXPECT_EQ(Text(newEnum->m_pReturn->m_strVariantType), "DISPATCH");

    // The same for a plain method of that name.
    const auto method = MakeMember("_NewEnum", INVOKE_FUNC, "IMapEnum");
    ASSERT_NE(method, nullptr);
    // A plain method named _NewEnum keeps its name exactly, with no lower-casing although the
    // option is on, and returns java.util.Enumeration.
    ExpectMember(*method, {"_NewEnum", INVOKE_FUNC, "_NewEnum", false, "items", "java.util.Enumeration", {}});
}

TEST_F(MemberTest, MembersThatReturnNothingShareOneVoidValueThatNeverChanges)
{
    const auto refresh = MakeMember("Refresh");
    const auto nothing = MakeMember("Nothing");
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(nothing, nullptr);
    // Pointer equality: both members hold the same void return object.
    EXPECT_EQ(refresh->m_pReturn, nothing->m_pReturn);

    // A _NewEnum that returns nothing still returns an enumeration, through a value of its own.
    const auto voidEnum = MakeMember("_NewEnum", INVOKE_FUNC, "IMapVoidEnum");
    ASSERT_NE(voidEnum, nullptr);
    EXPECT_NE(voidEnum->m_pReturn, refresh->m_pReturn);
    // The special _NewEnum value left the shared one as it was: its Java type is still "void" and
    // its description empty.
    EXPECT_EQ(Text(voidEnum->m_pReturn->m_strJavaType), "java.util.Enumeration");
    EXPECT_EQ(Text(refresh->m_pReturn->m_strJavaType), "void");
    EXPECT_TRUE(refresh->m_pReturn->m_strDescription.IsEmpty());
}

// FUNCDESC's oVft is a byte offset, so slot 3 sits 12 bytes in for a 32-bit library and 24 bytes
// in for a 64-bit one. Both must give index 3.
TEST_F(MemberTest, VtableSlotIsTheSameFor32And64BitLibraries)
{
    // Both libraries declare IMapMembers on IUnknown: Refresh takes slot 3 after IUnknown's three.
    struct Case {
        const char* fixture;  // nullptr: the 64-bit mapping library
        const char* function;
        int slot;
    };
    const Case cases[] = {{nullptr, "Refresh", 3},
                          {nullptr, "Count", 4},
                          {"map_slots_win32", "Refresh", 3},
                          {"map_slots_win32", "Again", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture != nullptr ? c.fixture : "map_params") + " " + c.function);
        // Library() keeps the 32-bit fixture loaded until TearDown, while the info is in use.
        ITypeInfo* info = Type("IMapMembers", c.fixture != nullptr ? Library(c.fixture) : nullptr);
        FUNCDESC* desc =
            Function(info, c.function, c.function == std::string("Count") ? INVOKE_PROPERTYGET : INVOKE_FUNC);
        ASSERT_NE(desc, nullptr);
        const CMember member(info, desc);
        EXPECT_EQ(member.m_nVtblIndex, c.slot);
    }
}

TEST_F(MemberTest, ReturnValuesAndParametersKeepTheirMapping)
{
    const auto count = MakeMember("Count", INVOKE_PROPERTYGET);
    ASSERT_NE(count, nullptr);
    // Count's value comes from its [retval] parameter and keeps that flag and its VT_I4 type.
    EXPECT_TRUE(count->m_pReturn->m_bRetval);
    EXPECT_EQ(count->m_pReturn->m_nVarType, VT_I4);

    const auto plain = MakeMember("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->m_pReturn->m_bRetval);
    EXPECT_EQ(Text(plain->m_pReturn->m_strWrapperClass), "Integer");

    const auto lookup = MakeMember("Lookup");
    ASSERT_NE(lookup, nullptr);
    // Lookup's [retval] is not last, so it stays parameter 0 but keeps its flag.
    EXPECT_TRUE(lookup->GetParam(0)->m_bRetval);
    EXPECT_EQ(Text(lookup->GetParam(0)->m_strJavaType), "int");

    const auto shape = MakeMember("Shape");
    ASSERT_NE(shape, nullptr);
    const CParameter* copy = shape->GetParam(1);
    EXPECT_TRUE(copy->m_bOut);
    // After resolution, the out parameter is an array of the interface type qualified with the
    // fixture package "geo".
    EXPECT_EQ(Text(copy->ResolveJavaType(copy->m_strJavaType)), "geo.IMapTarget[]");
}

TEST_F(MemberTest, ParameterWithoutDirectionIsIn)
{
    const auto member = MakeMember("NoDirection");
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->m_arrParams.GetSize(), 1);
    EXPECT_TRUE(member->GetParam(0)->m_bIn);
    EXPECT_EQ(Text(member->GetParam(0)->m_strName), "loose");
}

// With the option off, plain functions keep their COM case, while accessors still get "get" or
// "is".
TEST_F(MemberTest, LowerCaseMemberNamesOffKeepsFunctionNames)
{
    g_bLowerCaseMemberNames = false;
    const auto refresh = MakeMember("Refresh");
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(Text(refresh->m_strName), "Refresh");
    // Accessors are named the same way with the option on or off.
    const auto count = MakeMember("Count", INVOKE_PROPERTYGET);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(Text(count->m_strName), "getCount");
    const auto visible = MakeMember("Visible", INVOKE_PROPERTYGET);
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(Text(visible->m_strName), "isVisible");
}

// The prefix comes from the global option when the member is built, so "tovu_" replaces "zz_" in
// both the parameter and the accessor name.
TEST_F(MemberTest, ClashPrefixFollowsTheOption)
{
    g_strClashPrefix = "tovu_";
    const auto nothing = MakeMember("Nothing");
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(Text(nothing->GetParam(0)->m_strName), "tovu_class");
    const auto cls = MakeMember("Class", INVOKE_PROPERTYGET);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(Text(cls->m_strName), "tovu_getClass");
}

// ---- dispinterface properties --------------------------------------------------------------

struct PropertyCase {
    const char* variable;
    const char* getter;
    const char* getterType;  // "%T" resolved
    const char* setter;
};

// Each variable gives two members, chosen by the bool: the getter has no parameters and returns
// the variable's type. The setter returns VT_VOID and takes one parameter, "rhs", of that type.
// Both keep the variable's memid and use vtable index 0.
TEST_F(MemberTest, DispinterfacePropertiesGiveGetterAndSetter)
{
    const PropertyCase cases[] = {
        {"Title", "getTitle", "String", "setTitle"},
        // No "is" for a boolean property variable.
        {"Enabled", "getEnabled", "boolean", "setEnabled"},
        {"Peer", "getPeer", "geo.IMapTarget", "setPeer"},
    };
    ITypeInfo* info = Type("DMapEvents");
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.variable);
        VARDESC* desc = Variable(info, c.variable);
        ASSERT_NE(desc, nullptr);

        // true builds the getter.
        const CMember getter(info, desc, true);
        EXPECT_EQ(Text(getter.m_strName), c.getter);
        EXPECT_EQ(Text(getter.m_strComName), c.variable);
        EXPECT_EQ(getter.m_invkind, INVOKE_PROPERTYGET);
        EXPECT_TRUE(getter.m_bProperty);
        EXPECT_EQ(getter.m_memid, desc->memid);
        EXPECT_EQ(getter.m_nVtblIndex, 0);
        EXPECT_EQ(Text(getter.m_pReturn->m_strName), "return value");
        EXPECT_EQ(Text(getter.m_pReturn->ResolveJavaType(getter.m_pReturn->m_strJavaType)), c.getterType);
        EXPECT_TRUE(getter.m_arrParams.IsEmpty());

        // false builds the setter.
        const CMember setter(info, desc, false);
        EXPECT_EQ(Text(setter.m_strName), c.setter);
        EXPECT_EQ(setter.m_invkind, INVOKE_PROPERTYPUT);
        EXPECT_TRUE(setter.m_bProperty);
        EXPECT_EQ(Text(setter.m_pReturn->m_strName), "return value");
        EXPECT_EQ(Text(setter.m_pReturn->m_strJavaType), "void");
        EXPECT_EQ(setter.m_pReturn->m_nVarType, VT_VOID);
        ASSERT_EQ(setter.m_arrParams.GetSize(), 1);
        EXPECT_EQ(Text(setter.GetParam(0)->m_strName), "rhs");
        EXPECT_EQ(Text(setter.GetParam(0)->ResolveJavaType(setter.GetParam(0)->m_strJavaType)), c.getterType);
    }
}

TEST_F(MemberTest, DispinterfaceMethod)
{
    // A dispinterface method is lower-cased like any other and keeps its memid, 10.
    const auto changed = MakeMember("Changed", INVOKE_FUNC, "DMapEvents");
    ASSERT_NE(changed, nullptr);
    ExpectMember(*changed, {"Changed", INVOKE_FUNC, "changed", false, "", "void", {"what"}});
    EXPECT_EQ(changed->m_memid, 10);
}

// ---- the constructor with an explicit parameter count ---------------------------------------

TEST_F(MemberTest, ExplicitParameterCountReadsOnlyThoseParameters)
{
    ITypeInfo* info = Type("IMapMembers");
    FUNCDESC* measure = Function(info, "Measure");
    ASSERT_NE(measure, nullptr);
    // With a count of 1, only "first" is read, and the other two are counted as omitted: 3 - 1 =
    // 2. The name stays "Measure" and the return is the function's own result, so this form skips
    // the lower-casing and the [retval] handling.
    const CMember first(info, measure, 1);
    EXPECT_EQ(Text(first.m_strName), "Measure");
    EXPECT_EQ(first.m_nOmittedParams, 2);
    EXPECT_EQ(ParamNames(first), std::vector<std::string>{"first"});
    // The function's own result, unchanged.
    EXPECT_EQ(Text(first.m_pReturn->m_strJavaType), "long");
    EXPECT_FALSE(first.m_pReturn->m_bRetval);

    FUNCDESC* put = Function(info, "Count", INVOKE_PROPERTYPUT);
    ASSERT_NE(put, nullptr);
    // The one put value is named rhs, with no position number, unlike rhs1 from the full
    // constructor.
    const CMember setter(info, put, 1);
    EXPECT_EQ(Text(setter.m_strName), "setCount");
    EXPECT_TRUE(setter.m_bProperty);
    EXPECT_EQ(ParamNames(setter), std::vector<std::string>{"rhs"});

    FUNCDESC* get = Function(info, "Visible", INVOKE_PROPERTYGET);
    ASSERT_NE(get, nullptr);
    // This form names the boolean getter "getVisible", where the full constructor gives
    // "isVisible".
    const CMember getter(info, get, 0);
    EXPECT_EQ(Text(getter.m_strName), "getVisible");
    EXPECT_TRUE(getter.m_bProperty);
    EXPECT_TRUE(getter.m_arrParams.IsEmpty());

    // More parameters than the function has are not read.
    const CMember all(info, measure, 7);
    EXPECT_EQ(all.m_arrParams.GetSize(), 3);
}

// ---- what the type information cannot give ------------------------------------------------

TEST(MemberFallbackTest, UnreadableNamesStillGiveJavaIdentifiers)
{
    // MapFakeTypeInfo fails every member lookup and GetNames returns no names. The COM name stays
    // empty, and the Java name falls back to "member" plus the memid in hex, so 0x60020000 gives
    // member60020000. The parameters are named by position: rhs1, rhs2.
    MapFakeTypeInfo info;
    ELEMDESC params[2] = {};
    params[0].tdesc.vt = VT_I4;  // no direction flags
    params[1].tdesc.vt = VT_BSTR;
    params[1].paramdesc.wParamFlags = PARAMFLAG_FIN;
    FUNCDESC desc = {};
    desc.memid = 0x60020000;
    desc.invkind = INVOKE_FUNC;
    desc.cParams = 2;
    desc.lprgelemdescParam = params;
    desc.elemdescFunc.tdesc.vt = VT_HRESULT;

    const bool warned = g_bParamDirectionWarned;
    // Marks the direction warning as already given while the member is built, then puts the saved
    // value back.
    g_bParamDirectionWarned = true;
    const CMember member(&info, &desc);
    g_bParamDirectionWarned = warned;

    EXPECT_EQ(Text(member.m_strComName), "");
    EXPECT_EQ(Text(member.m_strName), "member60020000");
    ASSERT_EQ(member.m_arrParams.GetSize(), 2);
    EXPECT_EQ(Text(member.GetParam(0)->m_strName), "rhs1");
    EXPECT_EQ(Text(member.GetParam(1)->m_strName), "rhs2");
    // A parameter without direction is treated as in.
    EXPECT_TRUE(member.GetParam(0)->m_bIn);
    EXPECT_FALSE(member.GetParam(0)->m_bOut);
}

}  // namespace
