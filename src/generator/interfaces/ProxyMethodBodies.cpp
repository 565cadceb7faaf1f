// Proxy method bodies and parameter descriptors: how a proxy method forwards its call to the
// COM object (by name and DISPID through IDispatch, or by vtable slot), converts the result
// back to its Java type and, under RetryOnReject, repeats a call the server rejects as busy.
#include "CClass.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "JavaNames.h"
#include "InterfaceText.h"
#include "OptionState.h"
#include "Printer.h"
#include "ProxyMethodBodies.h"

#include <cstring>
#include <string_view>

using namespace InterfaceText;

namespace {
// (A type text is compared up to a NUL in it.)
bool IsReferenceType(const char* javaType)
{
    static const char* const primitives[] = {"boolean", "byte", "short", "int", "long", "float", "double"};
    for (const char* primitive : primitives)
        if (javaType[0] == primitive[0] && std::strcmp(javaType, primitive) == 0)
            return false;
    return true;
}

// Java type that the runtime's Variant getter of a variant type name returns: an element type,
// or an array of it.
struct GetterType {
    explicit GetterType(std::string_view variantType)
    {
        static constexpr struct {
            std::string_view variantType;
            std::string_view javaType;
        } getters[] = {
            {"I2", "short"},       {"I4", "int"},          {"R4", "float"},
            {"R8", "double"},      {"CY", "long"},         {"DATE", "java.util.Date"},
            {"BSTR", "String"},    {"DISPATCH", "Object"}, {"ERROR", "long"},
            {"BOOL", "boolean"},   {"VARIANT", "Object"},  {"UNKNOWN", "Object"},
            {"I1", "byte"},        {"UI1", "byte"},        {"UI2", "short"},
            {"UI4", "int"},        {"I8", "long"},         {"UI8", "long"},
            {"INT", "int"},        {"UINT", "int"},        {"LPSTR", "String"},
            {"LPLPSTR", "String"}, {"LPWSTR", "String"},   {"LPLPWSTR", "String"},
            {"RECORD", "Object"},  {"Array", "Object"},
        };
        std::string_view element = variantType;
        const bool arrayType = element.size() > 5 && element.ends_with("Array");
        if (arrayType)
            element.remove_suffix(5);
        for (const auto& getter : getters)
            if (element.size() == getter.variantType.size() && element[0] == getter.variantType[0]
                && element == getter.variantType) {
                this->element = getter.javaType;
                array = arrayType;
                return;
            }
    }

    bool Is(std::string_view javaType) const
    {
        if (!array)
            return javaType == element;
        return javaType.size() == element.size() + 2 && javaType.starts_with(element)
               && javaType.ends_with("[]");
    }
    bool IsReference() const { return array || IsReferenceType(element.data()); }

    // (A text that ends in a NUL: one of the table, or a whole type text.)
    std::string_view element = "Object";
    bool array = false;
};

// A Java type text without a leading "/* ... */" remark (unsupported types carry one): the
// type itself, or the rest after the remark, trimmed, in `rest`.
const CString& WithoutRemark(const CString& type, CString& rest)
{
    if (!type.str().starts_with("/*"))
        return type;
    const int end = type.Find("*/");
    if (end < 0)
        return type;
    rest = type.Mid(end + 2);
    rest.TrimLeft();
    return rest;
}

// Variant type that the dispatch path passes for a parameter (not an lcid parameter).
int DispatchVariantType(const CParameter* param)
{
    int vt = param->m_nVarType;
    if (param->m_bArray)
        vt |= VT_ARRAY;
    const bool vtableOnlyInterface = param->m_nRefTypeKind == TKIND_INTERFACE && param->m_pRefType
                                     && static_cast<const CInterface*>(param->m_pRefType)->m_bVtableOnly;
    if (vt == VT_USERDEFINED)
        vt = vtableOnlyInterface ? VT_UNKNOWN : VT_DISPATCH;
    else if (vt == (VT_USERDEFINED | VT_BYREF))
        vt = vtableOnlyInterface ? (VT_UNKNOWN | VT_BYREF) : (VT_DISPATCH | VT_BYREF);
    return vt;
}

// Interface identifier that a reference to a coclass travels under: that of its default
// interface (the coclass class itself declares none).
CString CoclassIid(const CParameter* param)
{
    const CClass* coclass = static_cast<const CClass*>(param->m_pRefType);
    for (INT_PTR i = 0; coclass && i < coclass->m_arrInterfaces.GetSize(); ++i) {
        const CInterface* iface = static_cast<const CInterface*>(coclass->m_arrInterfaces.GetAt(i));
        if (!iface || iface->m_strName == "IUnknown")
            continue;
        return JavaIid(iface);
    }
    return param->GetRefTypeGuid();
}

// Everything a body needs to know about its member, worked out once.
struct BodyContext {
    // A parameter as the body names it: an event's are fields of the event object, made in
    // scratch.
    const CString& E(const CParameter* param, CString& scratch) const
    {
        if (!source)
            return param->m_strName.Text();
        scratch = "theEvent." + param->m_strName;
        return scratch;
    }

    bool source = false;
    bool retry = false;
    // The clash prefix, in front of the name of each of the body's own locals.
    const CString& prefix;
};

// Under RetryOnReject the call stands in a loop that repeats it while the server rejects it;
// what the loop repeats stands two steps deeper than the loop.
void OpenRetry(const BodyContext& context, Printer& printer)
{
    if (context.retry)
        printer.Print("while(true) {\n"
                      "  try {\n");
}

void CloseRetry(const BodyContext& context, Printer& printer)
{
    if (context.retry)
        printer.Print("  } catch(com.tovu.plenar.interop.AutomationException $prefix$automationException) {\n"
                      "    if($prefix$automationException.getCode() != 0x80010001L) {\n"
                      "      throw $prefix$automationException;\n"
                      "    }\n"
                      "  }\n"
                      "  try {\n"
                      "    Thread.sleep(2000);\n"
                      "  } catch(InterruptedException $prefix$interrupedException) {}\n"
                      "}\n",
                      "prefix", context.prefix);
}

// Element of the dispatch path's argument array, with the comma after it.
void PrintDispatchArgument(const BodyContext& context, const CParameter* param, Printer& printer)
{
    CString scratch;
    const CString& e = context.E(param, scratch);
    CString escaped;
    const CString& quoted = JavaStringText(e, escaped);
    if (param->m_nVarType == VT_VARIANT)
        printer.Print("$e$ == null ? new Variant(\"$quoted$\", $error$, 0x80020004L) : "
                      "new Variant(\"$quoted$\", $vt$, $e$),",
                      "e", e, "quoted", quoted, "error", param->m_bOptional ? VT_ERROR : 0, "vt",
                      param->m_bArray ? (VT_ARRAY | VT_VARIANT) : VT_VARIANT);
    else
        printer.Print("new Variant(\"$quoted$\", $vt$, $e$),", "quoted", quoted, "vt",
                      DispatchVariantType(param), "e", e);
}

// The call by name and DISPID, and what the method returns of its result. Each statement
// writes the call where it stands, straight into the body.
void PrintDispatchCall(const BodyContext& context, const CMember* member, Printer& printer)
{
    const CParameter* ret = member->m_pReturn;
    CString escapedName;
    const CString& name = JavaStringText(member->m_strName, escapedName);
    const int memid = member->m_memid;
    const int invkind = member->m_invkind;
    CString resolved;
    const CString& T = ResolvedType(ret, ret->m_strJavaType, resolved);
    if (T.str() == "void") {
        printer.Print("invoke(\"$name$\", $memid$, $invkind$, $prefix$parameters);\n"
                      "return;\n",
                      "name", name, "memid", memid, "invkind", invkind, "prefix", context.prefix);
        return;
    }

    // The runtime's getter; an array of enumeration constants is read as an int array.
    const CString* variantType = &ret->m_strVariantType.Text();
    GetterType getter(variantType->str());
    CString arrayType;
    if (!getter.Is(T.str()) && T.str().ends_with("[]")) {
        arrayType = *variantType + "Array";
        if (GetterType(arrayType.str()).Is(T.str())) {
            variantType = &arrayType;
            getter.element = T.str();
            getter.array = false;
        }
    }
    // Results that the getter hands out as a plain Object are cast to the declared type.
    CString rest;
    const CString& bare = WithoutRemark(T, rest);
    const bool cast =
        !getter.Is(bare.str()) && getter.IsReference() && IsReferenceType(T.GetString()) && bare != "Object";
    const CString castText = cast ? "(" + T + ")" : CString();

    const bool userDefined = ret->m_nVarType == VT_USERDEFINED;
    const bool coclass = userDefined && ret->m_nRefTypeKind == TKIND_COCLASS;
    const bool iface =
        userDefined && (ret->m_nRefTypeKind == TKIND_INTERFACE || ret->m_nRefTypeKind == TKIND_DISPATCH);
    if (!coclass && !iface && (member->m_strName == "_NewEnum" || member->m_strName == "get_NewEnum")) {
        printer.Print(
            "return new com.tovu.plenar.interop.VariantEnumeration(invoke(\"$name$\", $memid$, $invkind$, "
            "$prefix$parameters).getVARIANT());\n",
            "name", name, "memid", memid, "invkind", invkind, "prefix", context.prefix);
        return;
    }
    const bool object = ret->m_strVariantType == "DISPATCH" || ret->m_strVariantType == "UNKNOWN"
                        || ret->m_strVariantType == "VARIANT";
    if (!coclass && !iface && !object) {
        printer.Print(
            "return $cast$invoke(\"$name$\", $memid$, $invkind$, $prefix$parameters).get$variant$();\n",
            "cast", castText, "name", name, "memid", memid, "invkind", invkind, "prefix", context.prefix,
            "variant", *variantType);
        return;
    }

    printer.Print(
        "Object $prefix$res = invoke(\"$name$\", $memid$, $invkind$, $prefix$parameters).get$variant$();\n",
        "prefix", context.prefix, "name", name, "memid", memid, "invkind", invkind, "variant", *variantType);
    CString resolvedRef;
    if (coclass)
        printer.Print("return $prefix$res == null ? null : new $class$($prefix$res);\n", "prefix",
                      context.prefix, "class", ResolvedType(ret, ret->m_strRefTypeName, resolvedRef));
    else if (iface)
        printer.Print("Object $prefix$wrapper = ObjectWrapper.createObjectFromProgID($prefix$res);\n"
                      "if($prefix$wrapper == null)\n"
                      "    return null;\n"
                      "return ($prefix$wrapper instanceof $type$)\n"
                      "    ? ($type$)$prefix$wrapper\n"
                      "    : new $type$Proxy($prefix$wrapper);\n",
                      "prefix", context.prefix, "type",
                      ResolvedType(ret, ret->m_strRefTypeName, resolvedRef));
    else
        printer.Print("Object $prefix$wrapper = ObjectWrapper.createObjectFromProgID($prefix$res);\n"
                      "if($prefix$wrapper != null && $prefix$wrapper != $prefix$res)\n"
                      "    return $cast$$prefix$wrapper;\n"
                      "return $cast$$prefix$res;\n",
                      "prefix", context.prefix, "cast", castText);
}

// Call by name and DISPID through IDispatch.
void WriteDispatchBody(const BodyContext& context, const CMember* member, Printer& printer)
{
    printer.Print("{\n");
    {
        // The statements stand four blanks deep.
        const Printer::Indentation inBody(printer, 2);
        printer.Print("com.tovu.plenar.interop.Variant[] $prefix$parameters = {", "prefix", context.prefix);
        for (INT_PTR k = 0; k < ParamCount(member); ++k) {
            const CParameter* param = ParamAt(member, k);
            // The dispatch call carries no locale argument: the runtime supplies it.
            if (param->m_bLcid)
                continue;
            if (k != 0)
                printer.Print("\n                                     ");  // aligned under the first
            PrintDispatchArgument(context, param, printer);
        }
        printer.Print("};\n");
        OpenRetry(context, printer);
        {
            const Printer::Indentation inRetry(printer, context.retry ? 2 : 0);
            PrintDispatchCall(context, member, printer);
        }
        CloseRetry(context, printer);
    }
    printer.Print("  }\n"
                  "\n");
}

// Element of the vtable path's argument array, with the comma after it.
void PrintVtableArgument(const BodyContext& context, const CParameter* param, Printer& printer)
{
    if (param->m_bLcid) {
        printer.Print("new Integer(1033), ");
        return;
    }
    CString scratch;
    const CString& e = context.E(param, scratch);
    if (!param->m_strWrapperClass.IsEmpty()) {
        printer.Print("new $wrapper$($e$), ", "wrapper", param->m_strWrapperClass, "e", e);
        return;
    }
    if (param->m_bOut || param->m_bArray
        || (param->m_nVarType != VT_VARIANT && param->m_nVarType != (VT_VARIANT | VT_BYREF))) {
        printer.Print("$e$, ", "e", e);
        return;
    }
    CString escaped;
    const CString& quoted = JavaStringText(e, escaped);
    if (param->m_bOptional)
        printer.Print(
            "$e$ == null ? new Variant(\"$quoted$\", com.tovu.plenar.interop.Variant.VT_ERROR ) : $e$, ", "e",
            e, "quoted", quoted);
    else
        printer.Print("$e$ == null ? new Variant(\"$quoted$\") : $e$, ", "e", e, "quoted", quoted);
}

// Call by vtable slot.
void WriteVtableBody(const BodyContext& context, const CMember* member, Printer& printer)
{
    const CParameter* ret = member->m_pReturn;
    CString resolved;
    const CString& T = ResolvedType(ret, ret->m_strJavaType, resolved);
    const bool isVoid = T.str() == "void";

    printer.Print("{\n");
    {
        const Printer::Indentation inBody(printer, 2);
        OpenRetry(context, printer);
        {
            const Printer::Indentation inRetry(printer, context.retry ? 2 : 0);
            if (isVoid)
                printer.Print("Object $prefix$retVal[] = { null };\n", "prefix", context.prefix);
            else
                printer.Print("$type$ $prefix$retVal[] = { $default$ };\n", "type", T, "prefix",
                              context.prefix, "default", JavaDefaultLiteral(*ret));

            printer.Print("Object $prefix$parameters[] = { ", "prefix", context.prefix);
            for (INT_PTR i = 0; i < ParamCount(member); ++i)
                PrintVtableArgument(context, ParamAt(member, i), printer);
            CString escapedName;
            printer.Print("$prefix$retVal };\n"
                          "vtblInvoke(\"$name$\", $slot$, $prefix$parameters);\n",
                          "prefix", context.prefix, "name", JavaStringText(member->m_strName, escapedName),
                          "slot", member->m_nVtblIndex);

            if (isVoid)
                printer.Print("return;\n");
            else if (!ret->m_strWrapperClass.IsEmpty())
                printer.Print("return $prefix$retVal[0];\n", "prefix", context.prefix);
            else if (T == "Object")
                printer.Print(
                    "Object $prefix$wrapper = ObjectWrapper.createObjectFromProgID($prefix$retVal[0]);\n"
                    "if($prefix$wrapper != null && $prefix$wrapper != $prefix$retVal[0])\n"
                    "    return $prefix$wrapper;\n"
                    "return ($type$)$prefix$retVal[0];\n",
                    "prefix", context.prefix, "type", T);
            else
                printer.Print("return ($type$)$prefix$retVal[0];\n", "type", T, "prefix", context.prefix);
        }
        CloseRetry(context, printer);
    }
    printer.Print("  }\n"
                  "\n");
}
}  // namespace

void drevik::PrintParamDescriptor(const CParameter* param, Printer& printer)
{
    int flags = 0;
    if (param->m_bArray)
        flags |= 1;
    if (param->m_bIn)
        flags |= 2;
    if (param->m_bOut)
        flags |= 4;
    if (param->m_bOptional)
        flags |= 8;
    if (param->m_bRetval)
        flags |= 0x10;
    if (param->m_bLcid)
        flags |= 0x20;
    if (param->m_bInArrayByRef)
        flags |= 0x40;

    // The IID and class of a mapped type referred to; a type outside the mapped libraries keeps
    // its GUID and no class.
    CString iid;
    CString cls;
    CString resolved;
    const CString& R = ResolvedType(param, param->m_strRefTypeName, resolved);
    if (!R.IsEmpty()) {
        switch (param->m_nRefTypeKind) {
        case TKIND_INTERFACE:
        case TKIND_DISPATCH:
            iid = R + ".IID";
            cls = R + "Proxy.class";
            break;
        case TKIND_COCLASS:
            iid = "\"" + CoclassIid(param) + "\"";
            cls = R + ".class";
            break;
        case TKIND_RECORD:
            cls = R + ".class";
            break;
        default:
            break;
        }
    }
    if (iid.IsEmpty()) {
        const CString guid = param->GetRefTypeGuid();
        if (!guid.IsEmpty())
            iid = "\"" + guid + "\"";
    }

    static const CString null = "null";
    CString escapedName;
    printer.Print(
        "new com.tovu.plenar.interop.Param(\"$name$\", $vt$, $flags$, $kind$, $iid$, $class$, false)", "name",
        JavaStringText(param->m_strName, escapedName), "vt", static_cast<int>(param->m_nVarType), "flags",
        flags, "kind", static_cast<int>(param->m_nRefTypeKind), "iid", iid.IsEmpty() ? null : iid, "class",
        cls.IsEmpty() ? null : cls);
}

void drevik::WriteProxyMethodBody(const CMember* member, Printer& printer, const CInterface* iface,
                                  bool retryOnReject)
{
    // Every local of a body carries the clash prefix, so no COM parameter name can hide it.
    const BodyContext context{iface->m_bSourceInterface, retryOnReject, g_strClashPrefix};

    if (IsPureDispinterface(iface))
        WriteDispatchBody(context, member, printer);
    else
        WriteVtableBody(context, member, printer);
}
