// Event adapters and event classes of a source interface: the listener adapter with an empty
// implementation of every listener method, and one event-object class per method that carries
// the method's COM parameters as properties.
#pragma once

#include "WriterContext.h"
#include "Platform.h"
#include "Printer.h"

class CInterface;
class CMember;
class CParameter;

class EventWriter
{
public:
    EventWriter(const drevik::WriterContext& context, const CInterface& iface, const CString& directory);

    // The files written for a source interface, in the order they are opened: the adapter,
    // then the event class of every member; none for another interface.
    static std::vector<OutputFileName> OutputFiles(const CInterface& iface);
    static OutputFileName AdapterFile(const CInterface& iface);
    static OutputFileName EventClassFile(const CInterface& iface, const CMember& member);

    // The adapter file, written alongside the interface writer's pass over the members.
    void OpenAdapter();
    void WriteAdapterHeader(const CString& date);
    void WriteAdapterMethod(const CMember& member, const Printer::Formed& signature);
    void CloseAdapter();

    // The event class of one member, in a file of its own.
    void WriteEventClass(const CMember& member);

    // One adapter method: the signature with a body that returns the default value.
    static CString AdapterMethod(const CMember& member, const Printer::Formed& signature);

private:
    // The parameter's part of the init method: its declaration and its assignment.
    static void WriteEventInit(const CParameter& param, CString& head, CString& body);
    // The parameter's field and accessors.
    static void WriteEventProperty(const CParameter& param, Printer& printer);

    const drevik::WriterContext& m_context;
    const CInterface& m_interface;
    CString m_directory;
    Printer m_adapter;
};
