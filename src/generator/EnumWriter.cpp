#include "EnumWriter.h"

#include "CDrevikerator.h"
#include "CEnum.h"
#include "OptionState.h"

EnumWriter::EnumWriter(CDrevikerator& generator, const CEnum& enumType, const CString& directory)
    : m_generator(generator), m_enum(enumType), m_directory(directory), m_printer(generator)
{}

void EnumWriter::Write()
{
    const CString date = CDrevikerator::GetDateText();
    m_printer.Open(CDrevikerator::OutputFilePath(m_directory, m_enum.m_strName, ".java"));
    m_generator.WriteFileHeader(m_printer, CDrevikerator::HeaderEnum, &m_enum, date);

    m_printer.Print("public interface $name$$extends$ {\n", "name", m_enum.m_strName, "extends",
                    GetMakeSerializable() ? " extends java.io.Serializable" : "");
    for (INT_PTR i = 0; i < m_enum.GetCount(); ++i) {
        m_printer.Print(" /**\n"
                        "  * $doc$ \n"
                        " */\n"
                        "  static final int $name$ = $value$;\n",
                        "doc", CDrevikerator::CommentText(m_enum.GetConstantDoc(i)), "name",
                        m_enum.GetConstantName(i), "value", m_enum.GetValue(i));
    }
    m_printer.Print("}\n");
    m_printer.Close();
}
