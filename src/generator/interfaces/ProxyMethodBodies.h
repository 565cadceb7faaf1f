// Proxy method bodies: the body of a proxy class's method, which passes the call on to the COM
// object through the interop runtime, and the runtime's descriptor of a parameter.
#pragma once

class CInterface;
class CMember;
class CParameter;
class Printer;

namespace drevik {

// The body from "{" to its closing brace, printed at the printer's indentation; with
// retryOnReject, the call is repeated while the server rejects it as busy.
void WriteProxyMethodBody(const CMember* member, Printer& printer, const CInterface* iface,
                          bool retryOnReject);
// The runtime's Param descriptor of one parameter or return value.
void PrintParamDescriptor(const CParameter* param, Printer& printer);

}  // namespace drevik
