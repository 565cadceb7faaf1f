// The enumeration writer: a Java interface holding the enumeration's constants.
#pragma once

#include "Platform.h"
#include "Printer.h"
#include "WriterContext.h"

class CEnum;

class EnumWriter
{
public:
    EnumWriter(const drevik::WriterContext& context, const CEnum& enumType, const CString& directory);

    // The file Write writes for the type.
    static OutputFileName OutputFile(const CEnum& enumType);

    void Write();

private:
    const drevik::WriterContext& m_context;
    const CEnum& m_enum;
    CString m_directory;
    Printer m_printer;
};
