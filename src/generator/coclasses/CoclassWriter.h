// The coclass writer: one Java class per coclass that implements the Java interfaces of the
// coclass's interfaces and passes every call on to one proxy per interface, and for a visible
// control with GenBeanInfo on its bean-information class beside it, written in the same pass.
#pragma once

#include "BeanInfoWriter.h"
#include "WriterContext.h"
#include "FlatSet.h"
#include "Platform.h"
#include "Printer.h"
#include "TextBlocks.h"

#include <string>
#include <string_view>
#include <vector>

class CClass;
class CInterface;
class CMember;

class CoclassWriter
{
public:
    CoclassWriter(const drevik::WriterContext& context, const CClass& coclass, const CString& directory);

    // The files Write writes for the coclass, in the order it opens them: none for a coclass
    // without interfaces, the class file and for a visible control under GenBeanInfo its
    // bean information.
    static std::vector<OutputFileName> OutputFiles(const CClass& coclass);
    // The class file.
    static OutputFileName ClassFile(const CClass& coclass);

    void Write();

private:
    // CoclassWriter.cpp: the class file from its header to the release method.
    void WriteHeader(const CString& date);
    void WriteNotImplementedInterfaces();
    void WriteClassLine();
    void WriteFields();
    void WriteObjectMethods();
    void WriteRelease();
    // Delegating methods of every non-conflicting interface with its base chain.
    void WriteDelegations();

    // CoclassConstructors.cpp: listener methods of one source interface, the constructors.
    void WriteListenerMethods(const CInterface& source);
    void WriteRemoveListenerMethod(const CInterface& source, const CString& listenerType);
    void WriteConstructors();
    void WriteControlConstructors();
    void WriteAddNotify();
    void WriteCreatingConstructors();
    // The statement that creates the first delegate; for the other interfaces of a control,
    // their delegates from the first.
    CString CreationStatement(size_t index, const CString& object) const;

    // CoclassMethods.cpp: the delegating methods of the members of iface (an implemented
    // interface or one of its bases), passed on to delegate.
    void WriteMethods(const CInterface& iface, const CString& delegate, const Printer::Formed& creation);
    // Claims the name under which the member's method stands in the class: its own (newName
    // left empty), or a numbered one (into newName) when the class has its signature already;
    // false when the method is left out.
    bool ClaimMethodName(const CMember& member, const CInterface& iface, CString& newName);
    // The method of one member under javaName, its declaration left in m_declaration (its
    // signature from m_signatureStart on); whether it may hold a NUL.
    bool WriteMethod(const CMember& member, const CInterface& iface, const CString& javaName,
                     const CString& delegate, const Printer::Formed& creation);
    // The end of a method from its call's closing parenthesis on, the same for all methods but
    // those with a parameter of the caught exception's name (prefixed): made once of each kind.
    Printer::Formed MethodEnd(bool prefixed);
    // A control's property method answers or queues the call while its proxy does not exist.
    void WriteControlQueueing(const CMember& member, const CString& delegate);

    const drevik::WriterContext& m_context;
    const CClass& m_coclass;
    CString m_directory;
    const bool m_beanInfo;
    Printer m_printer;
    BeanInfoWriter m_beanInfoWriter;
    // The coclass's interfaces without empty entries. The first of them provides the delegate
    // through which the class reaches its COM object; without any, a plain dispatch object
    // takes its place.
    std::vector<const CInterface*> m_implemented;
    CString m_firstDelegate;
    // Each method's declaration and call arguments, made in these buffers one method after the
    // other.
    CString m_declaration;
    int m_signatureStart = 0;
    CString m_arguments;
    struct MadeEnd {
        CString text;
        Printer::Form form = Printer::kLineFeeds;
        bool mayHoldNul = true;
        bool made = false;
    };
    MadeEnd m_methodEnds[2];
    // The keys of the methods the class has so far, kept in blocks, and the key being made.
    drevik::FlatSet<drevik::HashedText> m_signatures;
    drevik::TextBlocks m_keptKeys;
    std::string m_key;
};
