/*
 * Writes one Java class per module, named after the module, with each of the module's constants as
 * a public static field. Write opens the file whose name OutputFile gives and writes the header.
 * It then writes one field per name, taking the type and value at the same index, and closes the
 * file. JavaConstantValue adapts each literal to its field type.
 */
#include "ModuleWriter.h"

#include "WriterContext.h"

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
    // An empty value still yields an initializer that compiles.
    if (value.IsEmpty())
        return primitive ? CString("0") : CString("null");
    if (bare != "byte" && bare != "short")
        return value;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    // Only a whole decimal number is checked; text such as "0xFF" stops the parse at the x and is
    // written unchanged.
    if (errno != 0 || end == value.GetString() || *end != '\0')
        return value;
    const long low = bare == "byte" ? -128 : -32768;
    const long high = bare == "byte" ? 127 : 32767;
    if (number >= low && number <= high)
        return value;
    // For example a byte with value 200 becomes "(byte)200", since Java rejects an int literal
    // outside the byte range without a cast.
    return "(" + bare + ")" + value;
}

}  // namespace

ModuleWriter::ModuleWriter(const drevik::WriterContext& context, const CModule& module,
                           const CString& directory)
    : m_context(context), m_module(module), m_directory(directory), m_printer(context.Output())
{}

OutputFileName ModuleWriter::OutputFile(const CModule& module)
{
    return {module.m_strName, ".java"};
}

void ModuleWriter::Write()
{
    const CString date = drevik::FileHeader::GetDateText();
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, OutputFile(m_module)));
    m_context.Header().WriteFileHeader(m_printer, drevik::FileHeader::HeaderModule, &m_module, date);

    m_printer.Print("public class $name$ {\n", "name", m_module.m_strName);
    for (INT_PTR i = 0; i < m_module.m_arrNames.GetSize(); ++i) {
        const CString& type = m_module.m_arrTypes.GetAt(i);
        CString name = m_module.m_arrNames.GetAt(i);
        // The name is a copy, so a change that avoids a Java name clash touches only the field
        // written, not the module.
        AvoidJavaNameClash(name);
        m_printer.Print("  public static $type$ $name$ = $value$;\n", "type", type, "name", name, "value",
                        JavaConstantValue(type, m_module.m_arrValues.GetAt(i)));
    }
    m_printer.Print("}\n");
    m_printer.Close();
}
