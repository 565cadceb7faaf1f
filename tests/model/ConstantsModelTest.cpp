// Enumerations, records and modules.
#include "CParameter.h"
#include "ModelFakeTypeInfo.h"
#include "ModelTestSupport.h"

namespace model_test {
namespace {

using Names = std::vector<std::string>;

// Fixture for enumerations, records and modules, some loaded from the main test library and some
// built from fake type infos.
class ConstantsModelTest : public ModelTest
{
};

// Returns an initialised VARIANT carrying only the type tag; the caller fills the matching union
// member. The VARIANT is not cleared here, so any BSTR it holds stays owned by the caller.
VARIANT Value(VARTYPE vt)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = vt;
    return value;
}

// ModelShape keeps its declared order and values, negative ones included. The constant named
// native gets the clash prefix, each constant's doc string is empty, and the enumeration's own doc
// reads "Shapes".
TEST_F(ConstantsModelTest, EnumerationConstantsFromALibrary)
{
    Register("model_main_win32", "main");
    Load();
    const CEnum* shape = Find<CEnum>(g_arrEnums, "ModelShape");
    ASSERT_NE(nullptr, shape);
    Names names;
    std::vector<int> values;
    for (int i = 0; i < shape->GetCount(); ++i) {
        names.push_back(Text(shape->GetConstantName(i)));
        values.push_back(shape->GetValue(i));
        EXPECT_EQ("", Text(shape->GetConstantDoc(i)));
    }
    EXPECT_EQ((Names{"msCircle", "zz_native", "msSquare"}), names);
    EXPECT_EQ((std::vector<int>{1, 2, -7}), values);
    EXPECT_EQ("Shapes", Text(shape->m_strDoc));
}

// The unreadable second variable is skipped, so the later ones move up: Small lands at index 1.
// Its VT_I2 value is not taken over, and it reads as 0 even though it holds 3.
TEST_F(ConstantsModelTest, EnumerationValuesOfOtherTypesAndUnreadableConstants)
{
    FakeTypeInfo info(TKIND_ENUM, "Mixed", TestGuid(30));
    VARIANT four = Value(VT_I4);
    four.lVal = 4;
    VARIANT small = Value(VT_I2);
    small.iVal = 3;
    info.AddVariable("Four", four);
    info.AddVariable("Lost", four);
    info.AddVariable("Small", small);
    info.failVars = {1};

    const auto* mixed = dynamic_cast<CEnum*>(CType::Create(&info));
    ASSERT_NE(nullptr, mixed);
    ASSERT_EQ(2, mixed->GetCount());
    EXPECT_EQ("Four", Text(mixed->GetConstantName(0)));
    EXPECT_EQ(4, mixed->GetValue(0));
    EXPECT_EQ("Small", Text(mixed->GetConstantName(1)));
    EXPECT_EQ(0, mixed->GetValue(1));

    // An enumeration without variables yields zero constants and an empty doc array.
    FakeTypeInfo none(TKIND_ENUM, "Nothing", TestGuid(31));
    const auto* empty = dynamic_cast<CEnum*>(CType::Create(&none));
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, empty->GetCount());
    EXPECT_TRUE(empty->m_arrDocs.IsEmpty());
}

// Each field is checked as name:javaType, and the record's size is checked as 24 bytes.
TEST_F(ConstantsModelTest, RecordFieldsAndSize)
{
    Register("model_main_win32", "main");
    Load();
    const CStruct* sized = Find<CStruct>(g_arrStructs, "ModelSized");
    ASSERT_NE(nullptr, sized);
    Names fields;
    for (int i = 0; i < sized->m_arrFields.GetSize(); ++i)
        fields.push_back(Text(sized->GetField(i)->m_strName) + ":" + Text(sized->GetField(i)->m_strJavaType));
    EXPECT_EQ((Names{"id:int", "weight:double", "label:String"}), fields);
    EXPECT_EQ(24, sized->m_nSize);
}

// A module without constants leaves its three parallel arrays of names, types and values all
// empty.
TEST_F(ConstantsModelTest, ModuleOfAlibraryWithoutConstants)
{
    Register("model_main_win32", "main");
    Load();
    const CModule* helpers = Find<CModule>(g_arrModules, "ModelHelpers");
    ASSERT_NE(nullptr, helpers);
    EXPECT_TRUE(helpers->m_arrNames.IsEmpty());
    EXPECT_TRUE(helpers->m_arrTypes.IsEmpty());
    EXPECT_TRUE(helpers->m_arrValues.IsEmpty());
}

// Each case gives a constant's VARIANT and kind, with the Java type and literal expected for it.
// For example, VT_R8 100 becomes "100.0" so Java reads a double, and VT_R4 1.5 becomes "1.5F".
TEST_F(ConstantsModelTest, ModuleConstantsBecomeJavaText)
{
    struct Case {
        const char* name;
        VARIANT value;
        VARKIND kind;
        const char* type;
        const char* text;
    };
    auto value = [](VARTYPE vt, auto set) {
        VARIANT v = Value(vt);
        set(v);
        return v;
    };
    BSTR text = CString("a\\b\tc\nd").AllocSysString();
    BSTR quoted = CString("\a\"q\"\x0b").AllocSysString();
    // VT_BOOL and VT_DATE yield an Object type with a comment naming the VARTYPE number (11 and 7)
    // and no value. A VAR_STATIC variable gets a plain "int" type and no value.
    const Case cases[] = {
        {"Small", value(VT_UI1, [](VARIANT& v) { v.bVal = 200; }), VAR_CONST, "final byte", "200"},
        {"Minus", value(VT_I1, [](VARIANT& v) { v.cVal = -1; }), VAR_CONST, "final byte", "-1"},
        {"Count", value(VT_I4, [](VARIANT& v) { v.lVal = 42; }), VAR_CONST, "final int", "42"},
        {"Wide", value(VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }), VAR_CONST, "final short", "65535"},
        {"Ratio", value(VT_R4, [](VARIANT& v) { v.fltVal = 1.5F; }), VAR_CONST, "final float", "1.5F"},
        {"Third", value(VT_R8, [](VARIANT& v) { v.dblVal = 0.1; }), VAR_CONST, "final double", "0.1"},
        {"Whole", value(VT_R8, [](VARIANT& v) { v.dblVal = 100; }), VAR_CONST, "final double", "100.0"},
        {"Text", value(VT_BSTR, [&](VARIANT& v) { v.bstrVal = text; }), VAR_CONST, "final String",
         "\"a\\\\b\\tc\\nd\""},
        {"Quoted", value(VT_BSTR, [&](VARIANT& v) { v.bstrVal = quoted; }), VAR_CONST, "final String",
         "\"\\007\\\"q\\\"\\u000b\""},
        {"native", value(VT_I2, [](VARIANT& v) { v.iVal = -2; }), VAR_CONST, "final short", "-2"},
        {"Flag", value(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }), VAR_CONST,
         "final /* UNSUPPORTED TYPE for module members: 11 */ Object", ""},
        {"When", value(VT_DATE, [](VARIANT& v) { v.date = 1; }), VAR_CONST,
         "final /* UNSUPPORTED TYPE for module members: 7 */ Object", ""},
        {"Loose", value(VT_I4, [](VARIANT& v) { v.lVal = 9; }), VAR_STATIC, "int", ""},
    };
    FakeTypeInfo info(TKIND_MODULE, "Consts", TestGuid(40));
    for (const Case& c : cases)
        info.AddVariable(c.name, c.value, c.kind);

    const auto* module = dynamic_cast<CModule*>(CType::Create(&info));
    ASSERT_NE(nullptr, module);
    // Every variable is kept, unsupported ones included, so the three arrays line up with the
    // cases index by index.
    ASSERT_EQ(static_cast<int>(std::size(cases)), module->m_arrNames.GetSize());
    std::string java = "public class Consts {\n";
    for (int i = 0; i < module->m_arrNames.GetSize(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.name, Text(module->m_arrNames.GetAt(i)));
        EXPECT_EQ(c.type, Text(module->m_arrTypes.GetAt(i))) << c.name;
        EXPECT_EQ(c.text, Text(module->m_arrValues.GetAt(i))) << c.name;
        // Only constants that produced a literal go into the Java class, and the byte and short
        // ones are left out, since 200 and 65535 do not fit those types.
        if (!module->m_arrValues.GetAt(i).IsEmpty() && c.type != std::string("final byte")
            && c.type != std::string("final short"))
            java += "  public static " + Text(module->m_arrTypes.GetAt(i)) + " " + c.name + " = "
                    + Text(module->m_arrValues.GetAt(i)) + ";\n";
    }
    java += "}\n";
    SysFreeString(text);
    SysFreeString(quoted);

    // The literals are valid Java (the byte and short ones above their range are the module
    // writer's concern).
    drevik::test::WriteFile(m_temp / "java" / "Consts.java", java);
    // The folder is compiled as Java, and on failure both the compiler output and the generated
    // source are shown.
    const auto compiled = drevik::test::CompileJava(m_temp / "java");
    EXPECT_TRUE(compiled.ok) << compiled.output << java;
}

}  // namespace
}  // namespace model_test
