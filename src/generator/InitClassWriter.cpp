// The initializer class: one static method that registers every record written so far.
#include "CDrevikerator.h"

void CDrevikerator::WriteInitClass()
{
    if (m_strOutputDir.IsEmpty())
        return;
    CStdioFile file;
    OpenOutputFile(file, m_strOutputDir + m_strPathSeparator + "PondrelInit.java");
    if (!m_strPackage.IsEmpty())
        WriteText(file, "package " + m_strPackage + ";\n\n");
    if (m_docDatabase.IsDocEnabled()) {
        WriteText(file, " /**\n");
        WriteText(file, "   * " + m_docDatabase.GetCustomTag() + "\n");
        WriteText(file, "   */\n");
    }
    WriteText(file, "public class PondrelInit {\n");
    WriteText(file, "  static boolean initialised = false;\n");
    WriteText(file, "  public static void init() {\n");
    WriteText(file, "    if(initialised) return;\n");
    WriteText(file, "    initialised = true;\n");
    if (!m_strInitCode.IsEmpty()) {
        WriteText(file, "    try {\n");
        WriteText(file, m_strInitCode);
        WriteText(file, "    } catch(Throwable t) {\n");
        WriteText(file, "      t.printStackTrace();\n");
        WriteText(file, "      throw new RuntimeException(\"\" + t);\n");
        WriteText(file, "    }\n");
    }
    WriteText(file, "  }\n}\n");
    CloseOutputFile(file);
}
