// The module writer: a Java class holding the module's constants as public static fields.
#include "CDrevikerator.h"

#include "CModule.h"
#include "ClashRules.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The Java type without a leading "final ".
CString BareType(const CString& type)
{
    return type.Left(6) == "final " ? type.Mid(6) : type;
}

// The literal as Java accepts it for the type: an empty value becomes null (or 0 for a
// primitive type), and an integer outside the range of byte or short gets a narrowing cast.
CString JavaConstantValue(const CString& type, const CString& value)
{
    const CString bare = BareType(type);
    const bool integral = bare == "byte" || bare == "short" || bare == "int";
    const bool primitive = integral || bare == "float" || bare == "double";
    if (value.IsEmpty())
        return primitive ? CString("0") : CString("null");
    if (bare != "byte" && bare != "short")
        return value;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (errno != 0 || end == value.GetString() || *end != '\0')
        return value;
    const long low = bare == "byte" ? -128 : -32768;
    const long high = bare == "byte" ? 127 : 32767;
    if (number >= low && number <= high)
        return value;
    return "(" + bare + ")" + value;
}

} // namespace

void CDrevikerator::WriteModule(CModule* module, CString& dir, CLibrary&)
{
    const CString date = GetDateText();
    CStdioFile file;
    OpenOutputFile(file, OutputFilePath(dir, module->m_strName, ".java"));
    WriteFileHeader(file, HeaderModule, module, date);

    WriteText(file, "public class " + module->m_strName + " {\n");
    for (int i = 0; i < module->m_arrNames.GetSize(); ++i) {
        const CString& type = module->m_arrTypes.GetAt(i);
        CString name = module->m_arrNames.GetAt(i);
        AvoidJavaNameClash(name);
        WriteText(file, "  public static " + type + " " + name + " = "
                            + JavaConstantValue(type, module->m_arrValues.GetAt(i)) + ";\n");
    }
    WriteText(file, "}\n");
    CloseOutputFile(file);
}
