/*
 * Writes one serializable Java class for a record: a public field per record field, __CbElements__
 * set to the record size, a text form, and a static block that registers the field layout with the
 * interop runtime. A record shaped like the standard GUID gets fixed toString code and two
 * constructors, one empty and one parsing the textual form; other records get a generated
 * field-by-field toString. Write also builds a second copy of the registration for the initializer
 * class, so InitCode is only meaningful after Write has run. Field descriptors are built by a
 * helper shared by both copies.
 */
#include "RecordWriter.h"

#include "WriterContext.h"

#include "CParameter.h"
#include "CStruct.h"
#include "JavaNames.h"

namespace {

// The runtime descriptor of one record field.
CString FieldDescriptor(const CParameter* field)
{
    CString text;
    // The array flag is written as the digit 0 or 1.
    const int arrayDigit = field->m_bArray ? 1 : 0;
    const CString refType = field->ResolveJavaType(field->m_strRefTypeName);
    const CString name = JavaStringText(field->m_strName);
    // A field without a referenced type uses the short Param form (name, variant type, array
    // flag). Otherwise the Param adds the reference kind, the referenced type's GUID (empty when
    // there is no referenced type object) and its Java class.
    if (refType.IsEmpty()) {
        text.Format("new com.tovu.plenar.interop.Param(\"%s\", %d, %d, ", name.GetString(), field->m_nVarType,
                    arrayDigit);
    } else {
        const CString guid = field->m_pRefType ? field->m_pRefType->m_strGuid : CString();
        text.Format("new com.tovu.plenar.interop.Param(\"%s\", %d, %d, %d, \"%s\", %s.class, ",
                    name.GetString(), field->m_nVarType, arrayDigit, field->m_nRefTypeKind, guid.GetString(),
                    field->ResolveJavaType(field->m_strJavaType).GetString());
    }
    // A -1 in the first bound means no fixed bounds and writes null. Otherwise bounds are listed
    // up to MaxBounds or the first -1: bounds {4, 3, -1} give "new int[] {4, 3, })," with the
    // trailing commas Java accepts in initializers.
    if (field->m_anBounds[0] == -1) {
        text += "null),";
        return text;
    }
    text += "new int[] {";
    for (int i = 0; i < CParameter::MaxBounds && field->m_anBounds[i] != -1; ++i)
        text.AppendFormat("%d, ", field->m_anBounds[i]);
    text += "}),";
    return text;
}

// The text form of the record named GUID with its four fields.
const char* const kGuidText[] = {
    "\n  public String toString() {\n",
    "\n",
    "    char resultChars[] = new char[] { '0', '0', '0', '0', '0', '0', '0', '0', '-',\n",
    "                                      '0', '0', '0', '0', '-', '0', '0', '0', '0', '-',\n",
    "                                      '0', '0', '0', '0', '-', '0', '0', '0', '0', '0',\n",
    "                                      '0', '0', '0', '0', '0', '0', '0' };\n",
    "\n",
    "    char[] chars = Integer.toHexString(data1&0xFFFFFFFF).toCharArray();\n",
    "    System.arraycopy(chars, 0, resultChars, 8 - chars.length, chars.length);\n",
    "\n",
    "    chars = Integer.toHexString(data2&0xFFFF).toCharArray();\n",
    "    System.arraycopy(chars, 0, resultChars, 13 - chars.length, chars.length);\n",
    "\n",
    "    chars = Integer.toHexString(data3&0xFFFF).toCharArray();\n",
    "    System.arraycopy(chars, 0, resultChars, 18 - chars.length, chars.length);\n",
    "\n",
    "    chars = Integer.toHexString(data4[0]&0xFF).toCharArray();\n",
    "    System.arraycopy(chars, 0, resultChars, 21 - chars.length, chars.length);\n",
    "\n",
    "    chars = Integer.toHexString(data4[1]&0xFF).toCharArray();\n",
    "    System.arraycopy(chars, 0, resultChars, 23 - chars.length, chars.length);\n",
    "\n",
    "    StringBuffer tmp = new StringBuffer();\n",
    "    for(int i = 2; i < data4.length; i++) {\n",
    "      tmp.append((data4[i] & 0xFF) < 16 ? \"0\" : \"\");\n",
    "      tmp.append(Integer.toHexString(data4[i]&0xFF));\n",
    "    }\n",
    "    chars = tmp.toString().toCharArray();\n",
    "    System.arraycopy(chars, 0, resultChars, 24, chars.length);\n",
    "    return new String(resultChars);\n",
    "  }\n",
    "\n",
    "\n  public GUID() {  data4 = new byte[8];  }\n",
    "  public GUID(String string) {\n",
    "    data1 = (int)Long.valueOf(string.substring(0, 8), 16).longValue();\n",
    "    data2 = (short)Integer.parseInt(string.substring(9, 13), 16);\n",
    "    data3 = (short)Integer.parseInt(string.substring(14, 18), 16);\n",
    "      \n",
    "    data4 = new byte[8];\n",
    "    data4[0] = (byte)Short.parseShort(string.substring(19, 21), 16);\n",
    "    data4[1] = (byte)Short.parseShort(string.substring(21, 23), 16);\n",
    "\n",
    "    for(int i=2; i < data4.length; i++) {\n",
    "      int j = (i - 2) * 2;\n",
    "      data4[i] = (byte)Short.parseShort(string.substring(24 + j, 26 + j), 16);\n",
    "    }\n",
    "  }\n\n",
};

// The GUID text names the fields data1 to data4 and assigns them as int, short, short and
// byte[]: it fits a record named GUID only when its fields are the standard library's.
bool HasGuidShape(const CStruct& record)
{
    static const char* const names[] = {"data1", "data2", "data3", "data4"};
    static const char* const javaTypes[] = {"int", "short", "short", "byte[]"};
    // Name and field count are checked first, so GetField is only reached for indices 0 to 3.
    if (record.m_strName != "GUID" || record.m_arrFields.GetSize() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const CParameter* field = record.GetField(i);
        // The comparison is on the resolved Java type, so a field must resolve to exactly "int",
        // "short" or "byte[]".
        if (field->m_strName != names[i] || field->ResolveJavaType(field->m_strJavaType) != javaTypes[i])
            return false;
    }
    return true;
}

}  // namespace

// The context is held by reference and must outlive the writer; the printer writes to the
// context's output.
RecordWriter::RecordWriter(const drevik::WriterContext& context, const CStruct& record,
                           const CString& directory)
    : m_context(context), m_record(record), m_directory(directory), m_printer(context.Output())
{}

CString RecordWriter::Registration(bool breakBeforeFirstField) const
{
    CString text;
    // A separate printer writes into the local string, so the registration can be built while the
    // file printer is open.
    Printer printer(text);
    printer.Print(
        "      com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc(\"$guid$\",\n"
        "                                                                          \"$libid$\",\n"
        "                                                                          $major$,\n"
        "                                                                          $minor$,\n"
        "                                                $class$.class,\n"
        "                                                new com.tovu.plenar.interop.Param[] {\n",
        "guid", m_record.m_strGuid, "libid", m_record.m_strLibId, "major", m_record.m_nLibMajor, "minor",
        m_record.m_nLibMinor, "class", m_record.GetQualifiedName());
    // Each field descriptor after the first starts on a new line; the first one does only when
    // breakBeforeFirstField is set.
    for (INT_PTR i = 0; i < m_record.m_arrFields.GetSize(); ++i)
        printer.Print("$break$                                                  $field$", "break",
                      i > 0 || breakBeforeFirstField ? "\n" : "", "field",
                      FieldDescriptor(m_record.GetField(i)));
    printer.Print("} ));\n");
    return text;
}

OutputFileName RecordWriter::OutputFile(const CStruct& record)
{
    return {record.m_strName, ".java"};
}

void RecordWriter::Write()
{
    const CString& name = m_record.m_strName;
    // The date is read once and passed to the header.
    const CString date = drevik::FileHeader::GetDateText();
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, OutputFile(m_record)));
    m_context.Header().WriteFileHeader(m_printer, drevik::FileHeader::HeaderRecord, &m_record, date);

    m_printer.Print("public class $name$ implements java.io.Serializable {\n"
                    "  public static final int __CbElements__ = $size$;\n",
                    "name", name, "size", m_record.m_nSize);
    const INT_PTR fieldCount = m_record.m_arrFields.GetSize();
    for (INT_PTR i = 0; i < fieldCount; ++i) {
        const CParameter* field = m_record.GetField(i);
        m_printer.Print("  public $type$ $name$;\n", "type", field->ResolveJavaType(field->m_strJavaType),
                        "name", field->m_strName);
    }

    // A GUID-shaped record gets the fixed text, whose code reads data1 to data4 directly; any
    // other record gets the generated text form.
    if (HasGuidShape(m_record)) {
        for (const char* text : kGuidText)
            m_printer.PrintRaw(text);
    } else {
        WriteToString();
    }

    // The file's static block embeds the line-broken registration.
    m_printer.Print("  static { $registration$ }\n\n"
                    "}\n",
                    "registration", Registration(true));
    m_printer.Close();
    // The initializer copy is built after the file is closed and does not depend on it.
    m_initCode = Registration(false);
}

// Builds one concatenation: for record P with fields x and y holding 1 and 2, the result is "P {\n
// x == 1\n  y == 2\n}".
void RecordWriter::WriteToString()
{
    m_printer.Print("\n"
                    "  public String toString() { \n"
                    "    return \"$name$ {\\n\" +",
                    "name", m_record.m_strName);
    for (INT_PTR i = 0; i < m_record.m_arrFields.GetSize(); ++i)
        m_printer.Print("\n      \"  $name$ == \" + $name$ + \"\\n\" +", "name",
                        m_record.GetField(i)->m_strName);
    m_printer.Print(" \"}\";\n"
                    "  }\n");
}
