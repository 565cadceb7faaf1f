// Writers fed with model objects built by hand, for the cases a compiled type library cannot
// express: enumeration constants with descriptions (also ones that would end the comment),
// an empty enumeration, module constants of every value form, a record without fields, a record
// named GUID whose field types the GUID text would not fit.
#include "GeneratorFixture.h"

#include "CEnum.h"
#include "CLibrary.h"
#include "CModule.h"
#include "CParameter.h"
#include "CStruct.h"
#include "EnumWriter.h"
#include "ModuleWriter.h"
#include "RecordWriter.h"

#include <functional>

namespace generator_test {
namespace {

using drevik::test::CompileJava;
using drevik::test::ReadFile;
using drevik::test::TextEquals;

// Writes model objects built by hand into a fresh temporary folder; m_library is a
// default-constructed CLibrary that is handed to every writer call.
class HandBuiltTypesTest : public GeneratorTest
{
protected:
    // The writers get the folder as text with a trailing slash, the same form that Dir() +
    // "missing/" relies on below.
    CString Dir() const { return CString(m_out.path().string() + "/"); }

    // The written file is the expected text and compiles.
    void ExpectWritten(const std::string& name)
    {
        // No library path is given, and the comparison uses CR LF line ends, the default of
        // MatchesExpected.
        EXPECT_TRUE(MatchesExpected(name, ReadFile(m_out / name)));
        // The whole folder is compiled, so every file written so far in the test must compile
        // together with this one.
        const auto compiled = CompileJava(m_out.path());
        EXPECT_TRUE(compiled.ok) << compiled.output;
    }

    TempDir m_out;
    CLibrary m_library;
};

// Grows the parallel arrays of names, descriptions and values by one. m_pValues is a bare array
// with no count of its own, so its length is read from m_arrNames before the new name is added.
// For example, with two constants index is 2: a three-element array takes the old values at 0 and
// 1 and the new value at 2. Adding the name first would make the copy loop read past the end of
// the old array.
void AddConstant(CEnum& type, const char* name, const char* doc, int value)
{
    const int index = type.m_arrNames.GetSize();
    int* values = new int[index + 1];
    for (int i = 0; i < index; ++i)
        values[i] = type.m_pValues[i];
    values[index] = value;
    delete[] type.m_pValues;
    type.m_pValues = values;
    type.m_arrNames.Add(new CString(name));
    type.m_arrDocs.Add(new CString(doc));
}

TEST_F(HandBuiltTypesTest, EnumerationConstantDescriptionsCannotEndTheComment)
{
    CEnum type;
    type.m_strName = "HandEdges";
    type.m_strJavaPackage = "hand";
    type.m_strDoc = "Edges; a \\u escape that is none";
    AddConstant(type, "Plain", "", 0);
    AddConstant(type, "Closer", "ends */ here", -2147483647 - 1);
    AddConstant(type, "Unicode", "\\u0041 and \\\\u0042 and \\x", 2147483647);

    CDrevikerator generator(nullptr);
    // The writers are called directly, without Generate, so each test builds the options comment
    // itself before writing.
    generator.BuildOptionsComment();
    CString dir = Dir();
    generator.WriteEnum(&type, dir, m_library);

    ExpectWritten("HandEdges.java");
}

TEST_F(HandBuiltTypesTest, EnumerationWithoutConstantsAndWithoutSerializable)
{
    CEnum type;
    type.m_strName = "HandNothing";
    CDrevikerator generator(nullptr);
    VARIANT off;
    VariantInit(&off);
    off.vt = VT_BOOL;
    off.boolVal = VARIANT_FALSE;
    // With MakeSerializable off, the expected file has no java.io.Serializable base, which
    // DocEnum.java below does have under the default options.
    generator.SetOption(CDrevikerator::MakeSerializable, off);
    generator.BuildOptionsComment();
    CString dir = Dir();
    generator.WriteEnum(&type, dir, m_library);

    ExpectWritten("HandNothing.java");
}

TEST_F(HandBuiltTypesTest, ModuleConstantsCompileWhateverTheirValues)
{
    CModule module;
    module.m_strName = "HandModule";
    module.m_strJavaPackage = "hand";
    module.m_strDoc = "Constants";
    struct Constant {
        const char* type;
        const char* name;
        const char* value;
    };
    // Each row is type text, name and value, given to the writer as written. The rows include
    // values outside the declared type's range (65535 for short, 200 for byte), the Java keyword
    // default as a name, a string with escapes, a marker for an unsupported type with no value,
    // and entries that are not final and have no value.
    const Constant constants[] = {
        {"final int", "Answer", "42"},
        {"final short", "Wide", "65535"},
        {"final short", "Narrow", "-5"},
        {"final byte", "High", "200"},
        {"byte", "Low", "-1"},
        {"final int", "default", "3"},
        {"final String", "Text", "\"tab\\there \\\"quoted\\\" \\\\ \\007\""},
        {"/* UNSUPPORTED TYPE for module members: 11 */ Object", "Flag", ""},
        {"int", "Variable", ""},
        {"final double", "Ratio", "0.5"},
    };
    // The three arrays are parallel: one Add to each per row keeps their indexes aligned.
    for (const Constant& c : constants) {
        module.m_arrTypes.Add(c.type);
        module.m_arrNames.Add(c.name);
        module.m_arrValues.Add(c.value);
    }

    CDrevikerator generator(nullptr);
    generator.BuildOptionsComment();
    CString dir = Dir();
    generator.WriteModule(&module, dir, m_library);

    ExpectWritten("HandModule.java");
}

// Each single-file writer writes the one file its plan names: the run finds the types whose
// files collide from the plans.
TEST_F(HandBuiltTypesTest, EachSingleFileWriterWritesTheFileItsPlanNames)
{
    CEnum enumType;
    enumType.m_strName = "PlanColour";
    AddConstant(enumType, "Red", "", 0);
    CStruct record;
    record.m_strName = "PlanPoint";
    record.m_strGuid = "3c6a1202-2b4d-4e5f-8a9b-1c2d3e4f5a01";
    record.m_strLibId = "3c6a1200-2b4d-4e5f-8a9b-1c2d3e4f5a01";
    CModule module;
    module.m_strName = "PlanConstants";
    module.m_arrTypes.Add("final int");
    module.m_arrNames.Add("Answer");
    module.m_arrValues.Add("42");

    CDrevikerator generator(nullptr);
    generator.BuildOptionsComment();
    CString dir = Dir();
    // Pairs each writer call with the file name and ending that its writer's OutputFile predicts
    // for the same object.
    struct Case {
        const char* kind;
        std::function<void()> write;
        OutputFileName planned;
    };
    const Case cases[] = {
        {"enumeration", [&] { generator.WriteEnum(&enumType, dir, m_library); },
         EnumWriter::OutputFile(enumType)},
        {"record", [&] { generator.WriteStruct(&record, dir, m_library); }, RecordWriter::OutputFile(record)},
        {"module", [&] { generator.WriteModule(&module, dir, m_library); }, ModuleWriter::OutputFile(module)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The folder is emptied before each case, so FileNames lists only what that case wrote.
        fs::remove_all(m_out.path());
        fs::create_directories(m_out.path());
        c.write();
        // The folder must hold exactly one file, whose name is the plan's name joined with its
        // ending.
        EXPECT_EQ(std::vector<std::string>{c.planned.name.str() + c.planned.ending},
                  drevik::test::FileNames(m_out.path()));
    }
}

TEST_F(HandBuiltTypesTest, RecordWithoutFieldsRegistersAfterItsFileIsComplete)
{
    CStruct record;
    record.m_strName = "HandEmpty";
    record.m_strGuid = "3c6a1201-2b4d-4e5f-8a9b-1c2d3e4f5a01";
    record.m_strLibId = "3c6a1200-2b4d-4e5f-8a9b-1c2d3e4f5a01";
    record.m_nLibMajor = 1;
    record.m_nLibMinor = 2;
    // A size of 0 and no fields give the empty parameter array seen in the registration below.
    record.m_nSize = 0;

    CDrevikerator generator(nullptr);
    generator.BuildOptionsComment();

    // A record whose file cannot be created leaves no registration behind.
    CString missing = Dir() + "missing/";
    try {
        generator.WriteStruct(&record, missing, m_library);
        ADD_FAILURE() << "the file in a missing folder was created";
    } catch (CFileException* e) {
        e->Delete();
    }
    // InitCode is still empty after the failure, so the record is registered only once its file is
    // complete.
    EXPECT_TRUE(generator.InitCode().IsEmpty());

    CString dir = Dir();
    generator.WriteStruct(&record, dir, m_library);
    ExpectWritten("HandEmpty.java");
    // The registration carries the record's GUID, the library ID, version 1 and 2 from m_nLibMajor
    // and m_nLibMinor, the class, and an empty Param array because the record has no fields.
    EXPECT_TRUE(
        TextEquals("      com.tovu.plenar.interop.StructDesc.add(new "
                   "com.tovu.plenar.interop.StructDesc(\"3c6a1201-2b4d-4e5f-8a9b-1c2d3e4f5a01\",\n"
                   "                                                                          "
                   "\"3c6a1200-2b4d-4e5f-8a9b-1c2d3e4f5a01\",\n"
                   "                                                                          1,\n"
                   "                                                                          2,\n"
                   "                                                HandEmpty.class,\n"
                   "                                                new com.tovu.plenar.interop.Param[] {\n"
                   "} ));\n",
                   generator.InitCode().GetString()));
}

TEST_F(HandBuiltTypesTest, RecordNamedGuidWithAWideFirstFieldGetsTheGenericTextForm)
{
    CStruct record;
    record.m_strName = "GUID";
    // data1 is a Java long, the wide first field that the GUID text form does not fit, so the
    // writer has to use the generic form even though the record is named GUID.
    record.m_nSize = 20;
    struct Field {
        const char* name;
        const char* javaType;
    };
    for (const Field& f : {Field{"data1", "long"}, Field{"data2", "short"}, Field{"data3", "short"},
                           Field{"data4", "byte[]"}}) {
        auto* field = new CParameter();
        field->m_strName = f.name;
        field->m_strJavaType = f.javaType;
        record.m_arrFields.Add(field);
    }

    CDrevikerator generator(nullptr);
    generator.BuildOptionsComment();
    CString dir = Dir();
    generator.WriteStruct(&record, dir, m_library);

    const std::string text = ReadFile(m_out / "GUID.java");
    // Only the opening line of the generic form is checked, with the CR LF that the file is
    // written with.
    EXPECT_NE(text.find("    return \"GUID {\\n\" +\r\n"), std::string::npos) << text;
    const auto compiled = CompileJava(m_out.path());
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

TEST_F(HandBuiltTypesTest, DocumentationOnCarriesTheDescriptionAndDocumentationTextOnly)
{
    CEnum enumType;
    enumType.m_strName = "DocEnum";
    enumType.m_strDoc = "Enum text";
    CStruct record;
    record.m_strName = "DocRecord";
    CModule module;
    module.m_strName = "DocModule";
    module.m_strDoc = "Module text";

    CDrevikerator generator(nullptr);
    generator.BuildOptionsComment();
    // Documentation is switched on after BuildOptionsComment. The heads below show each
    // description in a Javadoc block; the record's block has an empty line because its m_strDoc is
    // never set.
    generator.Documentation().SetDocEnabled(true);
    CString dir = Dir();
    generator.WriteEnum(&enumType, dir, m_library);
    generator.WriteStruct(&record, dir, m_library);
    generator.WriteModule(&module, dir, m_library);

    struct Case {
        const char* file;
        const char* head;
    };
    const Case cases[] = {
        {"DocEnum.java",
         "/**\r\n * Enum text\r\n * \r\n */\r\npublic interface DocEnum extends java.io.Serializable {\r\n"},
        {"DocRecord.java",
         "import com.tovu.plenar.interop.*;\r\n\r\n/**\r\n * \r\n */\r\npublic class DocRecord "},
        {"DocModule.java", "import com.tovu.plenar.interop.*;\r\n\r\n/**\r\n * Module text\r\n * \r\n "
                           "*/\r\npublic class DocModule {\r\n}\r\n"},
    };
    for (const Case& c : cases) {
        const std::string text = ReadFile(m_out / c.file);
        // Only the start of each file is compared, cut to the length of the expected head.
        EXPECT_TRUE(TextEquals(c.head, text.substr(0, std::string(c.head).size()))) << c.file;
    }
    const auto compiled = CompileJava(m_out.path());
    EXPECT_TRUE(compiled.ok) << compiled.output;
}

}  // namespace
}  // namespace generator_test
