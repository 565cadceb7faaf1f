// The enumeration writer: a Java interface holding the enumeration's constants.
#include "CDrevikerator.h"

#include "CEnum.h"
#include "OptionState.h"

void CDrevikerator::WriteEnum(CEnum* enumType, CString& directory, CLibrary&)
{
    const CString date = GetDateText();
    CStdioFile file;
    OpenOutputFile(file, OutputFilePath(directory, enumType->m_strName, ".java"));
    WriteFileHeader(file, HeaderEnum, enumType, date);

    if (GetMakeSerializable())
        WriteText(file, "public interface " + enumType->m_strName + " extends java.io.Serializable {\n");
    else
        WriteText(file, "public interface " + enumType->m_strName + " {\n");

    for (INT_PTR i = 0; i < enumType->GetCount(); ++i) {
        WriteText(file, " /**\n");
        WriteText(file, "  * ");
        WriteText(file, CommentText(enumType->GetConstantDoc(i)));
        WriteText(file, " \n */\n");
        CString line;
        line.Format("  static final int %s = %d;\n", enumType->GetConstantName(i).GetString(),
                    enumType->GetValue(i));
        WriteText(file, line);
    }

    WriteText(file, "}\n");
    CloseOutputFile(file);
}
