// The enumeration writer: a Java interface holding the enumeration's constants.
#pragma once

#include "Platform.h"
#include "Printer.h"

class CDrevikerator;
class CEnum;

class EnumWriter
{
public:
    EnumWriter(CDrevikerator& generator, const CEnum& enumType, const CString& directory);

    void Write();

private:
    CDrevikerator& m_generator;
    const CEnum& m_enum;
    CString m_directory;
    Printer m_printer;
};
