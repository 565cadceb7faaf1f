#include "JavaNames.h"

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CLibrary.h"
#include "CMember.h"
#include "CModule.h"
#include "CParameter.h"
#include "CStruct.h"
#include "MessagePath.h"

#include <array>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace {

bool IsOneOf(const CString& name, std::initializer_list<std::string_view> words)
{
    for (std::string_view word : words) {
        if (name.str() == word)
            return true;
    }
    return false;
}

// Java's keywords and literal names, by length: a name is compared with those of its length.
constexpr std::string_view kReservedByLength[][11] = {
    {},
    {"_"},
    {"do", "if"},
    {"for", "int", "new", "try"},
    {"byte", "case", "char", "else", "enum", "goto", "long", "this", "void", "true", "null"},
    {"break", "catch", "class", "const", "final", "float", "short", "super", "throw", "while", "false"},
    {"assert", "double", "import", "native", "public", "return", "static", "switch", "throws"},
    {"boolean", "default", "extends", "finally", "package", "private"},
    {"abstract", "continue", "strictfp", "volatile"},
    {"interface", "protected", "transient"},
    {"implements", "instanceof"},
    {},
    {"synchronized"},
};

// Which first bytes ("_" and "a" to "z", from bit 0 up) the reserved words of each length
// have: most names are told apart by length and first byte alone.
constexpr auto kReservedFirstBytes = [] {
    std::array<std::uint32_t, std::size(kReservedByLength)> bits{};
    for (std::size_t length = 0; length < std::size(kReservedByLength); ++length)
        for (std::size_t k = 0; k < std::size(kReservedByLength[length]); ++k)
            if (!kReservedByLength[length][k].empty())
                bits[length] |= 1u << (static_cast<unsigned char>(kReservedByLength[length][k][0]) - '_');
    return bits;
}();

bool IsReservedWord(const CString& name)
{
    const std::string_view text = name.str();
    if (text.empty() || text.size() >= std::size(kReservedByLength))
        return false;
    const unsigned first = static_cast<unsigned char>(text[0]) - static_cast<unsigned>('_');
    if (first >= 32 || (kReservedFirstBytes[text.size()] >> first & 1u) == 0)
        return false;
    for (std::string_view word : kReservedByLength[text.size()]) {
        if (word.empty())
            return false;
        if (text[0] == word[0] && text == word)
            return true;
    }
    return false;
}

// ---- literals ---------------------------------------------------------------------------------

bool IsDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

// A decimal integer without leading zeros (which Java reads as octal), with an optional
// minus sign, that lies within [low, high].
bool IsIntegerIn(const CString& text, long long low, long long high)
{
    std::string_view digits = text.str();
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    if (!IsDigits(digits) || (digits.size() > 1 && digits.front() == '0') || digits.size() > 19)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool IsInt(const CString& text)
{
    return IsIntegerIn(text, -2147483647LL - 1, 2147483647LL);
}

// digits [. digits] [(e|E) [+|-] digits], or . digits with the same exponent, with an
// optional minus sign; the value lies within the range of the type and is not a non-zero
// value that the type rounds to zero (a subnormal value is kept). Read with '.' as the point
// whatever the process's locale.
bool IsDecimal(const CString& text, bool isFloat)
{
    std::string_view rest = text.str();
    if (!rest.empty() && rest.front() == '-')
        rest.remove_prefix(1);
    const std::size_t exponent = rest.find_first_of("eE");
    std::string_view mantissa = rest.substr(0, exponent);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !IsDigits(whole))
        || (!fraction.empty() && !IsDigits(fraction)))
        return false;
    if (exponent != std::string_view::npos) {
        std::string_view power = rest.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-'))
            power.remove_prefix(1);
        if (!IsDigits(power))
            return false;
    }
    const std::string_view all = text.str();
    double value = 0;
    const auto [end, error] = std::from_chars(all.data(), all.data() + all.size(), value);
    // A value beyond the double's range, or one that it rounds to zero, is no literal.
    if (error != std::errc() || end != all.data() + all.size() || !std::isfinite(value))
        return false;
    const double magnitude = std::fabs(value);
    const bool zeroDigits = mantissa.find_first_of("123456789") == std::string_view::npos;
    if (isFloat)
        return magnitude <= FLT_MAX && (zeroDigits || magnitude > static_cast<double>(FLT_TRUE_MIN) / 2);
    return zeroDigits || magnitude > 0;
}

bool HasPointOrExponent(const CString& text)
{
    return text.FindOneOf(".eE") >= 0;
}

// The default of a Java type when no default value is given.
CString PlainDefault(const CString& javaType)
{
    if (IsOneOf(javaType, {"int", "short", "byte", "long"}))
        return "0";
    if (javaType == "float")
        return "0.0F";
    if (javaType == "double")
        return "0.0";
    if (javaType == "boolean")
        return "false";
    return "null";
}

// The literal of text for the Java type, or "" when text is none.
CString LiteralOf(const CString& javaType, const CString& text)
{
    if (javaType == "int")
        return IsInt(text) ? text : CString();
    if (javaType == "short")
        return IsIntegerIn(text, -32768, 32767) ? text : CString();
    if (javaType == "byte")
        return IsIntegerIn(text, -128, 127) ? text : CString();
    if (javaType == "long") {
        if (IsInt(text))
            return text;
        return IsIntegerIn(text, -9223372036854775807LL - 1, 9223372036854775807LL) ? text + "L" : CString();
    }
    if (javaType == "boolean")
        return text == "true" || text == "false" ? text : CString();
    if (javaType == "float" || javaType == "double") {
        const bool isFloat = javaType == "float";
        const char suffix = isFloat ? 'F' : 'D';
        if (IsInt(text))
            return text;
        if (!text.IsEmpty()
            && (text.Right(1) == CString(suffix)
                || text.Right(1) == CString(static_cast<char>(suffix + 'a' - 'A'))))
            return IsDecimal(text.Left(text.GetLength() - 1), isFloat) ? text : CString();
        if (!IsDecimal(text, isFloat))
            return CString();
        return isFloat || !HasPointOrExponent(text) ? text + suffix : text;
    }
    if (text == "null")
        return text;
    if (javaType == "String")
        return text.IsEmpty() ? CString() : "\"" + JavaStringText(text) + "\"";
    if (javaType == "Object") {
        if (IsInt(text) || text == "true" || text == "false")
            return text;
        return HasPointOrExponent(text) && IsDecimal(text, false) ? text : CString();
    }
    return CString();
}

// What a refusal for a library's package holds after the library's name.
#define PACKAGE_REFUSAL ": the Java package "

// ---- names of a type --------------------------------------------------------------------------

// Control bytes of a name shown as escapes, so that a message shows every character of the
// name; a very long one is shortened to its start and end.
CString VisibleText(const CString& text)
{
    CString visible;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text.GetAt(i));
        if (ch < 0x20 || ch == 0x7F)
            visible.AppendFormat("\\x%02X", ch);
        else
            visible += static_cast<char>(ch);
    }
    return drevik::MessagePath(visible);
}

// Walks the names that the files of one type carry and keeps the first one that cannot
// become Java text.
class NameCheck
{
public:
    NameCheck(CType* type, const drevik::FlatSet<const CType*>* clean, const CType** unmapped)
        : m_pType(type), m_pClean(clean), m_pUnmapped(unmapped)
    {
        if (m_pUnmapped)
            *m_pUnmapped = nullptr;
    }

    CString Run()
    {
        Type(m_pType, true);
        return m_strRefusal;
    }

private:
    bool Refused() const { return !m_strRefusal.IsEmpty(); }

    void Refuse(const char* what, const CString& name)
    {
        if (Refused())
            return;
        m_strRefusal.Format("Type library '%s', type '%s': the %s '%s' is not a valid Java "
                            "identifier; the type is not generated.",
                            VisibleText(m_pType->GetLibraryPath()).GetString(),
                            VisibleText(m_pType->m_strName).GetString(), what, VisibleText(name).GetString());
    }

    void Identifier(const char* what, const CString& name)
    {
        if (!IsJavaIdentifier(name))
            Refuse(what, name);
    }

    // A type's name and package; with deep, also every name its own files would carry.
    void Type(CType* type, bool deep)
    {
        if (type == nullptr || Refused() || (m_pClean && m_pClean->contains(type)))
            return;
        // A type met before is met again only to look deeper than the first time.
        const auto [seen, added] = m_visited.emplace(type, deep);
        if (!added && (seen->second || !deep))
            return;
        const bool namesChecked = !added;
        seen->second = deep;
        if (!namesChecked && m_pUnmapped && !*m_pUnmapped && type->m_bMapped
            && type->m_strJavaPackage.IsEmpty() && type->m_strLibId != m_pType->m_strLibId
            && !CLibrary::GetUnmappedLibraryPath(type->m_strLibId).IsEmpty())
            *m_pUnmapped = type;
        if (!namesChecked && !IsJavaPackageName(type->m_strJavaPackage)) {
            const bool tooLong = IsJavaPackageName(type->m_strJavaPackage, false);
            m_strRefusal.Format("Type library '%s'" PACKAGE_REFUSAL "'%s' %s; the library's types are "
                                "not generated.",
                                VisibleText(type->GetLibraryPath()).GetString(),
                                VisibleText(type->m_strJavaPackage).GetString(),
                                tooLong ? "is too long (a package name has at most 1024 bytes, and "
                                          "each of its parts at most 255)"
                                        : "is not a valid package name");
            return;
        }
        if (!namesChecked && !IsJavaTypeName(type->m_strName))
            Refuse(type == m_pType ? "type name" : "name of the referenced type", type->m_strName);
        if (!deep)
            return;
        if (auto* enumeration = dynamic_cast<CEnum*>(type)) {
            for (int i = 0; i < enumeration->m_arrNames.GetSize(); ++i)
                Identifier("constant name", *static_cast<CString*>(enumeration->m_arrNames.GetAt(i)));
        } else if (auto* record = dynamic_cast<CStruct*>(type)) {
            for (int i = 0; i < record->m_arrFields.GetSize(); ++i)
                Value("field name", static_cast<CParameter*>(record->m_arrFields.GetAt(i)));
        } else if (auto* module = dynamic_cast<CModule*>(type)) {
            for (int i = 0; i < module->m_arrNames.GetSize(); ++i)
                Identifier("constant name", module->m_arrNames.GetAt(i));
        } else if (auto* itf = dynamic_cast<CInterface*>(type)) {
            for (int i = 0; i < itf->m_arrMembers.GetSize(); ++i)
                Member(itf->GetMember(i));
            if (itf->m_pBaseInterface != nullptr && itf->m_pBaseInterface->m_bMapped)
                Type(itf->m_pBaseInterface, true);
        } else if (auto* coclass = dynamic_cast<CClass*>(type)) {
            for (int i = 0; i < coclass->m_arrInterfaces.GetSize(); ++i)
                Type(coclass->GetInterface(i), true);
            for (int i = 0; i < coclass->m_arrSourceInterfaces.GetSize(); ++i)
                Type(coclass->GetSourceInterface(i), true);
        }
    }

    void Member(CMember* member)
    {
        if (member == nullptr)
            return;
        Identifier("member name", member->m_strName);
        for (int i = 0; i < member->m_arrParams.GetSize(); ++i)
            Value("parameter name", member->m_arrParams.GetAt(i));
        if (member->m_pReturn != nullptr)
            Type(member->m_pReturn->m_bRefMapped ? member->m_pReturn->m_pRefType : nullptr, false);
    }

    // A parameter or field: its name and the type it refers to.
    void Value(const char* what, CParameter* value)
    {
        if (value == nullptr)
            return;
        Identifier(what, value->m_strName);
        if (value->m_bRefMapped)
            Type(value->m_pRefType, false);
    }

    CType* m_pType;
    const drevik::FlatSet<const CType*>* m_pClean;
    const CType** m_pUnmapped;
    CString m_strRefusal;
    // The types met so far, and whether their own names were looked at in depth.
    std::unordered_map<const CType*, bool> m_visited;
};

// Java text for in, whose first plain bytes need no escape, into escaped; kept out of the way
// of the usual text, which needs none.
__attribute__((noinline)) const CString& EscapeJavaText(std::string_view in, size_t plain, CString& escaped)
{
    escaped = CString(in.substr(0, plain));
    for (size_t i = plain; i < in.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(in[i]);
        switch (ch) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (ch < 0x20)
                escaped.AppendFormat("\\%03o", ch);
            else
                escaped += static_cast<char>(ch);
        }
    }
    return escaped;
}

// Whether the UTF-8 name continues a Java identifier from byte i on (i == 0: it starts one),
// by the character database; kept out of the way of ASCII names, which need none of it.
__attribute__((noinline)) bool IsJavaIdentifierFrom(const uint8_t* text, int32_t i, int32_t length)
{
    while (i < length) {
        const bool first = i == 0;
        UChar32 ch = 0;
        U8_NEXT(text, i, length, ch);
        if (ch < 0 || u_isIDIgnorable(ch) || !(first ? u_isJavaIDStart(ch) : u_isJavaIDPart(ch)))
            return false;
    }
    return true;
}

// Whether the name is a Java identifier start followed by identifier parts.
bool HasJavaIdentifierCharacters(const CString& name)
{
    const auto* text = reinterpret_cast<const uint8_t*>(name.GetString());
    const int32_t length = name.GetLength();
    if (length == 0)
        return false;
    // ASCII, the usual case, without the character database: letters, "_" and "$", and after
    // the first also digits, looked up in a table of what each byte may be.
    static constexpr auto kAscii = [] {
        std::array<uint8_t, 128> kinds{};  // 1: may start a name, 2: may stand after its start
        for (int ch = 0; ch < 128; ++ch) {
            const bool letter =
                (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '$';
            kinds[static_cast<size_t>(ch)] =
                static_cast<uint8_t>((letter ? 3 : 0) | (ch >= '0' && ch <= '9' ? 2 : 0));
        }
        return kinds;
    }();
    int32_t i = 0;
    if (text[0] < 0x80) {
        if ((kAscii[text[0]] & 1) == 0)
            return false;
        for (i = 1; i < length && text[i] < 0x80; ++i)
            if ((kAscii[text[i]] & 2) == 0)
                return false;
    }
    return i == length || IsJavaIdentifierFrom(text, i, length);
}

}  // namespace

bool IsJavaIdentifier(const CString& name)
{
    return !IsReservedWord(name) && HasJavaIdentifierCharacters(name);
}

bool IsJavaIdentifierPrefix(const CString& text)
{
    return HasJavaIdentifierCharacters(text);
}

bool IsJavaTypeName(const CString& name)
{
    return IsJavaIdentifier(name) && !IsOneOf(name, {"var", "yield", "record", "sealed", "permits"});
}

bool IsJavaPackageName(const CString& package, bool bounded)
{
    if (package.IsEmpty())
        return true;
    if (bounded && package.GetLength() > kMaxJavaPackageLength)
        return false;
    int start = 0;
    for (;;) {
        const int dot = package.Find('.', start);
        const CString part = dot < 0 ? package.Mid(start) : package.Mid(start, dot - start);
        if (!IsJavaIdentifier(part) || (bounded && part.GetLength() > kMaxJavaPackagePartLength))
            return false;
        if (dot < 0)
            return true;
        start = dot + 1;
    }
}

CString JavaStringText(const CString& text)
{
    CString changed;
    return JavaStringText(text, changed);
}

const CString& JavaStringText(const CString& text, CString& changed)
{
    const std::string_view in = text.str();
    // Most texts hold nothing to escape and are taken as they are: the bytes that need an
    // escape are looked up in a table.
    static constexpr auto kEscaped = [] {
        std::array<bool, 256> escaped{};
        for (int ch = 0; ch < 0x20; ++ch)
            escaped[static_cast<size_t>(ch)] = true;
        escaped['"'] = true;
        escaped['\\'] = true;
        return escaped;
    }();
    size_t plain = 0;
    while (plain < in.size() && !kEscaped[static_cast<unsigned char>(in[plain])])
        ++plain;
    if (plain == in.size())
        return text;
    return EscapeJavaText(in, plain, changed);
}

CString JavaDefaultLiteral(const CParameter& param)
{
    const CString literal = LiteralOf(param.m_strJavaType, param.m_strDefaultValue);
    return literal.IsEmpty() ? PlainDefault(param.m_strJavaType) : literal;
}

CString RefusedJavaNames(CType* type, const drevik::FlatSet<const CType*>* clean, const CType** unmapped)
{
    return NameCheck(type, clean, unmapped).Run();
}

bool IsPackageRefusal(const CString& refusal)
{
    return refusal.Left(14) == "Type library '" && refusal.Find("'" PACKAGE_REFUSAL "'") >= 0;
}
