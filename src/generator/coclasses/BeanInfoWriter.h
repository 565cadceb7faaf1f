// The bean-information class of a control, Name + "BeanInfo": icons, the bean descriptor, and
// property, method and event-set descriptors built once by reflection on the generated class.
// The coclass writer drives it: the frame and the event set of the default source interface,
// then one descriptor block per delegating method, then the closing lines.
#pragma once

#include "Platform.h"
#include "Printer.h"
#include "WriterContext.h"

class CClass;
class CInterface;
class CMember;

class BeanInfoWriter
{
public:
    BeanInfoWriter(const drevik::WriterContext& context, const CClass& coclass, const CString& directory);

    // The bean information file.
    static OutputFileName OutputFile(const CClass& coclass);

    void Open();
    void WriteHeader(const CString& date);
    void WriteClassLine();
    // The class body up to its descriptors.
    void WriteFrame();
    void WriteEventSetDescriptor(const CInterface& source);
    // The descriptor block of one delegating method. iface is the interface the member comes
    // from: the class method of a source interface's member takes its event object. javaName
    // is the class method's name.
    void WriteDescriptor(const CMember& member, const CInterface& iface, const CString& javaName);
    void WriteClosing();
    void Close();

private:
    // Whether a property member can stand in a property descriptor (see BeanInfoWriter.cpp).
    bool IsBeanAccessor(const CMember& member);
    void WritePropertyDescriptor(Printer& printer, const CMember& member, const CString& javaName);
    void WriteMethodDescriptor(Printer& printer, const CMember& member, const CInterface& iface,
                               const CString& javaName);

    const drevik::WriterContext& m_context;
    const CClass& m_coclass;
    CString m_directory;
    Printer m_printer;
    // COM property name -> Java type of the property descriptors written so far; an accessor
    // of another type is described as a method.
    CMapStringToString m_propertyTypes;
};
