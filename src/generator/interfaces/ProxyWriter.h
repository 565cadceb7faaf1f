// Proxy class writer: the class that implements a generated Java interface by calling the COM
// object through the interop runtime, with its constructors, listener registration, marker
// constant, the DISPID table of event interfaces and the static block that registers the
// interface and its vtable layout with the runtime.
#pragma once

#include "Platform.h"
#include "Printer.h"
#include "WriterContext.h"

class CInterface;
class CMember;

class ProxyWriter
{
public:
    ProxyWriter(const drevik::WriterContext& context, const CInterface& iface, const CString& directory);

    // The proxy class file.
    static OutputFileName OutputFile(const CInterface& iface);

    void Open();
    void WriteHeaderTop(const CString& date);
    void WriteHeaderBody();
    // Class line, fields, constructors and listener methods.
    void WriteClassStart();
    // One method: its declaration (comment and signature) and body.
    void WriteMethod(const CMember& member, const Printer::Formed& declaration);
    // The marker constant after the methods.
    void WriteMarker();
    // One line of an event interface's DISPID table, kept until the static block.
    void AddDispatchTableLine(const CMember& member);
    // The DISPID table field and the static block with the registration, then the closing
    // brace.
    void WriteStaticBlock();
    void Close();

private:
    // The registration of the interface and its members, written where the static block has it.
    void WriteRegistration();

    const drevik::WriterContext& m_context;
    const CInterface& m_interface;
    CString m_directory;
    Printer m_printer;
    CString m_dispatchTable;
};
