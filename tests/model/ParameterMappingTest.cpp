/*
 * Checks how CParameter maps a type-library element description to its Java side: Java type,
 * VARTYPE, variant and wrapper names, primitive flag, description, default value, referenced type
 * kind and array flag. The parameterized suites pass Mapping rows to ExpectMapping, which builds a
 * CParameter from the first parameter of a named fixture function and compares each field. Other
 * tests build ELEMDESC, TYPEDESC and ARRAYDESC values by hand to reach cases the fixture libraries
 * don't hold. Options such as g_bArraysAsObjects, g_bTreatInStarAsIn, g_bAttemptNonDual and
 * g_strClashPrefix are globals, set before the CParameter is built and then read back from its
 * fields. Java types and descriptions that name a referenced type keep a %T placeholder, which
 * ResolveJavaType replaces with the qualified name.
 */
#include "CParameter.h"
#include "MapFakeTypeInfo.h"
#include "MappingFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace mapping_test;

namespace {

// What the mapping gives for one declaration.
struct Mapping {
    // Name passed to the fixture's Type lookup; together with function it picks the declaration
    // under test.
    const char* interfaceName;
    const char* function;  // each function of the fixture has one parameter of the case
    const char* javaType;  // "%T" resolved
    // Compared with m_nVarType. For by-reference values it includes VT_BYREF (0x4000), so 0x4003
    // is VT_BYREF | VT_I4.
    int varType;
    const char* variantType;
    const char* wrapper;
    // For an enum reference this stays false even though the wrapper is Integer, as the InEnum row
    // shows.
    bool primitive;
    const char* description;  // "%T" resolved
    const char* defaultValue;
    // TYPEKIND of the referenced type, or kNone (TKIND_MAX) when no user-defined type is
    // referenced.
    int refTypeKind;
    // Set for SAFEARRAY and fixed-size array declarations; a by-reference holder such as the int[]
    // of an out long leaves it false.
    bool array;
};

// gtest finds this overload by argument-dependent lookup in the same namespace, and uses it to
// name a failing row as Interface::Function instead of printing the struct's bytes.
void PrintTo(const Mapping& m, std::ostream* os)
{
    *os << m.interfaceName << "::" << m.function;
}

// Extends MappingFixture with two helpers: building one CParameter per fixture function and
// comparing it field by field with a Mapping row. The WithParamInterface base lets the derived
// suites take rows from INSTANTIATE_TEST_SUITE_P, while TEST_F tests use the helpers directly.
class ParameterMappingTest : public MappingFixture, public ::testing::WithParamInterface<Mapping>
{
protected:
    // Returns null when the function isn't found or takes no parameter, so callers assert before
    // use. The CParameter gets a pointer into desc together with the info that desc came from.
    std::unique_ptr<CParameter> MakeParameter(const char* interfaceName, const char* function)
    {
        ITypeInfo* info = Type(interfaceName);
        FUNCDESC* desc = Function(info, function);
        if (desc == nullptr || desc->cParams < 1)
            return nullptr;
        // The case's name: the parameter name the fixture gives is the function's, lower-cased.
        BSTR names[2] = {};
        UINT count = 0;
        // For a function's memid, GetNames fills slot 0 with the function name and the later slots
        // with parameter names; a limit of 2 fetches at most the first parameter's name.
        info->GetNames(desc->memid, names, 2, &count);
        // A count of 1 means only the function's name came back; null is passed then instead of
        // reading the unset slot.
        const CString name(count > 1 ? names[1] : nullptr);
        // Every BSTR GetNames returned is freed, after name has been built from it.
        for (UINT i = 0; i < count; ++i)
            SysFreeString(names[i]);
        // Only the first parameter is mapped, since each fixture function carries its case there.
        // The third argument is the flag that sets m_bOptional, as VoidValues shows.
        return std::make_unique<CParameter>(&desc->lprgelemdescParam[0], name.str(), false, info);
    }

    // ASSERT_NE returns only from this helper, so a test calling it several times goes on to its
    // later calls. The Java type and the description are resolved before comparing because they
    // keep %T in place of a referenced type's name.
    void ExpectMapping(const Mapping& m)
    {
        const auto param = MakeParameter(m.interfaceName, m.function);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(Text(param->ResolveJavaType(param->m_strJavaType)), m.javaType);
        EXPECT_EQ(param->m_nVarType, m.varType);
        EXPECT_EQ(Text(param->m_strVariantType), m.variantType);
        EXPECT_EQ(Text(param->m_strWrapperClass), m.wrapper);
        EXPECT_EQ(param->m_bPrimitive, m.primitive);
        EXPECT_EQ(Text(param->ResolveJavaType(param->m_strDescription)), m.description);
        EXPECT_EQ(Text(param->m_strDefaultValue), m.defaultValue);
        EXPECT_EQ(param->m_nRefTypeKind, m.refTypeKind);
        EXPECT_EQ(param->m_bArray, m.array);
    }
};

// ---- every row of the VARTYPE table, passed [in] by value --------------------------------

class VarTypeRowTest : public ParameterMappingTest
{
};

// Runs once per row below. Each row names an IMapRows function whose one parameter is an [in]
// value of the row's VARTYPE.
TEST_P(VarTypeRowTest, MapsTheRow)
{
    ExpectMapping(GetParam());
}

// Rows without a referenced type expect TKIND_MAX, the same value VoidValues checks on a default
// CParameter.
constexpr int kNone = TKIND_MAX;

// The rows show which VARTYPEs share Java types. VT_CY, VT_ERROR, VT_I8, VT_UI8 and VT_HRESULT all
// map to long. VT_UNKNOWN takes the DISPATCH variant name and VT_HRESULT the ERROR one. VT_DECIMAL
// has no row of its own, so it becomes Object, with its number 14 in both the Java type and the
// description.
INSTANTIATE_TEST_SUITE_P(
    Rows, VarTypeRowTest,
    ::testing::Values(
        Mapping{"IMapRows", "RowI2", "short", VT_I2, "I2", "Short", true, "The i2", "0", kNone, false},
        Mapping{"IMapRows", "RowI4", "int", VT_I4, "I4", "Integer", true, "The i4", "0", kNone, false},
        Mapping{"IMapRows", "RowR4", "float", VT_R4, "R4", "Float", true, "The r4", "0.0F", kNone, false},
        Mapping{"IMapRows", "RowR8", "double", VT_R8, "R8", "Double", true, "The r8", "0.0", kNone, false},
        Mapping{"IMapRows", "RowCy", "long", VT_CY, "CY", "Long", true, "Automation Currency type", "0",
                kNone, false},
        Mapping{"IMapRows", "RowDate", "java.util.Date", VT_DATE, "DATE", "", false, "The date", "null",
                kNone, false},
        Mapping{"IMapRows", "RowBstr", "String", VT_BSTR, "BSTR", "", false, "The bstr", "null", kNone,
                false},
        Mapping{"IMapRows", "RowDispatch", "Object", VT_DISPATCH, "DISPATCH", "", false,
                "A reference to another Automation Object (IDispatch)", "null", kNone, false},
        Mapping{"IMapRows", "RowError", "long", VT_ERROR, "ERROR", "Long", true, "An error code", "0", kNone,
                false},
        Mapping{"IMapRows", "RowBool", "boolean", VT_BOOL, "BOOL", "Boolean", true, "The flag", "false",
                kNone, false},
        Mapping{"IMapRows", "RowVariant", "Object", VT_VARIANT, "VARIANT", "", false, "A Variant", "null",
                kNone, false},
        Mapping{"IMapRows", "RowUnknown", "Object", VT_UNKNOWN, "DISPATCH", "", false,
                "A reference to another Object (IUnknown)", "null", kNone, false},
        Mapping{"IMapRows", "RowI1", "byte", VT_I1, "I1", "Byte", true, "An signed byte", "0", kNone, false},
        Mapping{"IMapRows", "RowUi1", "byte", VT_UI1, "UI1", "Byte", true, "An unsigned byte", "0", kNone,
                false},
        Mapping{"IMapRows", "RowUi2", "short", VT_UI2, "UI2", "Short", true, "The ui2", "0", kNone, false},
        Mapping{"IMapRows", "RowUi4", "int", VT_UI4, "UI4", "Integer", true, "The ui4", "0", kNone, false},
        Mapping{"IMapRows", "RowI8", "long", VT_I8, "I8", "Long", true, "Signed 64-bit int", "0", kNone,
                false},
        Mapping{"IMapRows", "RowUi8", "long", VT_UI8, "UI8", "Long", true, "Unsigned 64-bit int", "0", kNone,
                false},
        Mapping{"IMapRows", "RowInt", "int", VT_INT, "INT", "Integer", true, "The i", "0", kNone, false},
        Mapping{"IMapRows", "RowUint", "int", VT_UINT, "UINT", "Integer", true, "The ui", "0", kNone, false},
        Mapping{"IMapRows", "RowLpstr", "String", VT_LPSTR, "LPSTR", "", false, "A String", "null", kNone,
                false},
        Mapping{"IMapRows", "RowLpwstr", "String", VT_LPWSTR, "LPWSTR", "", false, "A String", "null", kNone,
                false},
        Mapping{"IMapRows", "RowDecimal", "/* UNSUPPORTED TYPE: 14 */ Object", VT_DECIMAL, "VARIANT", "",
                false, "An UNSUPPORTED non-automation type: 14", "null", kNone, false},
        Mapping{"IMapRows", "RowHresult", "long", VT_HRESULT, "ERROR", "Long", true, "An error code", "0",
                kNone, false}));

// ---- pointers, arrays, references to other types -----------------------------------------

class ShapeMappingTest : public ParameterMappingTest
{
};

// Direction and indirection change the mapping. An out or in/out pointer becomes a one-element
// Java array holder, and VT_BYREF (0x4000) is added to its VARTYPE. A retval pointer maps to the
// plain type. An [in] VARIANT* stays Object while its VARTYPE still carries VT_BYREF.
TEST_P(ShapeMappingTest, MapsTheDeclaration)
{
    ExpectMapping(GetParam());
}

// SAFEARRAY rows set array and add Array to the variant name, so I4 becomes I4Array; an out
// SAFEARRAY adds one more [] for the holder, so int[] becomes int[][]. Interface references map to
// UNKNOWN, dual and coclass references to DISPATCH. An enum reference maps to int/I4 with wrapper
// Integer but primitive false. Each typedef level appends one " (A  COM typedef) " to the
// description, so the two-level chain shows it twice.
INSTANTIATE_TEST_SUITE_P(
    Declarations, ShapeMappingTest,
    ::testing::Values(Mapping{"IMapShapes", "OutLong", "int[]", 0x4003, "I4", "", false, "The outLong", "0",
                              kNone, false},
                      Mapping{"IMapShapes", "InOutVariant", "Object[]", 0x400C, "VARIANT", "", false,
                              "A Variant", "null", kNone, false},
                      Mapping{"IMapShapes", "InVariantPtr", "Object", 0x400C, "VARIANT", "", false,
                              "A Variant", "null", kNone, false},
                      Mapping{"IMapShapes", "InBstrPtr", "String[]", 0x4008, "BSTR", "", false,
                              "The inBstrPtr", "null", kNone, false},
                      Mapping{"IMapShapes", "RetvalBstr", "String", VT_BSTR, "BSTR", "", false,
                              "The retvalBstr", "null", kNone, false},
                      Mapping{"IMapShapes", "InSafeArray", "int[]", VT_I4, "I4Array", "", false,
                              "The inSafeArray", "null", kNone, true},
                      Mapping{"IMapShapes", "OutSafeArray", "int[][]", 0x4003, "I4Array", "", false,
                              "The outSafeArray", "null", kNone, true},
                      Mapping{"IMapShapes", "RetvalSafeArray", "String[]", VT_BSTR, "BSTRArray", "", false,
                              "The retvalSafeArray", "null", kNone, true},
                      Mapping{"IMapShapes", "InSafeArrayPtr", "int[]", VT_I4, "I4Array", "", false,
                              "The inSafeArrayPtr", "null", kNone, true},
                      Mapping{"IMapShapes", "InInterface", "geo.IMapTarget", VT_USERDEFINED, "UNKNOWN", "",
                              false, "A reference to a geo.IMapTarget", "null", TKIND_INTERFACE, false},
                      Mapping{"IMapShapes", "OutInterface", "geo.IMapTarget[]", 0x401D, "UNKNOWN", "", false,
                              "A reference to a geo.IMapTarget", "null", TKIND_INTERFACE, false},
                      Mapping{"IMapShapes", "RetvalInterface", "geo.IMapTarget", VT_USERDEFINED, "UNKNOWN",
                              "", false, "A reference to a geo.IMapTarget", "null", TKIND_INTERFACE, false},
                      Mapping{"IMapShapes", "InDual", "geo.IMapDual", VT_USERDEFINED, "DISPATCH", "", false,
                              "A reference to a geo.IMapDual", "null", TKIND_DISPATCH, false},
                      Mapping{"IMapShapes", "InCoclass", "geo.MapThing", VT_USERDEFINED, "DISPATCH", "",
                              false, "A reference to a geo.MapThing", "null", TKIND_COCLASS, false},
                      Mapping{"IMapShapes", "InEnum", "int", VT_I4, "I4", "Integer", false,
                              "A geo.MapColor constant", "0", TKIND_ENUM, false},
                      Mapping{"IMapShapes", "OutEnum", "int[]", 0x4003, "I4", "", false,
                              "A geo.MapColor constant", "0", TKIND_ENUM, false},
                      Mapping{"IMapShapes", "InEnumArray", "int[]", VT_I4, "I4", "", false,
                              "A geo.MapColor constant array", "null", TKIND_ENUM, true},
                      Mapping{"IMapShapes", "InRecord", "geo.MapPoint", VT_RECORD, "RECORD", "", false,
                              "A Structure: geo.MapPoint", "null", TKIND_RECORD, false},
                      Mapping{"IMapShapes", "OutRecord", "geo.MapPoint[]", 0x4024, "RECORD", "", false,
                              "A Structure: geo.MapPoint", "null", TKIND_RECORD, false},
                      Mapping{"IMapShapes", "InVoidPtr", "int", VT_VOID, "I4", "Integer", true, "A COM void*",
                              "0", kNone, false},
                      Mapping{"IMapShapes", "InTypedef", "int", VT_I4, "I4", "Integer", true,
                              "The inTypedef (A  COM typedef) ", "0", kNone, false},
                      Mapping{"IMapShapes", "InTypedefChain", "int", VT_I4, "I4", "Integer", true,
                              "The inTypedefChain (A  COM typedef)  (A  COM typedef) ", "0", kNone, false},
                      // An out value through a typedef travels by reference like one without it.
                      Mapping{"IMapShapes", "OutTypedef", "int[]", 0x4003, "I4", "", false,
                              "The outTypedef (A  COM typedef) ", "0", kNone, false},
                      Mapping{"IMapShapes", "InLpstrPtr", "String[]", 0x401E, "LPLPSTR", "", false,
                              "A String", "null", kNone, false},
                      Mapping{"IMapShapes", "RetvalLpwstr", "String", VT_LPWSTR, "LPLPWSTR", "", false,
                              "A String", "null", kNone, false}));

// ---- options -----------------------------------------------------------------------------

class ArraysAsObjectsTest : public ParameterMappingTest
{
protected:
    // The flag is set after the base SetUp, so it holds for every CParameter the test builds,
    // whatever the base sets.
    void SetUp() override
    {
        ParameterMappingTest::SetUp();
        g_bArraysAsObjects = true;
    }
};

// Same comparison as the other suites, but every CParameter here is built with g_bArraysAsObjects
// on.
TEST_P(ArraysAsObjectsTest, MapsArraysToObject)
{
    ExpectMapping(GetParam());
}

// A SAFEARRAY becomes a single Object, and VT_ARRAY (0x2000) joins the VARTYPE: 0x2003 is VT_ARRAY
// | VT_I4, and the out case, 0x6003, also adds VT_BYREF and an Object[] holder. The variant name
// becomes plain Array.
INSTANTIATE_TEST_SUITE_P(Declarations, ArraysAsObjectsTest,
                         ::testing::Values(
                             // The element's primitive flag stays: the proxy writer relies on it.
                             Mapping{"IMapShapes", "InSafeArray", "Object", 0x2003, "Array", "", true,
                                     "The inSafeArray", "null", kNone, true},
                             Mapping{"IMapShapes", "OutSafeArray", "Object[]", 0x6003, "Array", "", false,
                                     "The outSafeArray", "null", kNone, true},
                             Mapping{"IMapShapes", "RetvalSafeArray", "Object", 0x2008, "Array", "", false,
                                     "The retvalSafeArray", "null", kNone, true}));

// Only [in] pointers change. InBstrPtr drops its holder, going from String[] to String, while its
// VARTYPE keeps VT_BYREF as 0x4008.
TEST_F(ParameterMappingTest, TreatInStarAsInPassesInPointersByValue)
{
    g_bTreatInStarAsIn = true;
    ExpectMapping({"IMapShapes", "InBstrPtr", "String", 0x4008, "BSTR", "", false, "The inBstrPtr", "null",
                   kNone, false});
    // Out values still travel in holders.
    ExpectMapping(
        {"IMapShapes", "OutLong", "int[]", 0x4003, "I4", "", false, "The outLong", "0", kNone, false});
}

// ---- references to types of a library that does not map to Java ------------------------

TEST_F(ParameterMappingTest, ReferencesToUnmappedTypesBecomeObject)
{
    // After Unmap, every reference maps to Object and the type name after "A reference to a " is
    // empty. Interfaces get VT_UNKNOWN, dual interfaces and coclasses VT_DISPATCH, and a record
    // keeps VT_RECORD even though its Java type is Object.
    Unmap();
    ExpectMapping({"IMapShapes", "InInterface", "Object", VT_UNKNOWN, "UNKNOWN", "", false,
                   "A reference to a ", "null", TKIND_INTERFACE, false});
    ExpectMapping({"IMapShapes", "InDual", "Object", VT_DISPATCH, "DISPATCH", "", false, "A reference to a ",
                   "null", TKIND_DISPATCH, false});
    ExpectMapping({"IMapShapes", "InCoclass", "Object", VT_DISPATCH, "DISPATCH", "", false,
                   "A reference to a ", "null", TKIND_COCLASS, false});
    ExpectMapping({"IMapShapes", "InRecord", "Object", VT_RECORD, "RECORD", "", false,
                   "A Structure: ", "null", TKIND_RECORD, false});
}

// A coclass whose only interface is left out (a plain vtable interface with AttemptNonDual
// off) gets no Java class: once loading is done a reference to it reads as one whose library
// is not mapped. With the interface kept the reference stays.
TEST_F(ParameterMappingTest, ReferenceToCoclassWithoutInterfacesBecomesObject)
{
    struct Case {
        bool attemptNonDual;
        const char* javaType;
        int varType;
        const char* description;
    };
    // In the first case AttemptNonDual is off, so the coclass's only interface gets no Java class
    // and the reference falls back to Object with VT_DISPATCH. In the second case the interface is
    // kept, so the reference stays VT_USERDEFINED.
    for (const Case& c : {Case{false, "Object", VT_DISPATCH, "A reference to a "},
                          Case{true, "geo.MapThing", VT_USERDEFINED, "A reference to a geo.MapThing"}}) {
        g_bAttemptNonDual = c.attemptNonDual;
        const auto param = MakeParameter("IMapShapes", "InCoclass");
        ASSERT_NE(param, nullptr);
        // Called after the parameter is built, as the end of loading would; in the second case it
        // leaves the mapping as it was made.
        param->UnmapClassWithoutInterfaces();
        EXPECT_EQ(Text(param->ResolveJavaType(param->m_strJavaType)), c.javaType);
        EXPECT_EQ(param->m_nVarType, c.varType);
        EXPECT_EQ(Text(param->ResolveJavaType(param->m_strDescription)), c.description);
        // m_bRefMapped follows whether the reference still has a Java class; the type kind stays
        // TKIND_COCLASS either way.
        EXPECT_EQ(param->m_bRefMapped, c.attemptNonDual);
        EXPECT_EQ(param->m_nRefTypeKind, TKIND_COCLASS);
        // Emptied between cases so the second build meets no type registered during the first.
        ClearTypeRegistries();
    }
}

// A reference keeps a pointer to its type's model object in m_pRefType, and stores %T in both
// m_strRefTypeName and m_strJavaType; the qualified name appears only when ResolveJavaType runs.
TEST_F(ParameterMappingTest, ReferencedTypeKeepsItsModelObject)
{
    const auto param = MakeParameter("IMapShapes", "InInterface");
    ASSERT_NE(param, nullptr);
    ASSERT_NE(param->m_pRefType, nullptr);
    EXPECT_EQ(Text(param->m_pRefType->m_strName), "IMapTarget");
    EXPECT_TRUE(param->m_bRefMapped);
    EXPECT_EQ(Text(param->m_strRefTypeName), "%T");
    EXPECT_EQ(Text(param->GetRefTypeGuid()), "5d0c6a10-7e21-4b6e-9a51-3f0f6b2a0002");
    EXPECT_EQ(Text(param->m_strJavaType), "%T");

    // An enumeration reference keeps no name text.
    const auto color = MakeParameter("IMapShapes", "InEnum");
    ASSERT_NE(color, nullptr);
    // An enum reference maps to int, so there is no %T to keep, yet the model object is still
    // held.
    EXPECT_TRUE(color->m_strRefTypeName.IsEmpty());
    EXPECT_NE(color->m_pRefType, nullptr);

    // Without a reference there is no GUID and nothing to resolve.
    const auto plain = MakeParameter("IMapRows", "RowI4");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_pRefType, nullptr);
    EXPECT_EQ(Text(plain->GetRefTypeGuid()), "");
    // With m_pRefType null, ResolveJavaType returns its argument unchanged, %T included.
    EXPECT_EQ(Text(plain->ResolveJavaType("%T[]")), "%T[]");
}

// With an empty package the qualified name is the bare type name, and ResolveJavaType replaces
// every %T, not only the first.
TEST_F(ParameterMappingTest, ResolveJavaTypeWithoutPackageGivesTheBareName)
{
    Register("");
    const auto param = MakeParameter("IMapShapes", "OutRecord");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(Text(param->ResolveJavaType(param->m_strJavaType)), "MapPoint[]");
    EXPECT_EQ(Text(param->ResolveJavaType("a %T and a %T")), "a MapPoint and a MapPoint");
}

// ---- record fields -----------------------------------------------------------------------

TEST_F(ParameterMappingTest, FixedSizeArrayFieldRecordsItsBounds)
{
    // A record field is built from its VARDESC's element description, the same way a parameter is.
    // Cells is a fixed 3 by 4 array, mapped to int[][] with I4Array.
    ITypeInfo* grid = Type("MapGrid");
    VARDESC* cells = Variable(grid, "Cells");
    ASSERT_NE(cells, nullptr);
    const CParameter field(&cells->elemdescVar, "Cells", false, grid);
    // Only the first letter is lowered: Cells becomes cells.
    EXPECT_EQ(Text(field.m_strName), "cells");
    EXPECT_EQ(Text(field.m_strJavaType), "int[][]");
    EXPECT_EQ(field.m_nVarType, VT_I4);
    EXPECT_EQ(Text(field.m_strVariantType), "I4Array");
    EXPECT_TRUE(field.m_bArray);
    EXPECT_FALSE(field.m_bPrimitive);
    EXPECT_EQ(Text(field.m_strDefaultValue), "null");
    // MaxBounds slots in all: the two dimensions come first, and every unused slot holds -1.
    const int expected[CParameter::MaxBounds] = {3, 4, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int d = 0; d < CParameter::MaxBounds; ++d)
        EXPECT_EQ(field.m_anBounds[d], expected[d]) << "dimension " << d;

    VARDESC* colors = Variable(grid, "Colors");
    ASSERT_NE(colors, nullptr);
    const CParameter colorField(&colors->elemdescVar, "Colors", false, grid);
    EXPECT_EQ(Text(colorField.m_strJavaType), "int[]");
    EXPECT_EQ(colorField.m_nVarType, VT_I4);
    EXPECT_EQ(colorField.m_nRefTypeKind, TKIND_ENUM);
    // An enum array field keeps its single size of 2 and maps like int[].
    EXPECT_EQ(colorField.m_anBounds[0], 2);

    VARDESC* corner = Variable(grid, "Corner");
    ASSERT_NE(corner, nullptr);
    const CParameter cornerField(&corner->elemdescVar, "Corner", false, grid);
    EXPECT_EQ(Text(cornerField.ResolveJavaType(cornerField.m_strJavaType)), "geo.MapPoint");
    EXPECT_EQ(cornerField.m_nVarType, VT_RECORD);
    // A record field that is no array keeps -1 in its first slot.
    EXPECT_EQ(cornerField.m_anBounds[0], -1);
}

// ---- descriptions the type library cannot give --------------------------------------------

TEST_F(ParameterMappingTest, UnreadableReferenceIsReportedInTheDescription)
{
    // The hreftype names no type this info can open. The parameter then maps to Object with
    // VT_VOID, carries the error text as its description and holds no model object.
    ELEMDESC elem = {};
    elem.tdesc.vt = VT_USERDEFINED;
    elem.tdesc.hreftype = 0x7ffffff0;
    elem.paramdesc.wParamFlags = PARAMFLAG_FIN;
    const CParameter param(&elem, "Broken", false, Type("IMapShapes"));
    EXPECT_EQ(Text(param.m_strJavaType), "Object");
    EXPECT_EQ(param.m_nVarType, VT_VOID);
    EXPECT_EQ(Text(param.m_strDescription), "Error: Unable to open type library which describes this type");
    EXPECT_EQ(param.m_pRefType, nullptr);
}

// A VARTYPE with no table row becomes Object, with its number inside a comment in the Java type
// and in the description, and uses the VARIANT variant name. A bare VT_RECORD, not reached through
// a user-defined reference, has no row either.
TEST(ParameterTableTest, UnsupportedVarTypesNameTheirNumber)
{
    struct Case {
        VARTYPE vt;
        const char* javaType;
        const char* description;
    };
    const Case cases[] = {
        {VT_DECIMAL, "/* UNSUPPORTED TYPE: 14 */ Object", "An UNSUPPORTED non-automation type: 14"},
        {15, "/* UNSUPPORTED TYPE: 15 */ Object", "An UNSUPPORTED non-automation type: 15"},
        {VT_RECORD, "/* UNSUPPORTED TYPE: 36 */ Object", "An UNSUPPORTED non-automation type: 36"},
        {VT_FILETIME, "/* UNSUPPORTED TYPE: 64 */ Object", "An UNSUPPORTED non-automation type: 64"},
    };
    for (const Case& c : cases) {
        ELEMDESC elem = {};
        elem.tdesc.vt = c.vt;
        elem.paramdesc.wParamFlags = PARAMFLAG_FIN;
        // A null type info is enough, because none of these cases references another type.
        const CParameter param(&elem, "value", false, nullptr);
        EXPECT_EQ(Text(param.m_strJavaType), c.javaType);
        EXPECT_EQ(Text(param.m_strVariantType), "VARIANT");
        EXPECT_EQ(Text(param.m_strDescription), c.description);
        EXPECT_EQ(Text(param.m_strDefaultValue), "null");
        EXPECT_EQ(param.m_nVarType, c.vt);
    }
}

TEST(ParameterTableTest, SafeArrayAsElementTypeHasItsOwnRow)
{
    // A SAFEARRAY whose element is itself a SAFEARRAY: the element row is the SAFEARRAY row.
    TYPEDESC inner = {};
    inner.vt = VT_I4;
    TYPEDESC element = {};
    element.vt = VT_SAFEARRAY;
    element.lptdesc = &inner;
    ELEMDESC elem = {};
    elem.tdesc.vt = VT_SAFEARRAY;
    elem.tdesc.lptdesc = &element;
    // The outer SAFEARRAY takes the row of its SAFEARRAY element: Object[] with VARIANTArray, and
    // a description marking the type unsupported.
    const CParameter param(&elem, "nested", false, nullptr);
    EXPECT_EQ(Text(param.m_strJavaType), "Object[]");
    EXPECT_EQ(Text(param.m_strVariantType), "VARIANTArray");
    EXPECT_EQ(Text(param.m_strDescription),
              "A SAFEARRAY (UNSUPPORTED: arrays are currently only supported in VARIANTs.  Contact "
              "Calleth if you would like to see this type supported)");
}

TEST(ParameterTableTest, VoidValues)
{
    // A default-built CParameter is a void result: void Java type, the text null as wrapper,
    // VT_VOID, TKIND_MAX, and empty name and texts.
    const CParameter none;
    EXPECT_EQ(Text(none.m_strJavaType), "void");
    EXPECT_EQ(Text(none.m_strWrapperClass), "null");
    EXPECT_EQ(none.m_nVarType, VT_VOID);
    EXPECT_EQ(none.m_nRefTypeKind, TKIND_MAX);
    EXPECT_FALSE(none.m_bPrimitive);
    EXPECT_TRUE(none.m_strName.IsEmpty());
    EXPECT_TRUE(none.m_strVariantType.IsEmpty());
    EXPECT_TRUE(none.m_strDescription.IsEmpty());
    EXPECT_TRUE(none.m_strDefaultValue.IsEmpty());

    // Without a type description: void, named, no description.
    const CParameter setterResult(nullptr, "return value", true, nullptr);
    // A null ELEMDESC gives the same void mapping, but keeps the given name and the optional flag
    // passed as true.
    EXPECT_EQ(Text(setterResult.m_strJavaType), "void");
    EXPECT_EQ(setterResult.m_nVarType, VT_VOID);
    EXPECT_EQ(Text(setterResult.m_strName), "return value");
    EXPECT_TRUE(setterResult.m_bOptional);
    EXPECT_TRUE(setterResult.m_strDescription.IsEmpty());
}

// cDims says 12, but only MaxBounds (10) sizes are kept, and the Java type gets ten [] pairs.
TEST(ParameterTableTest, MoreThanTenDimensionsAreCappedAtTen)
{
    // An ARRAYDESC with space for twelve bounds.
    struct {
        ARRAYDESC desc;
        // ARRAYDESC declares room for one bound; the eleven laid out after it make room for the
        // twelve that cDims announces.
        SAFEARRAYBOUND more[11];
    } array = {};
    array.desc.tdescElem.vt = VT_I2;
    array.desc.cDims = 12;
    SAFEARRAYBOUND* bounds = array.desc.rgbounds;
    for (int d = 0; d < 12; ++d)
        bounds[d].cElements = static_cast<ULONG>(d + 1);
    ELEMDESC elem = {};
    elem.tdesc.vt = VT_CARRAY;
    elem.tdesc.lpadesc = &array.desc;
    const CParameter param(&elem, "cube", false, nullptr);
    for (int d = 0; d < CParameter::MaxBounds; ++d)
        EXPECT_EQ(param.m_anBounds[d], d + 1);
    EXPECT_EQ(Text(param.m_strJavaType), "short[][][][][][][][][][]");
    EXPECT_EQ(Text(param.m_strVariantType), "I2Array");
}

TEST(ParameterTableTest, DimensionSizesStayWithTheirValue)
{
    // Arrays of one to four dimensions, made side by side and one after another after others were
    // released: each value reads its own sizes, and -1 past its last dimension.
    struct {
        ARRAYDESC desc;
        SAFEARRAYBOUND more[3];
    } arrays[4] = {};
    ELEMDESC elems[4] = {};
    for (int a = 0; a < 4; ++a) {
        arrays[a].desc.tdescElem.vt = VT_I4;
        arrays[a].desc.cDims = static_cast<USHORT>(a + 1);
        SAFEARRAYBOUND* bounds = arrays[a].desc.rgbounds;
        for (int d = 0; d <= a; ++d)
            bounds[d].cElements = static_cast<ULONG>(10 * (a + 1) + d);
        elems[a].tdesc.vt = VT_CARRAY;
        elems[a].tdesc.lpadesc = &arrays[a].desc;
    }
    const auto check = [](const CParameter& param, int a) {
        for (int d = 0; d < CParameter::MaxBounds; ++d)
            EXPECT_EQ(param.m_anBounds[d], d <= a ? 10 * (a + 1) + d : -1)
                << "array " << a << " dimension " << d;
    };
    // The four-dimensional value lives across both rounds while the others are built and destroyed
    // around it.
    auto kept = std::make_unique<CParameter>(&elems[3], "kept", false, nullptr);
    for (int round = 0; round < 2; ++round) {
        // Destroyed at the end of each round, so the second round builds after three CParameters
        // were released.
        std::unique_ptr<CParameter> values[3];
        // The second round makes them in the other order, so that smaller arrays come after
        // larger ones.
        for (int i = 0; i < 3; ++i) {
            // Round 0 builds a = 0, 1, 2; round 1 builds a = 2, 1, 0.
            const int a = round == 0 ? i : 2 - i;
            values[a] = std::make_unique<CParameter>(&elems[a], "value", false, nullptr);
        }
        for (int a = 0; a < 3; ++a)
            check(*values[a], a);
        check(*kept, 3);
    }
    // A value that is no fixed-size array has no sizes.
    ELEMDESC plain = {};
    plain.tdesc.vt = VT_I4;
    const CParameter scalar(&plain, "scalar", false, nullptr);
    EXPECT_EQ(scalar.m_anBounds[0], -1);
}

// The first letter is lowered. A Java keyword, in either case, gets g_strClashPrefix in front,
// while ShapeProxy gets the prefix appended instead. The empty name stays empty.
TEST(ParameterTableTest, NamesAreLowerCasedAndGuarded)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // Saved and put back so later tests see the earlier prefix; EXPECT failures don't return
    // early, so the restore always runs.
    const CString saved = g_strClashPrefix;
    g_strClashPrefix = "zz_";
    const Case cases[] = {{"Value", "value"},
                          {"class", "zz_class"},
                          {"Class", "zz_class"},
                          {"ShapeProxy", "shapeProxyzz_"},
                          {"", ""},
                          {"x", "x"}};
    for (const Case& c : cases) {
        ELEMDESC elem = {};
        elem.tdesc.vt = VT_I4;
        const CParameter param(&elem, c.name, false, nullptr);
        EXPECT_EQ(Text(param.m_strName), c.expected) << c.name;
    }
    g_strClashPrefix = saved;
}

}  // namespace

namespace {

// Following the alias never reaches a type that isn't an alias, so the mapping stops there and
// treats the value as a VARIANT: Object with default null.
TEST(ParameterAliasTest, TypedefCycleEndsAsAVariant)
{
    // A typedef whose target is itself.
    MapFakeTypeInfo loop;
    loop.m_name = "Loop";
    loop.m_attr.typekind = TKIND_ALIAS;
    loop.m_attr.tdescAlias.vt = VT_USERDEFINED;
    loop.m_attr.tdescAlias.hreftype = 1;

    ELEMDESC elem = {};
    elem.tdesc.vt = VT_USERDEFINED;
    elem.tdesc.hreftype = 1;
    elem.paramdesc.wParamFlags = PARAMFLAG_FIN;
    const CParameter param(&elem, "Looped", false, &loop);
    EXPECT_EQ(Text(param.m_strJavaType), "Object");
    EXPECT_EQ(param.m_nVarType, VT_VARIANT);
    EXPECT_EQ(Text(param.m_strVariantType), "VARIANT");
    EXPECT_EQ(Text(param.m_strDefaultValue), "null");
    // Every reference taken was given back.
    EXPECT_EQ(loop.m_nRefs, 1u);
    // Empties the registries so later tests start without anything this build registered.
    ClearTypeRegistries();
}

}  // namespace

// A parameter's Java name starts with a lower-case letter; in a client's single-byte locale
// the first byte of a name that starts beyond ASCII stays as it is.
TEST(ParameterNameTest, OnlyAnAsciiFirstLetterIsLoweredInASingleByteLocale)
{
    // With a single-byte locale set, Count still becomes count, while a name whose first byte lies
    // outside ASCII must keep that byte.
    drevik::test::ScopedGermanLocale latin1("ISO-8859-1");
    for (const auto& [name, java] : {std::pair<std::string, std::string>{"Count", "count"},
                                     {"\xC3\x9C"
                                      "bung",
                                      "\xC3\x9C"
                                      "bung"}}) {
        ELEMDESC elem = {};
        elem.tdesc.vt = VT_I4;
        elem.paramdesc.wParamFlags = PARAMFLAG_FIN;
        const CParameter param(&elem, name, false, nullptr);
        EXPECT_EQ(Text(param.m_strName.Text()), java);
    }
}
