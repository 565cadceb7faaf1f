/*
 * Writes one enumeration as a Java interface of `static final int` constants. `Write` builds the
 * output path from the constructor's directory and `OutputFile`, then has the context print the
 * shared file header. It then prints the interface line and one documented constant per entry in
 * index order, and finally closes the printer it opened.
 */
#include "EnumWriter.h"

#include "WriterContext.h"
#include "CEnum.h"
#include "OptionState.h"

EnumWriter::EnumWriter(const drevik::WriterContext& context, const CEnum& enumType, const CString& directory)
    : m_context(context), m_enum(enumType), m_directory(directory), m_printer(context.Output())
{}

OutputFileName EnumWriter::OutputFile(const CEnum& enumType)
{
    return {enumType.m_strName, ".java"};
}

void EnumWriter::Write()
{
    const CString date = drevik::FileHeader::GetDateText();
    m_printer.Open(drevik::OutputFiles::OutputFilePath(m_directory, OutputFile(m_enum)));
    m_context.Header().WriteFileHeader(m_printer, drevik::FileHeader::HeaderEnum, &m_enum, date);

    // `$extends$` becomes " extends java.io.Serializable" when `GetMakeSerializable` is on, and an
    // empty string otherwise, so the line reads "public interface Name {" in that case.
    m_printer.Print("public interface $name$$extends$ {\n", "name", m_enum.m_strName, "extends",
                    GetMakeSerializable() ? " extends java.io.Serializable" : "");
    for (INT_PTR i = 0; i < m_enum.GetCount(); ++i) {
        // Each constant's doc passes through `CommentText` before it goes inside the comment; name
        // and value come from the same index `i`.
        m_printer.Print(" /**\n"
                        "  * $doc$ \n"
                        " */\n"
                        "  static final int $name$ = $value$;\n",
                        "doc", drevik::FileHeader::CommentText(m_enum.GetConstantDoc(i)), "name",
                        m_enum.GetConstantName(i), "value", m_enum.GetValue(i));
    }
    m_printer.Print("}\n");
    m_printer.Close();
}
