// The initializer class: one static method that registers every record written so far.
#include "CDrevikerator.h"

#include "Printer.h"

// With no output directory, no file is written; m_strPackage and m_strOutputDir are the values the
// generation driver takes from the first library to generate.
void CDrevikerator::WriteInitClass()
{
    if (m_strOutputDir.IsEmpty())
        return;
    Printer printer(m_output);
    printer.Open(m_strOutputDir + m_strPathSeparator + "PondrelInit.java");
    if (!m_strPackage.IsEmpty())
        printer.Print("package $package$;\n\n", "package", m_strPackage);
    if (m_docDatabase.IsDocEnabled())
        printer.Print(" /**\n"
                      "   * $tag$\n"
                      "   */\n",
                      "tag", m_docDatabase.GetCustomTag());
    printer.Print("public class PondrelInit {\n");
    {
        const Printer::Indentation inClass(printer);
        printer.Print("static boolean initialised = false;\n"
                      "public static void init() {\n");
        {
            const Printer::Indentation inMethod(printer);
            // The static flag is set before the registration code runs, so init() does its work
            // once per loaded class, and a registration that throws is not tried again on a later
            // call.
            printer.Print("if(initialised) return;\n"
                          "initialised = true;\n");
            // Registration text gathered in m_strInitCode is wrapped so that any Throwable is
            // printed and then rethrown as a RuntimeException carrying the throwable's text.
            if (!m_strInitCode.IsEmpty()) {
                printer.Print("try {\n");
                printer.PrintRaw(m_strInitCode);
                printer.Print("} catch(Throwable t) {\n"
                              "  t.printStackTrace();\n"
                              "  throw new RuntimeException(\"\" + t);\n"
                              "}\n");
            }
        }
        printer.Print("}\n");
    }
    printer.Print("}\n");
    printer.Close();
}
