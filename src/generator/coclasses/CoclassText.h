// Names that the coclass class text uses for an implemented interface.
#pragma once

#include "CInterface.h"

// The field that holds the interface's proxy.
inline CString CoClassDelegate(const CInterface* itf)
{
    return "d_" + itf->m_strName + "Proxy";
}

// The proxy class of the interface.
inline CString CoClassProxyClass(const CInterface* itf)
{
    return itf->GetQualifiedName() + "Proxy";
}

// The class that takes the place of a proxy in a coclass without interfaces.
inline constexpr const char* kCoClassDispatchClass = "com.tovu.plenar.interop.Dispatch";
