// The names under which the documentation databases file types and members are the COM names;
// the generator renames some of them for Java (a clash prefix in front of a reserved or AWT
// name, the prefix after a name ending in "Proxy", an interface's name before a conflicting
// coclass method, a number after a repeated member). These helpers find the name behind such a
// Java name, and the Java name of a type named in the documentation.
#include "CDatabaseDoc.h"

#include "CStringUtil.h"
#include "CType.h"
#include "ClashRules.h"
#include "ModelText.h"
#include "OptionState.h"

#include <string>
#include <string_view>

namespace {

bool EndsWith(const CString& text, const CString& end)
{
    return !end.IsEmpty() && text.GetLength() >= end.GetLength() && text.Right(end.GetLength()) == end;
}

bool AllDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// What a rename can put after a name: the clash prefix (names ending in "Proxy"), then a
// number (repeated names), each possibly absent.
bool IsRenameSuffix(const CString& text, const CString& prefix)
{
    if (!prefix.IsEmpty() && text.Left(prefix.GetLength()) == prefix)
        return AllDigits(text.Mid(prefix.GetLength()));
    return AllDigits(text);
}

// What a rename can put before a name: the clash prefix (reserved and AWT names, a method named
// like its interface) or an interface name and "_" (conflicting coclass methods).
bool IsRenamePrefix(const CString& text, const CString& prefix)
{
    return text.IsEmpty() || EndsWith(text, prefix) || EndsWith(text, "_");
}

}  // namespace

namespace {

// Whether `javaName` is `prefix` + `comName` with its first letter upper-cased + `suffix`.
bool IsAccessorForm(const std::string& javaName, std::string_view prefix, const std::string& comName,
                    std::string_view suffix)
{
    if (comName.empty() || javaName.size() != prefix.size() + comName.size() + suffix.size())
        return false;
    const std::string_view name = javaName;
    const char first = comName[0] >= 'a' && comName[0] <= 'z' ? char(comName[0] - 'a' + 'A') : comName[0];
    return name.substr(0, prefix.size()) == prefix && name[prefix.size()] == first
           && name.substr(prefix.size() + 1, comName.size() - 1) == std::string_view(comName).substr(1)
           && name.substr(prefix.size() + comName.size()) == suffix;
}

}  // namespace

CString CDatabaseDoc::GetMemberBaseName(CString javaName, CString comName)
{
    if (comName.IsEmpty())
        return javaName;
    // Most names were not renamed: the method's own name or a plain accessor form.
    const std::string& java = javaName.str();
    const std::string& com = comName.str();
    if (java == com || IsAccessorForm(java, "get", com, "") || IsAccessorForm(java, "set", com, "")
        || IsAccessorForm(java, "is", com, "") || IsAccessorForm(java, "set", com, "ByRef"))
        return javaName;
    const CString upper = CStringUtil::UpperFirst(comName);
    // The Java names a member of this COM name is given before any rename: its accessor forms,
    // then the method's own name (as it is, or lower-cased first under the lower-case option).
    const CString forms[] = {"set" + upper + "ByRef",
                             "get" + upper,
                             "set" + upper,
                             "is" + upper,
                             upper.Left(2) == "Is" ? CStringUtil::LowerFirst(upper) : CString(),
                             comName,
                             CStringUtil::LowerFirst(comName)};
    const CString& prefix = g_strClashPrefix;
    for (const CString& form : forms) {
        if (form.IsEmpty())
            continue;
        for (int at = javaName.Find(form); at >= 0; at = javaName.Find(form, at + 1))
            if (IsRenamePrefix(javaName.Left(at), prefix)
                && IsRenameSuffix(javaName.Mid(at + form.GetLength()), prefix))
                return form;
    }
    return javaName;
}

ITypeLib* CDatabaseDoc::LoadTypeLibrary(CString typeLibPath)
{
    BSTR pathText = AllocBstr(typeLibPath);
    ITypeLib* library = nullptr;
    const bool loaded = pathText && SUCCEEDED(LoadTypeLib(pathText, &library)) && library;
    SysFreeString(pathText);
    return loaded ? library : nullptr;
}

CString CDatabaseDoc::GetJavaTypeName(CString comName)
{
    CString javaName = comName;
    AvoidJavaNameClash(javaName);
    return javaName;
}

CString CDatabaseDoc::GetComTypeName(const CType* type)
{
    const CString& javaName = type->m_strName;
    const std::string_view name = javaName.str();
    const std::string_view prefix = g_strClashPrefix.str();
    // Only a name that starts or ends with the clash prefix can have been renamed.
    if (prefix.empty() || (!name.starts_with(prefix) && !name.ends_with(prefix)))
        return javaName;
    const CString path = type->GetLibraryPath();
    ComTypeNames scanned;
    ComTypeNames* names = &scanned;
    if (m_bRunCaching) {
        const auto [kept, added] = m_run.comTypeNames.try_emplace(path.str());
        names = &kept->second;
        if (!added)
            return names->Find(javaName);
    }
    ITypeLib* library = LoadTypeLibrary(path);
    if (!library)
        return javaName;
    // A type of the library named like the Java name is that type; otherwise the first type
    // whose name the clash rule turns into it.
    const UINT count = library->GetTypeInfoCount();
    for (UINT i = 0; i < count; ++i) {
        BSTR text = nullptr;
        if (SUCCEEDED(library->GetDocumentation(static_cast<INT>(i), &text, nullptr, nullptr, nullptr))) {
            const CString comName = BstrText(text);
            names->comNames.insert(comName.str());
            const CString renamed = GetJavaTypeName(comName);
            if (renamed != comName)
                names->renamedFrom.try_emplace(renamed.str(), comName);
        }
        SysFreeString(text);
    }
    library->Release();
    return names->Find(javaName);
}

CString CDatabaseDoc::ComTypeNames::Find(const CString& javaName) const
{
    if (comNames.count(javaName.str()))
        return javaName;
    const auto renamed = renamedFrom.find(javaName.str());
    return renamed == renamedFrom.end() ? javaName : renamed->second;
}
