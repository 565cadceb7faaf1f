// The module writer: a Java class holding the module's constants as public static fields.
#pragma once

#include "Platform.h"
#include "Printer.h"

class CDrevikerator;
class CModule;

class ModuleWriter
{
public:
    ModuleWriter(CDrevikerator& generator, const CModule& module, const CString& directory);

    void Write();

private:
    CDrevikerator& m_generator;
    const CModule& m_module;
    CString m_directory;
    Printer m_printer;
};
