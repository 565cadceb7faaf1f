/*
 * Checks how CParameter turns a parameter's default into m_strDefaultValue and m_bOptional. The
 * parameterised test reads one-parameter methods of IMapDefaults through MappingFixture. The other
 * tests build an ELEMDESC with a PARAMDESCEX in memory, so the flags and the stored variant can be
 * set directly. The last test also checks JavaDefaultLiteral, with a German locale set.
 */
#include "CParameter.h"
#include "JavaNames.h"
#include "MappingFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace mapping_test;

namespace {

// `function` names a method of IMapDefaults with one parameter; `defaultValue` is the text
// expected in m_strDefaultValue.
struct DefaultCase {
    const char* function;
    const char* defaultValue;
    bool optional;
};

// gtest prints a failing parameter through this PrintTo, so the report shows the method name
// instead of raw bytes.
void PrintTo(const DefaultCase& c, std::ostream* os)
{
    *os << c.function;
}

class ParameterDefaultTest : public MappingFixture, public ::testing::WithParamInterface<DefaultCase>
{
};

TEST_P(ParameterDefaultTest, ReadsTheDefaultValue)
{
    const DefaultCase& c = GetParam();
    ITypeInfo* info = Type("IMapDefaults");
    FUNCDESC* desc = Function(info, c.function);
    ASSERT_NE(desc, nullptr);
    // Asserting exactly one parameter makes reading lprgelemdescParam[0] valid.
    ASSERT_EQ(desc->cParams, 1);
    const CParameter param(&desc->lprgelemdescParam[0], "value", false, info);
    EXPECT_EQ(Text(param.m_strDefaultValue), c.defaultValue);
    EXPECT_EQ(param.m_bOptional, c.optional);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, ParameterDefaultTest,
    // A default value makes the parameter optional in the type library.
    ::testing::Values(DefaultCase{"DefaultLong", "5", true}, DefaultCase{"DefaultNegative", "-7", true},
                      DefaultCase{"DefaultTrue", "true", true}, DefaultCase{"DefaultFalse", "false", true},
                      DefaultCase{"DefaultText", "abc", true},
                      DefaultCase{"DefaultDispatch", "IDispatch", true},
                      DefaultCase{"DefaultUnknown", "IUnknown", true},
                      // Unsigned bytes above 127 keep their text.
                      DefaultCase{"DefaultByte", "200", true},
                      // No default value: the table's default.
                      DefaultCase{"OptionalOnly", "null", true}, DefaultCase{"NoDefault", "0", false}));

// An [in] long parameter whose PARAMDESCEX holds the given value.
struct DefaultedLong {
    explicit DefaultedLong(USHORT flags)
    {
        VariantInit(&ex.varDefaultValue);
        ex.cBytes = sizeof(ex);
        elem.tdesc.vt = VT_I4;
        elem.paramdesc.wParamFlags = flags;
        // pparamdescex points at this object's own ex, so elem is only used while this object
        // lives.
        elem.paramdesc.pparamdescex = &ex;
    }
    // The constructor made the variant VT_EMPTY, so one the test leaves untouched clears as empty.
    ~DefaultedLong() { VariantClear(&ex.varDefaultValue); }

    PARAMDESCEX ex = {};
    ELEMDESC elem = {};
};

TEST(ParameterDefaultValueTest, DefaultIsReadOnlyWhenFlagged)
{
    // Without PARAMFLAG_FHASDEFAULT the stored 42 is ignored and the text is the table's default
    // for a long, "0". The flagged copy below yields "42".
    DefaultedLong unflagged(PARAMFLAG_FIN);
    unflagged.ex.varDefaultValue.vt = VT_I4;
    unflagged.ex.varDefaultValue.lVal = 42;
    const CParameter param(&unflagged.elem, "count", false, nullptr);
    EXPECT_EQ(Text(param.m_strDefaultValue), "0");

    DefaultedLong flagged(PARAMFLAG_FIN | PARAMFLAG_FHASDEFAULT);
    flagged.ex.varDefaultValue.vt = VT_I4;
    flagged.ex.varDefaultValue.lVal = 42;
    const CParameter withDefault(&flagged.elem, "count", false, nullptr);
    EXPECT_EQ(Text(withDefault.m_strDefaultValue), "42");
}

TEST(ParameterDefaultValueTest, UnconvertibleDefaultKeepsTheTableDefault)
{
    // These variant types give no text, so each parameter keeps "0", stays optional, and keeps the
    // Java type int taken from its VT_I4 element type.
    const VARTYPE unconvertible[] = {VT_RECORD, VT_FILETIME, VT_CLSID};
    for (VARTYPE vt : unconvertible) {
        DefaultedLong value(PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT);
        value.ex.varDefaultValue.vt = vt;
        const CParameter param(&value.elem, "count", false, nullptr);
        EXPECT_EQ(Text(param.m_strDefaultValue), "0") << "vt " << vt;
        EXPECT_TRUE(param.m_bOptional);
        EXPECT_EQ(Text(param.m_strJavaType), "int");
    }
}

TEST(ParameterDefaultValueTest, NullTextDefaultIsEmpty)
{
    DefaultedLong value(PARAMFLAG_FIN | PARAMFLAG_FHASDEFAULT);
    // Both the element type and the stored variant are BSTR with a null pointer, so the default
    // reads as empty text rather than "0" or "null".
    value.elem.tdesc.vt = VT_BSTR;
    value.ex.varDefaultValue.vt = VT_BSTR;
    value.ex.varDefaultValue.bstrVal = nullptr;
    const CParameter param(&value.elem, "text", false, nullptr);
    EXPECT_EQ(Text(param.m_strDefaultValue), "");
}

// The default's text (which the comments carry) and its Java literal, read as a client that
// set a German locale in its process has it: with a point, and a subnormal value kept.
TEST(ParameterDefaultValueTest, FloatingPointDefaultsUseAPointInAnyLocale)
{
    struct Case {
        VARTYPE vt;
        double value;
        const char* text;
        const char* literal;
    };
    // The denorm_min cases check that subnormal values are printed with an E exponent and not
    // flushed to zero. For float this gives seven significant digits, "1.401298E-45".
    const Case cases[] = {
        {VT_R8, 2.5, "2.5", "2.5"},
        {VT_R4, 0.125, "0.125", "0.125F"},
        {VT_R4, static_cast<double>(std::numeric_limits<float>::denorm_min()), "1.401298E-45",
         "1.401298E-45F"},
        {VT_R8, std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "4.94065645841247E-324"},
        {VT_R8, -1e300, "-1E+300", "-1E+300"},
    };
    drevik::test::ScopedGermanLocale german;
    for (const Case& c : cases) {
        DefaultedLong value(PARAMFLAG_FIN | PARAMFLAG_FHASDEFAULT);
        value.elem.tdesc.vt = c.vt;
        value.ex.varDefaultValue.vt = c.vt;
        // VT_R4 values are stored through fltVal, so the converted float is what CParameter reads.
        if (c.vt == VT_R4)
            value.ex.varDefaultValue.fltVal = static_cast<float>(c.value);
        else
            value.ex.varDefaultValue.dblVal = c.value;
        const CParameter param(&value.elem, "ratio", false, nullptr);
        EXPECT_EQ(Text(param.m_strDefaultValue), c.text);
        // As the cases show, the literal is the same text, with F appended for VT_R4 only: 0.125
        // gives "0.125F", while 2.5 as VT_R8 stays "2.5".
        EXPECT_EQ(Text(JavaDefaultLiteral(param)), c.literal) << c.text;
    }
}

}  // namespace
