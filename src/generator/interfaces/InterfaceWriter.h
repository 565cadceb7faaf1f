// Interface writer: turns one interface or dispinterface of the model into its Java interface,
// its proxy class and, for a source interface, its listener adapter and event classes, in one
// pass over the interface's members.
#pragma once

#include "WriterContext.h"
#include "EventWriter.h"
#include "FlatSet.h"
#include "Platform.h"
#include "Printer.h"
#include "ProxyWriter.h"

#include <cstdint>
#include <string>

class CInterface;
class CMember;

class InterfaceWriter
{
public:
    InterfaceWriter(const drevik::WriterContext& context, const CInterface& iface, const CString& directory);

    // The files Write writes for the interface, in the order it opens them: the Java
    // interface, the proxy, then those of EventWriter::OutputFiles.
    static std::vector<OutputFileName> OutputFiles(const CInterface& iface);
    // The Java interface file.
    static OutputFileName InterfaceFile(const CInterface& iface);

    void Write();

private:
    void WriteHeaders(const CString& date);
    void WriteMembers();
    void WriteInterfaceLine();
    // The constants up to the marker constant, and the IID constant.
    void WriteConstants();
    // The DISPID constants, and the proxy's DISPID table lines beside them.
    void WriteDispidConstants();

    const drevik::WriterContext& m_context;
    const CInterface& m_interface;
    const bool m_source;
    CString m_directory;
    Printer m_printer;
    ProxyWriter m_proxy;
    EventWriter m_events;
    // Each member's declaration, made in this buffer one member after the other.
    CString m_declaration;
    // Members that share a DISPID and accessor kind (libraries do hold such repeats) would
    // declare one constant twice; the first member keeps it.
    // (By DISPID and accessor kind, which make the constant's name.)
    drevik::FlatSet<std::uint64_t> m_writtenConstants;
};
