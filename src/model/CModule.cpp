/*
 * Builds a module's constant list: Init walks the variables of the type information and, for each
 * one it can read, appends the name, a Java type and a Java literal to three arrays at the same
 * index. FormatConstant turns a VARIANT into that type and literal. FloatingLiteral writes
 * floating-point values so they read back exactly, and EscapeJavaString makes string contents fit
 * between Java quotes. Init releases each variable description in the iteration that read it and
 * lets the type information go at the end.
 */
#include "CModule.h"

#include <charconv>
#include <cmath>

namespace {

// Java literal of a floating-point value: the shortest text that reads back as the same
// value, always with a decimal point or exponent; the non-finite values by their constants.
CString FloatingLiteral(double value, bool isFloat)
{
    const char* type = isFloat ? "Float" : "Double";
    if (std::isnan(value))
        return CString(type) + ".NaN";
    if (std::isinf(value))
        return CString(type) + (value > 0 ? ".POSITIVE_INFINITY" : ".NEGATIVE_INFINITY");
    char buffer[64];
    // Without a format, to_chars gives the shortest text that reads back as the same value. A
    // float is printed at float precision, so 0.1f gives 0.1 rather than the digits of its double
    // widening.
    const auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                : std::to_chars(buffer, buffer + sizeof buffer, value);
    CString text(buffer, static_cast<int>(result.ptr - buffer));
    // Shortest text can look like an integer: 1.0 comes out as "1", so ".0" is added, giving 1.0
    // or 1.0F. Exponent forms such as 1e+20 already read as floating point in Java.
    if (text.FindOneOf(".e") < 0)
        text += ".0";
    if (isFloat)
        text += "F";
    return text;
}

// Escapes text for the inside of a Java string literal.
void EscapeJavaString(CString& text)
{
    // Backslashes are doubled first, so the backslashes that the later replacements add are not
    // doubled again.
    text.Replace("\\", "\\\\");
    // Java has no \a or \v escape, so these two use an octal and a Unicode escape instead.
    text.Replace("\a", "\\007");
    text.Replace("\b", "\\b");
    text.Replace("\f", "\\f");
    text.Replace("\n", "\\n");
    text.Replace("\r", "\\r");
    text.Replace("\t", "\\t");
    text.Replace("\v", "\\u000b");
    text.Replace("\"", "\\\"");
}

}  // namespace

CModule::CModule() = default;

CModule::~CModule() = default;

void CModule::FormatConstant(VARIANT* value, CString* javaType, CString* text)
{
    // A by-reference flag does not change the member the value is read from.
    const int vt = value->vt & ~VT_BYREF;
    switch (vt) {
    case VT_I2:
        *javaType = "short";
        text->Format("%d", static_cast<int>(value->iVal));
        break;
    case VT_UI2:
        *javaType = "short";
        text->Format("%d", static_cast<int>(value->uiVal));
        break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        *javaType = "int";
        text->Format("%d", static_cast<int>(value->lVal));
        break;
    case VT_I1:
        *javaType = "byte";
        text->Format("%d", static_cast<int>(value->cVal));
        break;
    case VT_UI1:
        *javaType = "byte";
        text->Format("%d", static_cast<int>(value->bVal));
        break;
    case VT_R4:
        *javaType = "float";
        *text = FloatingLiteral(value->fltVal, true);
        break;
    case VT_R8:
        *javaType = "double";
        *text = FloatingLiteral(value->dblVal, false);
        break;
    case VT_BSTR:
    case VT_LPWSTR:
        *javaType = "String";
        *text = "\"" + CString(value->bstrVal) + "\"";
        break;
    case VT_LPSTR:
        *javaType = "String";
        *text = "\"" + CString(static_cast<const char*>(value->byref)) + "\"";
        break;
    // An unknown type gets a commented Java type that names the VARTYPE, and the text is left as
    // the caller had it.
    default:
        javaType->Format("/* UNSUPPORTED TYPE for module members: %d */ Object", vt);
        break;
    }
}

void CModule::Init(ITypeInfo* typeInfo)
{
    CType::Init(typeInfo);
    if (m_bReadFailed)
        return;

    const int count = m_pTypeAttr->cVars;
    for (int i = 0; i < count; ++i) {
        CString name;
        VARDESC* varDesc = ReadVariable(i, &name);
        if (varDesc == nullptr)
            continue;
        // The name is added only after the read succeeded, so a skipped variable leaves no entry
        // in any of the three arrays.
        m_arrNames.Add(name);

        CString type;
        CString text;
        // Variables that are not constants, and constants without a value, take the other branch.
        if (varDesc->varkind == VAR_CONST && varDesc->lpvarValue != nullptr) {
            FormatConstant(varDesc->lpvarValue, &type, &text);
            // A string's quotes stay; everything between them is escaped.
            if (type == "String" && text.GetLength() >= 2) {
                // Example: for the value He said "hi", Mid drops the outer quotes, the escape
                // gives He said \"hi\", and the quotes are put back.
                CString inner = text.Mid(1, text.GetLength() - 2);
                EscapeJavaString(inner);
                text = "\"" + inner + "\"";
            }
            // Constants are written as final fields.
            type = "final " + type;
        } else {
            // Only constants carry a value: the type comes from the declaration, the value
            // stays empty.
            VARIANT declared;
            VariantInit(&declared);
            declared.vt = varDesc->elemdescVar.tdesc.vt;
            CString unused;
            FormatConstant(&declared, &type, &unused);
        }
        m_arrTypes.Add(type);
        m_arrValues.Add(text);
        m_pTypeInfo->ReleaseVarDesc(varDesc);
    }
    ReleaseTypeInfo();
}
