// The record writer: a serializable Java class with one public field per record field, its
// size, a text form and the registration of its layout with the interop runtime. The same
// registration, collected over the run, makes the initializer class.
#pragma once

#include "Platform.h"
#include "Printer.h"
#include "WriterContext.h"

class CStruct;

class RecordWriter
{
public:
    RecordWriter(const drevik::WriterContext& context, const CStruct& record, const CString& directory);

    // The file Write writes for the type.
    static OutputFileName OutputFile(const CStruct& record);

    void Write();
    // The registration text for the initializer class, complete once Write has returned.
    const CString& InitCode() const { return m_initCode; }

private:
    // The registration of the record's layout; the file's copy has a line feed before the
    // first field descriptor, the initializer class's has none.
    CString Registration(bool breakBeforeFirstField) const;
    void WriteToString();

    const drevik::WriterContext& m_context;
    const CStruct& m_record;
    CString m_directory;
    Printer m_printer;
    CString m_initCode;
};
