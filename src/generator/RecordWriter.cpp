// The record writer: a serializable Java class with one public field per record field, its
// size, a text form and the registration of its layout with the interop runtime.
#include "CDrevikerator.h"

#include "CParameter.h"
#include "CStruct.h"

namespace {

// The runtime descriptor of one record field.
CString FieldDescriptor(CParameter* field)
{
    CString text;
    const int arrayDigit = field->m_bArray ? 1 : 0;
    const CString refType = field->ResolveJavaType(field->m_strRefTypeName);
    if (refType.IsEmpty()) {
        text.Format("new com.tovu.plenar.interop.Param(\"%s\", %d, %d, ", field->m_strName.GetString(),
                    field->m_nVarType, arrayDigit);
    } else {
        const CString guid = field->m_pRefType ? field->m_pRefType->m_strGuid : CString();
        text.Format("new com.tovu.plenar.interop.Param(\"%s\", %d, %d, %d, \"%s\", %s.class, ",
                    field->m_strName.GetString(), field->m_nVarType, arrayDigit,
                    field->m_nRefTypeKind, guid.GetString(),
                    field->ResolveJavaType(field->m_strJavaType).GetString());
    }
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
bool HasGuidShape(CStruct* record)
{
    static const char* const names[] = {"data1", "data2", "data3", "data4"};
    static const char* const javaTypes[] = {"int", "short", "short", "byte[]"};
    if (record->m_strName != "GUID" || record->m_arrFields.GetSize() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        CParameter* field = record->GetField(i);
        if (field->m_strName != names[i] || field->ResolveJavaType(field->m_strJavaType) != javaTypes[i])
            return false;
    }
    return true;
}

} // namespace

void CDrevikerator::WriteStruct(CStruct* record, CString& dir, CLibrary&)
{
    // Registration text: R goes into the file, initCode to m_strInitCode once the file is
    // complete. They differ only in the line feed before the first field descriptor.
    CString opening;
    opening.Format("      com.tovu.plenar.interop.StructDesc.add(new com.tovu.plenar.interop.StructDesc(\"%s\",\n",
                   record->m_strGuid.GetString());
    opening.AppendFormat("                                                                          \"%s\",\n",
                         record->m_strLibId.GetString());
    opening.AppendFormat("                                                                          %d,\n",
                         record->m_nLibMajor);
    opening.AppendFormat("                                                                          %d,\n",
                         record->m_nLibMinor);
    opening.AppendFormat("                                                %s,\n",
                         (record->GetQualifiedName() + ".class").GetString());
    opening += "                                                new com.tovu.plenar.interop.Param[] {\n";
    CString registration = opening;
    CString initCode = opening;

    const CString date = GetDateText();
    CStdioFile file;
    OpenOutputFile(file, OutputFilePath(dir, record->m_strName, ".java"));
    WriteFileHeader(file, HeaderRecord, record, date);

    WriteText(file, "public class " + record->m_strName + " implements java.io.Serializable {\n");
    CString size;
    size.Format("  public static final int __CbElements__ = %d;\n", record->m_nSize);
    WriteText(file, size);

    const int fieldCount = record->m_arrFields.GetSize();
    CString fieldText;
    for (int i = 0; i < fieldCount; ++i) {
        CParameter* field = record->GetField(i);
        WriteText(file, "  public " + field->ResolveJavaType(field->m_strJavaType) + " "
                            + field->m_strName + ";\n");
        const CString descriptor = "                                                  " + FieldDescriptor(field);
        registration += "\n" + descriptor;
        initCode += (i > 0 ? "\n" : "") + descriptor;
        fieldText += "\n      \"  " + field->m_strName + " == \" + " + field->m_strName + " + \"\\n\" +";
    }
    registration += "} ));\n";
    initCode += "} ));\n";

    if (HasGuidShape(record)) {
        for (const char* text : kGuidText)
            WriteText(file, text);
    } else {
        WriteText(file, "\n");
        WriteText(file, "  public String toString() { \n    return \"");
        WriteText(file, record->m_strName);
        WriteText(file, " {\\n\" +");
        WriteText(file, fieldText);
        WriteText(file, " \"}\";\n  }\n");
    }

    WriteText(file, "  static { " + registration + " }\n\n");
    WriteText(file, "}\n");
    CloseOutputFile(file);
    m_strInitCode += initCode;
}
