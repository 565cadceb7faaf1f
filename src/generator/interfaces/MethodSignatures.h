// Method declarations: a member's comment and signature, the text every generated Java method
// starts with (Java interface, proxy class, adapter, coclass delegation).
#pragma once

#include "Platform.h"
#include "Printer.h"

class CInterface;
class CMember;

namespace drevik {

class DocLookups;

// A member's method declaration up to its body: its Javadoc comment, then on the next line its
// signature ("  public " ... throws clause), which starts at signatureStart; the declaration is
// printed as one text wherever it goes. iface is the interface that declares the member.
// javaName, when given, is the method's name in place of the member's (a coclass method written
// under a new name). The text is made with the line ends given; whether it may hold a NUL.
bool WriteMethodDeclaration(const DocLookups& doc, const CMember* member, CString& declaration,
                            int& signatureStart, const CInterface* iface, const CString* javaName = nullptr,
                            Printer::Form form = Printer::kLineFeeds);

}  // namespace drevik
