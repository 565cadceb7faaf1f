// Proxy method bodies and parameter descriptors: how a proxy method forwards its call to the
// COM object (by name and DISPID through IDispatch, or by vtable slot), converts the result
// back to its Java type and, under RetryOnReject, repeats a call the server rejects as busy.
#include "CClass.h"
#include "CDrevikerator.h"
#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "JavaNames.h"
#include "InterfaceText.h"
#include "OptionState.h"
#include "Printer.h"

using namespace InterfaceText;

namespace {
// Java type that the runtime's Variant getter of a variant type name returns.
CString GetterType(const CString& variantType)
{
    static constexpr struct {
        std::string_view variantType;
        const char* javaType;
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
    std::string_view element = variantType.str();
    const bool array = element.size() > 5 && element.ends_with("Array");
    if (array)
        element.remove_suffix(5);
    for (const auto& getter : getters)
        if (element.size() == getter.variantType.size() && element[0] == getter.variantType[0]
            && element == getter.variantType)
            return array ? CString(getter.javaType) + "[]" : CString(getter.javaType);
    return "Object";
}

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

bool IsReferenceType(const CString& javaType)
{
    static const char* const primitives[] = {"boolean", "byte", "short", "int", "long", "float", "double"};
    for (const char* primitive : primitives)
        if (javaType == primitive)
            return false;
    return true;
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
    CString E(const CParameter* param) const
    {
        return source ? "theEvent." + param->m_strName : param->m_strName.Text();
    }

    bool source = false;
    bool retry = false;
    CString prefix;  // clash prefix of the body's own locals
};

// The opening brace; the statements stand four blanks deep.
void OpenBody(Printer& printer)
{
    printer.Print("{\n");
    printer.Indent();
    printer.Indent();
}

// Under RetryOnReject the call stands in a loop that repeats it while the server rejects it.
void OpenRetry(const BodyContext& context, Printer& printer)
{
    if (!context.retry)
        return;
    printer.Print("while(true) {\n"
                  "  try {\n");
    printer.Indent();
    printer.Indent();
}

void CloseBody(const BodyContext& context, Printer& printer)
{
    if (context.retry) {
        printer.Outdent();
        printer.Outdent();
        printer.Print("  } catch(com.tovu.plenar.interop.AutomationException $exception$) {\n"
                      "    if($exception$.getCode() != 0x80010001L) {\n"
                      "      throw $exception$;\n"
                      "    }\n"
                      "  }\n"
                      "  try {\n"
                      "    Thread.sleep(2000);\n"
                      "  } catch(InterruptedException $prefix$interrupedException) {}\n"
                      "}\n",
                      "exception", context.prefix + "automationException", "prefix", context.prefix);
    }
    printer.Outdent();
    printer.Outdent();
    printer.Print("  }\n"
                  "\n");
}

// Element of the dispatch path's argument array, with the comma after it.
void PrintDispatchArgument(const BodyContext& context, const CParameter* param, Printer& printer)
{
    const CString e = context.E(param);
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

// Call by name and DISPID through IDispatch.
void WriteDispatchBody(const BodyContext& context, const CMember* member, Printer& printer)
{
    const CString parameters = context.prefix + "parameters";
    OpenBody(printer);
    printer.Print("com.tovu.plenar.interop.Variant[] $parameters$ = {", "parameters", parameters);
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

    const CParameter* ret = member->m_pReturn;
    const CString T = ReturnType(member);
    const bool isVoid = ReturnsVoid(member);
    // The call is made in a buffer the thread keeps, which grows once.
    thread_local CString call;
    call.Empty();
    CString escapedName;
    Printer(call).Print("invoke(\"$name$\", $memid$, $invkind$, $parameters$)", "name",
                        JavaStringText(member->m_strName, escapedName), "memid",
                        static_cast<int>(member->m_memid), "invkind", static_cast<int>(member->m_invkind),
                        "parameters", parameters);

    // The runtime's getter; an array of enumeration constants is read as an int array.
    CString variantType = ret->m_strVariantType;
    CString getterType = GetterType(variantType);
    if (!isVoid && getterType != T && T.Right(2) == "[]" && GetterType(variantType + "Array") == T) {
        variantType += "Array";
        getterType = T;
    }
    // The call with the getter of its result: $call$$get$.
    const CString get = isVoid ? CString() : ".get" + variantType + "()";
    // Results that the getter hands out as a plain Object are cast to the declared type.
    CString rest;
    const CString& bare = WithoutRemark(T, rest);
    const bool cast = !isVoid && bare != getterType && IsReferenceType(getterType) && IsReferenceType(T)
                      && bare != "Object";
    const CString castText = cast ? "(" + T + ")" : CString();
    const CString R = ret->ResolveJavaType(ret->m_strRefTypeName);
    const CString res = context.prefix + "res";
    const CString wrapper = context.prefix + "wrapper";

    if (isVoid)
        printer.Print("$call$$get$;\n"
                      "return;\n",
                      "call", call, "get", get);
    else if (ret->m_nVarType == VT_USERDEFINED && ret->m_nRefTypeKind == TKIND_COCLASS)
        printer.Print("Object $res$ = $call$$get$;\n"
                      "return $res$ == null ? null : new $class$($res$);\n",
                      "res", res, "call", call, "get", get, "class", R);
    else if (ret->m_nVarType == VT_USERDEFINED
             && (ret->m_nRefTypeKind == TKIND_INTERFACE || ret->m_nRefTypeKind == TKIND_DISPATCH))
        printer.Print("Object $res$ = $call$$get$;\n"
                      "Object $wrapper$ = ObjectWrapper.createObjectFromProgID($res$);\n"
                      "if($wrapper$ == null)\n"
                      "    return null;\n"
                      "return ($wrapper$ instanceof $type$)\n"
                      "    ? ($type$)$wrapper$\n"
                      "    : new $type$Proxy($wrapper$);\n",
                      "res", res, "call", call, "get", get, "wrapper", wrapper, "type", R);
    else if (member->m_strName == "_NewEnum" || member->m_strName == "get_NewEnum")
        printer.Print("return new com.tovu.plenar.interop.VariantEnumeration($call$.getVARIANT());\n", "call",
                      call);
    else if (ret->m_strVariantType == "DISPATCH" || ret->m_strVariantType == "UNKNOWN"
             || ret->m_strVariantType == "VARIANT")
        printer.Print("Object $res$ = $call$$get$;\n"
                      "Object $wrapper$ = ObjectWrapper.createObjectFromProgID($res$);\n"
                      "if($wrapper$ != null && $wrapper$ != $res$)\n"
                      "    return $cast$$wrapper$;\n"
                      "return $cast$$res$;\n",
                      "res", res, "call", call, "get", get, "wrapper", wrapper, "cast", castText);
    else
        printer.Print("return $cast$$call$$get$;\n", "cast", castText, "call", call, "get", get);

    CloseBody(context, printer);
}

// Element of the vtable path's argument array.
CString VtableArgument(const BodyContext& context, const CParameter* param)
{
    const CString e = context.E(param);
    CString escaped;
    const CString& quoted = JavaStringText(e, escaped);
    if (param->m_bLcid)
        return "new Integer(1033)";
    if (!param->m_strWrapperClass.IsEmpty())
        return "new " + param->m_strWrapperClass + "(" + e + ")";
    if (!param->m_bOut && !param->m_bArray
        && (param->m_nVarType == VT_VARIANT || param->m_nVarType == (VT_VARIANT | VT_BYREF))) {
        const CString missing =
            param->m_bOptional ? "new Variant(\"" + quoted + "\", com.tovu.plenar.interop.Variant.VT_ERROR )"
                               : "new Variant(\"" + quoted + "\")";
        return e + " == null ? " + missing + " : " + e;
    }
    return e;
}

// Call by vtable slot.
void WriteVtableBody(const BodyContext& context, const CMember* member, Printer& printer)
{
    const CString retVal = context.prefix + "retVal";
    const CString parameters = context.prefix + "parameters";
    const CString wrapper = context.prefix + "wrapper";
    const CParameter* ret = member->m_pReturn;
    const CString T = ReturnType(member);
    const bool isVoid = ReturnsVoid(member);

    OpenBody(printer);
    OpenRetry(context, printer);
    if (isVoid)
        printer.Print("Object $retVal$[] = { null };\n", "retVal", retVal);
    else
        printer.Print("$type$ $retVal$[] = { $default$ };\n", "type", T, "retVal", retVal, "default",
                      JavaDefaultLiteral(*ret));

    printer.Print("Object $parameters$[] = { ", "parameters", parameters);
    for (INT_PTR i = 0; i < ParamCount(member); ++i)
        printer.Print("$argument$, ", "argument", VtableArgument(context, ParamAt(member, i)));
    CString escapedName;
    printer.Print("$retVal$ };\n"
                  "vtblInvoke(\"$name$\", $slot$, $parameters$);\n",
                  "retVal", retVal, "name", JavaStringText(member->m_strName, escapedName), "slot",
                  member->m_nVtblIndex, "parameters", parameters);

    if (isVoid)
        printer.Print("return;\n");
    else if (!ret->m_strWrapperClass.IsEmpty())
        printer.Print("return $retVal$[0];\n", "retVal", retVal);
    else if (T == "Object")
        printer.Print("Object $wrapper$ = ObjectWrapper.createObjectFromProgID($retVal$[0]);\n"
                      "if($wrapper$ != null && $wrapper$ != $retVal$[0])\n"
                      "    return $wrapper$;\n"
                      "return ($type$)$retVal$[0];\n",
                      "wrapper", wrapper, "retVal", retVal, "type", T);
    else
        printer.Print("return ($type$)$retVal$[0];\n", "type", T, "retVal", retVal);

    CloseBody(context, printer);
}
}  // namespace

CString CDrevikerator::BuildParamDescriptor(const CParameter* param)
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

    CString iid = "null";
    CString cls = "null";
    const CString guid = param->GetRefTypeGuid();
    if (!guid.IsEmpty())
        iid = "\"" + guid + "\"";
    const CString R = param->ResolveJavaType(param->m_strRefTypeName);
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

    CString descriptor;
    CString escapedName;
    descriptor.Preallocate(160);
    Printer(descriptor)
        .Print("new com.tovu.plenar.interop.Param(\"$name$\", $vt$, $flags$, $kind$, $iid$, $class$, false)",
               "name", JavaStringText(param->m_strName, escapedName), "vt",
               static_cast<int>(param->m_nVarType), "flags", flags, "kind",
               static_cast<int>(param->m_nRefTypeKind), "iid", iid, "class", cls);
    return descriptor;
}

void CDrevikerator::WriteProxyMethodBody(const CMember* member, Printer& printer, const CInterface* iface)
{
    BodyContext context;
    context.source = iface->m_bSourceInterface;
    context.retry = m_bRetryOnReject;
    // Every local of a body carries the clash prefix, so no COM parameter name can hide it.
    context.prefix = g_strClashPrefix;

    if (IsPureDispinterface(iface))
        WriteDispatchBody(context, member, printer);
    else
        WriteVtableBody(context, member, printer);
}
