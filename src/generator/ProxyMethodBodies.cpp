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

using namespace InterfaceText;

namespace
{
// Java type that the runtime's Variant getter of a variant type name returns.
CString GetterType(const CString& variantType)
{
    static const struct
    {
        const char* variantType;
        const char* javaType;
    } getters[] = {
        {"I2", "short"},       {"I4", "int"},        {"R4", "float"},      {"R8", "double"},
        {"CY", "long"},        {"DATE", "java.util.Date"}, {"BSTR", "String"}, {"DISPATCH", "Object"},
        {"ERROR", "long"},     {"BOOL", "boolean"},  {"VARIANT", "Object"}, {"UNKNOWN", "Object"},
        {"I1", "byte"},        {"UI1", "byte"},      {"UI2", "short"},     {"UI4", "int"},
        {"I8", "long"},        {"UI8", "long"},      {"INT", "int"},       {"UINT", "int"},
        {"LPSTR", "String"},   {"LPLPSTR", "String"}, {"LPWSTR", "String"}, {"LPLPWSTR", "String"},
        {"RECORD", "Object"},  {"Array", "Object"},
    };
    // A trailing "Array" names an array of the element type: "I4Array" gives "int[]"; the bare
    // name "Array" is too short to be stripped and maps to "Object".
    CString element = variantType;
    bool array = false;
    if (variantType.GetLength() > 5 && variantType.Right(5) == "Array")
    {
        element = variantType.Left(variantType.GetLength() - 5);
        array = true;
    }
    for (const auto& getter : getters)
        if (element == getter.variantType)
            return CString(getter.javaType) + (array ? "[]" : "");
    // Variant type names not in the table fall back to Object.
    return "Object";
}

// A Java type text without a leading "/* ... */" remark (unsupported types carry one).
CString WithoutRemark(const CString& type)
{
    if (type.Left(2) == "/*")
    {
        const int end = type.Find("*/");
        if (end >= 0)
        {
            CString rest = type.Mid(end + 2);
            rest.TrimLeft();
            return rest;
        }
    }
    return type;
}

bool IsReferenceType(const CString& javaType)
{
    // Anything but the seven primitives counts as a reference, array types such as "int[]"
    // included.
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
    const bool vtableOnlyInterface = param->m_nRefTypeKind == TKIND_INTERFACE && param->m_pRefType &&
                                     static_cast<const CInterface*>(param->m_pRefType)->m_bVtableOnly;
    // A user-defined type travels as VT_DISPATCH, or as VT_UNKNOWN when it is an interface marked
    // vtable-only; the by-reference bit is kept. A user-defined array matches neither case and
    // passes unchanged.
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
    // The referenced type is read as a coclass. The first listed interface that is present and not
    // IUnknown supplies the identifier; otherwise the parameter's own reference GUID is used.
    const CClass* coclass = static_cast<const CClass*>(param->m_pRefType);
    for (INT_PTR i = 0; coclass && i < coclass->m_arrInterfaces.GetSize(); ++i)
    {
        const CInterface* iface = static_cast<const CInterface*>(coclass->m_arrInterfaces.GetAt(i));
        if (!iface || iface->m_strName == "IUnknown")
            continue;
        return JavaIid(iface);
    }
    return param->GetRefTypeGuid();
}

// Everything a body needs to know about its member, worked out once.
struct BodyContext
{
    CString E(const CParameter* param) const
    {
        // An event method has only the event object as parameter, so its arguments are read from
        // that object's fields.
        return source ? "theEvent." + param->m_strName : param->m_strName;
    }

    bool source = false;
    bool retry = false;
    CString indent;      // I: statement indent
    CString indent2;     // II: continuation lines of a statement
    CString prefix;      // clash prefix of the body's own locals
};

void OpenRetry(const BodyContext& context, CString& body)
{
    if (!context.retry)
        return;
    // The loop only ends through a return inside the try block or an exception thrown out of it.
    body += "    while(true) {\n";
    body += "      try {\n";
}

void CloseRetry(const BodyContext& context, CString& body)
{
    if (!context.retry)
        return;
    const CString exception = context.prefix + "automationException";
    body += "      } catch(com.tovu.plenar.interop.AutomationException " + exception + ") {\n";
    // Only the 0x80010001 code is retried; any other automation error is thrown on to the caller.
    body += "        if(" + exception + ".getCode() != 0x80010001L) {\n";
    body += "          throw " + exception + ";\n";
    body += "        }\n";
    body += "      }\n";
    body += "      try {\n";
    body += "        Thread.sleep(2000);\n";
    // An interrupted sleep is ignored, and the call is simply tried again.
    body += "      } catch(InterruptedException " + context.prefix + "interrupedException) {}\n";
    body += "    }\n";
}

// Element of the dispatch path's argument array.
CString DispatchArgument(const BodyContext& context, const CParameter* param)
{
    // For example a non-VARIANT parameter count of type VT_I4 gives new Variant("count", 3,
    // count): the quoted name, the variant type and the value.
    const CString e = context.E(param);
    const CString quoted = JavaStringText(e);
    CString element;
    // A null VARIANT argument becomes a Variant holding the 0x80020004 code, typed VT_ERROR when
    // the parameter is optional and 0 otherwise; a non-null one is passed as VT_VARIANT, or as
    // VT_ARRAY | VT_VARIANT for an array.
    if (param->m_nVarType == VT_VARIANT)
        element.Format("%s == null ? new Variant(\"%s\", %i, 0x80020004L) : new Variant(\"%s\", %d, %s)",
                       (const char*)e, (const char*)quoted, param->m_bOptional ? VT_ERROR : 0, (const char*)quoted,
                       param->m_bArray ? (VT_ARRAY | VT_VARIANT) : VT_VARIANT, (const char*)e);
    else
        element.Format("new Variant(\"%s\", %d, %s)", (const char*)quoted, DispatchVariantType(param),
                       (const char*)e);
    return element;
}

// Call by name and DISPID through IDispatch.
void WriteDispatchBody(const BodyContext& context, const CMember* member, CString& body)
{
    const CString parameters = context.prefix + "parameters";
    const CString res = context.prefix + "res";
    const CString wrapper = context.prefix + "wrapper";
    const CString& I = context.indent;
    const CString& II = context.indent2;

    body += "{\n";
    body += "    com.tovu.plenar.interop.Variant[] " + parameters + " = {";
    for (INT_PTR k = 0; k < ParamCount(member); ++k)
    {
        const CParameter* param = ParamAt(member, k);
        // The dispatch call carries no locale argument: the runtime supplies it.
        if (param->m_bLcid)
            continue;
        if (k != 0)
            body += "\n                                         ";
        // Each element ends in a comma, which a Java array initializer also accepts after the last
        // one.
        body += DispatchArgument(context, param) + ",";
    }
    body += "};\n";
    // The retry loop opens after the argument array, so every attempt reuses the same Variants.
    OpenRetry(context, body);

    const CParameter* ret = member->m_pReturn;
    const CString T = ReturnType(member);
    const bool isVoid = ReturnsVoid(member);
    CString call;
    call.Format("invoke(\"%s\", %d, %d, %s)", JavaStringText(member->m_strName).GetString(), (int)member->m_memid,
                (int)member->m_invkind, (const char*)parameters);

    // The runtime's getter; an array of enumeration constants is read as an int array.
    CString variantType = ret->m_strVariantType;
    CString getterType = GetterType(variantType);
    // For example a return declared "int[]" whose variant type is "I4" is read with getI4Array
    // instead of getI4.
    if (!isVoid && getterType != T && T.Right(2) == "[]" && GetterType(variantType + "Array") == T)
    {
        variantType += "Array";
        getterType = T;
    }
    const CString K = isVoid ? call : call + ".get" + variantType + "()";
    // Results that the getter hands out as a plain Object are cast to the declared type.
    const bool cast = !isVoid && WithoutRemark(T) != getterType && IsReferenceType(getterType) &&
                      IsReferenceType(T) && WithoutRemark(T) != "Object";
    const CString castText = cast ? "(" + T + ")" : CString();
    const CString R = ret->ResolveJavaType(ret->m_strRefTypeName);

    if (isVoid)
    {
        body += I + K + ";\n";
        // The explicit return also leaves the retry loop, which would otherwise repeat the call.
        body += I + "return;\n";
    }
    else if (ret->m_nVarType == VT_USERDEFINED && ret->m_nRefTypeKind == TKIND_COCLASS)
    {
        body += I + "Object " + res + " = " + K + ";\n";
        // A coclass result is wrapped by constructing the coclass's Java class around it, and null
        // stays null.
        body += I + "return " + res + " == null ? null : new " + R + "(" + res + ")" + ";\n";
    }
    else if (ret->m_nVarType == VT_USERDEFINED &&
             (ret->m_nRefTypeKind == TKIND_INTERFACE || ret->m_nRefTypeKind == TKIND_DISPATCH))
    {
        body += I + "Object " + res + " = " + K + ";\n";
        // The object that createObjectFromProgID returns is used directly when it is an instance
        // of the interface type; otherwise the interface's Proxy class is constructed around it.
        body += I + "Object " + wrapper + " = ObjectWrapper.createObjectFromProgID(" + res + ");\n";
        body += I + "if(" + wrapper + " == null)\n";
        body += II + "return null;\n";
        body += I + "return (" + wrapper + " instanceof " + R + ")\n";
        body += II + "? (" + R + ")" + wrapper + "\n";
        body += II + ": new " + R + "Proxy(" + wrapper + ")" + ";\n";
    }
    else if (member->m_strName == "_NewEnum" || member->m_strName == "get_NewEnum")
    {
        // Enumerator members always yield a VariantEnumeration over the raw VARIANT, whatever
        // getter the return type would pick.
        body += I + "return new com.tovu.plenar.interop.VariantEnumeration(" + call + ".getVARIANT()" + ")" + ";\n";
    }
    else if (ret->m_strVariantType == "DISPATCH" || ret->m_strVariantType == "UNKNOWN" ||
             ret->m_strVariantType == "VARIANT")
    {
        body += I + "Object " + res + " = " + K + ";\n";
        body += I + "Object " + wrapper + " = ObjectWrapper.createObjectFromProgID(" + res + ");\n";
        // The wrapped object is returned only when it differs from the raw result; either way the
        // same cast applies.
        body += I + "if(" + wrapper + " != null && " + wrapper + " != " + res + ")\n";
        body += II + "return " + castText + wrapper + ";\n";
        body += I + "return " + castText + res + ";\n";
    }
    else
    {
        body += I + "return " + castText + K + ";\n";
    }

    CloseRetry(context, body);
    body += "  }\n\n";
}

// Element of the vtable path's argument array.
CString VtableArgument(const BodyContext& context, const CParameter* param)
{
    const CString e = context.E(param);
    const CString quoted = JavaStringText(e);
    // Unlike the dispatch path, the vtable path keeps lcid parameters and always passes 1033 for
    // them.
    if (param->m_bLcid)
        return "new Integer(1033)";
    if (!param->m_strWrapperClass.IsEmpty())
        return "new " + param->m_strWrapperClass + "(" + e + ")";
    // A null by-value VARIANT in parameter is replaced: an optional one by a VT_ERROR Variant, a
    // required one by a Variant that carries only its name.
    if (!param->m_bOut && !param->m_bArray &&
        (param->m_nVarType == VT_VARIANT || param->m_nVarType == (VT_VARIANT | VT_BYREF)))
    {
        const CString missing = param->m_bOptional
                                    ? "new Variant(\"" + quoted + "\", com.tovu.plenar.interop.Variant.VT_ERROR )"
                                    : "new Variant(\"" + quoted + "\")";
        return e + " == null ? " + missing + " : " + e;
    }
    return e;
}

// Call by vtable slot.
void WriteVtableBody(const BodyContext& context, const CMember* member, CString& body)
{
    const CString RV = context.prefix + "retVal";
    const CString PA = context.prefix + "parameters";
    const CString wrapper = context.prefix + "wrapper";
    const CString& I = context.indent;
    const CString& II = context.indent2;
    const CParameter* ret = member->m_pReturn;
    const CString T = ReturnType(member);
    const bool isVoid = ReturnsVoid(member);

    body += "{\n";
    OpenRetry(context, body);
    // The result slot is a one-element array: Object for void members, otherwise the return type
    // holding its default literal. It goes last in the argument array and is read back after the
    // call.
    if (isVoid)
        body += I + "Object " + RV + "[] = { null };\n";
    else
        body += I + T + " " + RV + "[] = { " + JavaDefaultLiteral(*ret) + " };\n";

    body += I + "Object " + PA + "[] = { ";
    // Every parameter is passed here in declared order, lcid ones included.
    for (INT_PTR i = 0; i < ParamCount(member); ++i)
        body += VtableArgument(context, ParamAt(member, i)) + ", ";
    body += RV + " };\n";

    CString call;
    call.Format("vtblInvoke(\"%s\", %d, %s);\n", JavaStringText(member->m_strName).GetString(), member->m_nVtblIndex,
                (const char*)PA);
    body += I + call;

    if (isVoid)
        body += I + "return;\n";
    else if (!ret->m_strWrapperClass.IsEmpty())
        body += I + "return " + RV + "[0];\n";
    else if (T == "Object")
    {
        // For a declared Object, a distinct wrapped object from createObjectFromProgID takes the
        // place of the raw result.
        body += I + "Object " + wrapper + " = ObjectWrapper.createObjectFromProgID(" + RV + "[0]);\n";
        body += I + "if(" + wrapper + " != null && " + wrapper + " != " + RV + "[0])\n";
        body += II + "return " + wrapper + ";\n";
        body += I + "return (" + T + ")" + RV + "[0];\n";
    }
    else
        body += I + "return (" + T + ")" + RV + "[0];\n";

    CloseRetry(context, body);
    body += "  }\n\n";
}
} // namespace

CString CDrevikerator::BuildParamDescriptor(CParameter* param)
{
    // Flag bits: array 1, in 2, out 4, optional 8, retval 0x10, lcid 0x20, in-array-by-reference
    // 0x40; an optional in/out parameter gives 2 | 4 | 8 = 14.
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

    // Both default to the Java literal null when the parameter references no type.
    CString iid = "null";
    CString cls = "null";
    const CString guid = param->GetRefTypeGuid();
    if (!guid.IsEmpty())
        iid = "\"" + guid + "\"";
    const CString R = param->ResolveJavaType(param->m_strRefTypeName);
    if (!R.IsEmpty())
    {
        // Interfaces take their Java type's IID constant and Proxy class, replacing the quoted
        // GUID; coclasses quote their default interface's identifier; records keep the GUID and
        // name their class; any other kind keeps the GUID alone.
        switch (param->m_nRefTypeKind)
        {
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
    // The seventh argument is written as false for every parameter.
    descriptor.Format("new com.tovu.plenar.interop.Param(\"%s\", %d, %d, %d, %s, %s, %s)",
                      JavaStringText(param->m_strName).GetString(), param->m_nVarType, flags, param->m_nRefTypeKind,
                      (const char*)iid, (const char*)cls, "false");
    return descriptor;
}

void CDrevikerator::WriteProxyMethodBody(CMember* member, CString& body, CInterface* iface)
{
    BodyContext context;
    context.source = iface->m_bSourceInterface;
    context.retry = m_bRetryOnReject;
    // Every local of a body carries the clash prefix, so no COM parameter name can hide it.
    context.prefix = g_strClashPrefix;
    // Statements sit four blanks deep, or eight inside the retry loop's try block.
    context.indent = m_bRetryOnReject ? "        " : "    ";
    // A continuation line stands one level (four blanks) deeper than its statement: eight
    // blanks without the retry loop, twelve inside it.
    context.indent2 = context.indent + "    ";

    // A pure dispinterface offers its members only through IDispatch, so it is called by name and
    // DISPID; every other interface is called by vtable slot.
    if (IsPureDispinterface(iface))
        WriteDispatchBody(context, member, body);
    else
        WriteVtableBody(context, member, body);
}
