// The module writer: a Java class holding the module's constants as public static fields.
#pragma once

#include "Platform.h"
#include "Printer.h"
#include "WriterContext.h"

class CModule;

class ModuleWriter
{
public:
    ModuleWriter(const drevik::WriterContext& context, const CModule& module, const CString& directory);

    // The file Write writes for the type.
    static OutputFileName OutputFile(const CModule& module);

    void Write();

private:
    const drevik::WriterContext& m_context;
    const CModule& m_module;
    CString m_directory;
    Printer m_printer;
};
