// Two small type libraries side by side in one folder, "tovuWidgets" and "tovuGadgets", for
// the link conversion and the documentation keys. Built once per process (a built library
// stays loaded) and mapped to their packages before each test.
#pragma once

#include "CLibrary.h"
#include "CType.h"
#include "TypeInfoBuilder.h"

#include <string>

namespace doc_test {

inline const std::string kWidgetsPath = "/virtual/doclibs/tovuWidgets.tlb";
inline const std::string kGadgetsPath = "/virtual/doclibs/tovuGadgets.tlb";
inline const std::string kClashesPath = "/virtual/doclibs/tovuClashes.tlb";

inline GUID LibGuid(unsigned short n)
{
    return {0x5E1D0000u, n, 0x4C2D, {0x8E, 0x1F, 0x20, 0x31, 0x42, 0x53, 0x64, 0x75}};
}

inline drevik::typelib::TypeLibBuilder::Param Param(const char* name, const TYPEDESC& type,
                                                    USHORT flags = PARAMFLAG_FIN)
{
    drevik::typelib::TypeLibBuilder::Param param;
    param.name = name;
    param.type = type;
    param.flags = flags;
    return param;
}

inline drevik::typelib::TypeLibBuilder::Function
Accessor(const std::string& name, MEMBERID memid, INVOKEKIND kind,
         std::vector<drevik::typelib::TypeLibBuilder::Param> params)
{
    drevik::typelib::TypeLibBuilder::Function f;
    f.name = name;
    f.memid = memid;
    f.invkind = kind;
    f.funckind = FUNC_DISPATCH;
    f.result = drevik::typelib::TypeLibBuilder::Simple(VT_HRESULT);
    f.params = std::move(params);
    return f;
}

// tovuWidgets: dispinterface IWidget with Count (get), Color (put), Font (putref), Refresh(int
// kind); coclass Widget implementing IWidget. tovuGadgets: dispinterface IGadget
// with Spin(). tovuClashes: names the generator renames for Java, dispinterface Object with
// wait() and Class (get), dispinterface MyProxy with Run().
inline void BuildWidgetLibraries()
{
    using drevik::typelib::TypeLibBuilder;
    static const bool built = [] {
        {
            TypeLibBuilder b("tovuWidgets", LibGuid(1));
            const int widget = b.AddType(TKIND_DISPATCH, "IWidget", LibGuid(2));
            b.AddFunction(widget, Accessor("Count", 1, INVOKE_PROPERTYGET,
                                           {Param("value", b.Ptr(TypeLibBuilder::Simple(VT_I4)),
                                                  PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)}));
            b.AddFunction(widget, Accessor("Color", 2, INVOKE_PROPERTYPUT,
                                           {Param("value", TypeLibBuilder::Simple(VT_I4))}));
            b.AddFunction(widget, Accessor("Font", 3, INVOKE_PROPERTYPUTREF,
                                           {Param("value", TypeLibBuilder::Simple(VT_DISPATCH))}));
            b.AddFunction(
                widget, Accessor("Refresh", 4, INVOKE_FUNC, {Param("kind", TypeLibBuilder::Simple(VT_I4))}));
            const int coclass = b.AddType(TKIND_COCLASS, "Widget", LibGuid(3));
            b.AddImplemented(coclass, b.UserDefined(widget), IMPLTYPEFLAG_FDEFAULT);
            b.Build(kWidgetsPath);
        }
        {
            TypeLibBuilder b("tovuGadgets", LibGuid(4));
            const int gadget = b.AddType(TKIND_DISPATCH, "IGadget", LibGuid(5));
            b.AddFunction(gadget, Accessor("Spin", 1, INVOKE_FUNC, {}));
            b.Build(kGadgetsPath);
        }
        {
            TypeLibBuilder b("tovuClashes", LibGuid(6));
            const int object = b.AddType(TKIND_DISPATCH, "Object", LibGuid(7));
            b.AddFunction(object, Accessor("wait", 1, INVOKE_FUNC, {}));
            b.AddFunction(object, Accessor("Class", 2, INVOKE_PROPERTYGET,
                                           {Param("value", b.Ptr(TypeLibBuilder::Simple(VT_I4)),
                                                  PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)}));
            const int proxy = b.AddType(TKIND_DISPATCH, "MyProxy", LibGuid(8));
            b.AddFunction(proxy, Accessor("Run", 1, INVOKE_FUNC, {}));
            b.Build(kClashesPath);
        }
        return true;
    }();
    (void)built;
    CLibrary::SetLibraryPackage(kWidgetsPath.c_str(), "com.tovu.plenar.widgets");
    CLibrary::SetLibraryPackage(kGadgetsPath.c_str(), "com.tovu.plenar.gadgets");
    CLibrary::SetLibraryPackage(kClashesPath.c_str(), "com.tovu.plenar.clashes");
}

}  // namespace doc_test
