// Link conversion of the documentation texts: help-page links, inline link tags, See-also lists
// and qualified Java names become links between the generated Javadoc pages.
#include "CDatabaseDoc.h"

#include "CClass.h"
#include "CInterface.h"
#include "CMember.h"
#include "CStringUtil.h"
#include "CType.h"
#include "DocConstants.h"
#include "ModelText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The four characters that start the product's library names; only keys that begin with them
// name a library in their first piece.
const char* const kProductPrefix = "tovu";

// A byte that continues a word: an ASCII letter or digit, or "_", whatever the locale.
bool IsAsciiWordByte(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    return (byte < 0x80 && std::isalnum(byte)) || ch == '_';
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// One package piece of "../" per dot-separated piece of the package, then the package as a
// folder path: the way from a generated page up to the documentation root and down again.
CString PackagePath(const CString& package)
{
    CString climb;
    CStringUtil pieces(package, ".");
    while (pieces.HasMoreTokens()) {
        if (CStringUtil::Trim(pieces.NextToken()).IsEmpty())
            break;
        climb += "../";
    }
    CString folders = package;
    folders.Replace(".", URL_PATH_SEPARATOR);
    return climb + folders;
}

// The members of `object` when it is an interface; null otherwise.
CInterface* AsInterface(CObject* object)
{
    return dynamic_cast<CInterface*>(object);
}

// A name as CompareNoCase compares it: up to a NUL, ASCII letters lower-cased.
std::string FoldedName(const CString& name)
{
    std::string folded(name.GetString());
    for (char& ch : folded)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return folded;
}

// The member of `type` whose Java name is `name` ignoring case; failing that, its accessor
// get/set/is + name. A member the generator renamed against a clash is found by the Java name
// it had before (the same four forms), then by its COM name. With `names`, the names of the
// type's members made once (see CDatabaseDoc::MemberNames), the search looks them up.
CMember* FindMember(CInterface* type, const CString& name, CDatabaseDoc::MemberNames* names)
{
    const auto javaName = [](const CMember& m) -> const CString& { return m.m_strName.Text(); };
    CString baseName;
    const auto baseNameOf = [&baseName](const CMember& m) -> const CString& {
        return baseName = CDatabaseDoc::GetMemberBaseName(m.m_strName, m.m_strComName);
    };
    const auto comName = [](const CMember& m) -> const CString& { return m.m_strComName.Text(); };
    if (names) {
        if (names->count != type->m_arrMembers.GetSize()) {
            *names = CDatabaseDoc::MemberNames();
            names->count = type->m_arrMembers.GetSize();
            for (int i = 0; i < names->count; ++i)
                if (auto* member = dynamic_cast<CMember*>(type->m_arrMembers[i])) {
                    // A base or COM name equal to the Java name is never looked up: its form
                    // would have been found among the Java names.
                    std::string java = FoldedName(javaName(*member));
                    for (int kind = 1; kind < 3; ++kind) {
                        std::string other = FoldedName(kind == 1 ? baseNameOf(*member) : comName(*member));
                        if (other != java)
                            names->byKind[kind].emplace(std::move(other), member);
                    }
                    names->byKind[0].emplace(std::move(java), member);
                }
        }
        // The forms folded: the name, and get/set/is + the name.
        static const char* const prefixes[] = {"", "get", "set", "is"};
        const std::string folded = FoldedName(name);
        std::string form;
        for (int kind = 0; kind < 3; ++kind)
            for (const char* prefix : prefixes) {
                form = prefix;
                form += folded;
                const auto found = names->byKind[kind].find(form);
                if (found != names->byKind[kind].end())
                    return found->second;
                if (kind == 2)
                    break;
            }
        return nullptr;
    }
    const CString forms[] = {name, "get" + name, "set" + name, "is" + name};
    // One walk over the members per kind of name: the first member of each form, and the
    // earliest form found wins.
    const auto firstOfForms = [&](auto nameOf, int formCount) -> CMember* {
        CMember* first[std::size(forms)] = {};
        for (int i = 0; i < type->m_arrMembers.GetSize(); ++i) {
            auto* member = dynamic_cast<CMember*>(type->m_arrMembers[i]);
            if (!member)
                continue;
            const CString& candidate = nameOf(*member);
            for (int f = 0; f < formCount; ++f)
                if (!first[f] && candidate.CompareNoCase(forms[f]) == 0)
                    first[f] = member;
            if (first[0])
                return first[0];
        }
        for (int f = 0; f < formCount; ++f)
            if (first[f])
                return first[f];
        return nullptr;
    };
    const int allForms = static_cast<int>(std::size(forms));
    if (CMember* member = firstOfForms(javaName, allForms))
        return member;
    if (CMember* member = firstOfForms(baseNameOf, allForms))
        return member;
    return firstOfForms(comName, 1);
}

// The first place at or after `start` where `text` holds the lower-case `word`, ASCII letters
// compared without regard to case; -1 for none.
int FindNoCase(const std::string& text, std::string_view word, int start)
{
    if (word.empty() || start < 0 || std::size_t(start) > text.size())
        return -1;
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    const char first = word[0];
    const char firstUpper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    // The next place of each spelling of the first letter.
    std::size_t lowerAt = text.find(first, start);
    std::size_t upperAt = firstUpper == first ? std::string::npos : text.find(firstUpper, start);
    for (;;) {
        const std::size_t at = std::min(lowerAt, upperAt);
        if (at == std::string::npos || at + word.size() > text.size())
            return -1;
        std::size_t k = 1;
        while (k < word.size() && lower(text[at + k]) == word[k])
            ++k;
        if (k == word.size())
            return static_cast<int>(at);
        if (at == lowerAt)
            lowerAt = text.find(first, at + 1);
        else
            upperAt = text.find(firstUpper, at + 1);
    }
}

// A ";" list with the words "interface(s)" and "coclass" removed where they stand as whole
// words, so that a name that only contains them keeps its letters.
CString WithoutTypeWords(const CString& list)
{
    static const char* const words[] = {"interfaces", "Interfaces", "interface",
                                        "Interface",  "coclass",    "CoClass"};
    std::string text = list.GetString();
    for (const char* word : words) {
        const std::size_t length = std::strlen(word);
        std::size_t at = 0;
        while ((at = text.find(word, at)) != std::string::npos) {
            const bool startsWord = at == 0 || !IsAsciiWordByte(text[at - 1]);
            const std::size_t end = at + length;
            const bool endsWord = end == text.size() || !IsAsciiWordByte(text[end]);
            if (startsWord && endsWord)
                text.erase(at, length);
            else
                at = end;
        }
    }
    return CString(text.c_str());
}

}  // namespace

CString CDatabaseDoc::ConvertHtmlLinks(CString text, const CString& typeLibPath)
{
    // Each attribute is replaced where it was found, in one pass, so that no replacement is
    // searched again by a later one.
    CString result;
    int copied = 0;
    // An attribute has its "=": a text without one has no link to convert.
    int e = text.Find(HTML_ATTR_EQUALS[0]) < 0 ? -1 : FindNoCase(text.str(), HTML_ATTR_HREF.str(), 0);
    while (e >= 0) {
        int end = e;
        bool isScript = false;
        CString anchor;
        const CString target = ExtractHrefTarget(text, end, isScript, &anchor);
        if (!target.IsEmpty()) {
            CString link = RewriteDocLink(isScript, target, typeLibPath);
            // A page anchor stays with its page; a member link already has its own.
            if (!link.IsEmpty() && !anchor.IsEmpty() && link.Find('#') < 0)
                link += "#" + anchor;
            result.Append(text.GetString() + copied, e - copied);
            if (!link.IsEmpty())
                result += HTML_ATTR_HREF + HTML_ATTR_EQUALS + HTML_QUOTE + link + HTML_QUOTE;
            copied = end + 1;
        }
        e = FindNoCase(text.str(), HTML_ATTR_HREF.str(), std::max(end, e + 1));
    }
    if (copied == 0)
        result = std::move(text);
    else
        result.Append(text.GetString() + copied, text.GetLength() - copied);
    result.Replace("&nbsp;", " ");
    result.Replace("\".\\bitmaps\\", "\"./bitmaps/");
    return result;
}

CString CDatabaseDoc::ExtractHrefTarget(CString text, int& pos, bool& isScript, CString* anchor)
{
    const auto skipBlanks = [&]() {
        while (pos < text.GetLength() && IsBlank(text[pos]))
            ++pos;
    };
    pos += HTML_ATTR_HREF.GetLength();
    skipBlanks();
    if (pos >= text.GetLength() || text[pos] != HTML_ATTR_EQUALS[0])
        return CString();
    ++pos;
    skipBlanks();
    if (pos >= text.GetLength() || text[pos] != HTML_QUOTE[0])
        return CString();
    const int close = text.Find(HTML_QUOTE[0], pos + 1);
    ++pos;
    skipBlanks();
    // The target is looked for inside the quoted value only.
    if (close < 0 || pos > close)
        return CString();
    CString value = text.Mid(pos, close - pos);
    bool script = false;
    if (CStringUtil::StartsWithNoCase(value, HTML_JS_JUMP_PREFIX)) {
        value = value.Mid(HTML_JS_JUMP_PREFIX.GetLength());
        script = true;
    }
    CString lowerValue = value;
    lowerValue.MakeLower();
    const int k = lowerValue.Find(DOC_PAGE_EXT);
    if (k < 0)
        return CString();
    int after = k + DOC_PAGE_EXT.GetLength();
    if (after < value.GetLength() && (value[after] == 'l' || value[after] == 'L'))
        ++after;
    if (anchor && after < value.GetLength() && value[after] == '#') {
        const int stop = value.FindOneOf("'\" \t");
        *anchor = stop > after ? value.Mid(after + 1, stop - after - 1) : value.Mid(after + 1);
    }
    if (script)
        isScript = true;
    pos = close;
    return value.Left(k + DOC_PAGE_EXT.GetLength());
}

CString CDatabaseDoc::RewriteDocLink(bool isScript, const CString& link, const CString& typeLibPath)
{
    CString page = link.Left(link.GetLength() - DOC_PAGE_EXT.GetLength());
    CString lib;
    CString path;
    if (!isScript) {
        lib = LibNameOf(typeLibPath);
        path = typeLibPath;
    } else {
        const int slash = page.Find('/');
        if (slash < 0)
            return CString();
        lib = page.Left(slash);
        page = page.Mid(slash + 1);
        path = GetSiblingTypeLibPath(typeLibPath, lib);
    }
    const CString& package = JavaPackageOf(lib);
    if (!m_bRunCaching || !m_run.lastPackagePath || m_run.lastPackagePath->first.str() != package.str())
        m_run.lastPackagePath.emplace(package, PackagePath(package));
    const CString& packagePath = m_run.lastPackagePath->second;
    const int separator = page.Find(DOC_PAGE_MEMBER_SEPARATOR);
    CString type = separator >= 0 ? page.Left(separator) : CString();
    CString member = separator >= 0 ? page.Mid(separator + 1) : CString();
    // Help pages carry COM names; the generated pages carry the Java names.
    if (member.IsEmpty())
        return packagePath + URL_PATH_SEPARATOR + GetJavaTypeName(page) + JAVADOC_PAGE_EXT;
    if (!ResolveMemberLink(path, type, member, &type))
        return CString();
    return packagePath + URL_PATH_SEPARATOR + type + JAVADOC_PAGE_EXT + "#" + CStringUtil::LowerFirst(member);
}

bool CDatabaseDoc::ResolveMemberLink(const CString& typeLibPath, CString typeName, CString& member,
                                     CString* javaTypeName)
{
    CType* type = nullptr;
    std::string& cacheKey = m_linkKey;
    cacheKey = typeLibPath.str();
    cacheKey += '\n';
    const std::size_t nameAt = cacheKey.size();
    cacheKey += typeName.str();
    for (std::size_t i = nameAt; i < cacheKey.size(); ++i)
        if (cacheKey[i] >= 'A' && cacheKey[i] <= 'Z')
            cacheKey[i] = static_cast<char>(cacheKey[i] - 'A' + 'a');
    const auto kept = m_bRunCaching ? m_run.linkedTypes.find(cacheKey) : m_run.linkedTypes.end();
    if (kept != m_run.linkedTypes.end()) {
        type = kept->second;
    } else {
        ITypeLib* library = LoadTypeLibrary(typeLibPath);
        if (!library)
            return false;
        const int index = FindTypeIndex(library, typeLibPath, typeName);
        ITypeInfo* found = nullptr;
        if (index >= 0 && (FAILED(library->GetTypeInfo(static_cast<UINT>(index), &found)) || !found))
            found = nullptr;
        library->Release();
        // The factory gives the one model object of the type, made now when the run has none.
        type = found ? CType::Create(found) : nullptr;
        if (m_bRunCaching)
            m_run.linkedTypes.emplace(cacheKey, type);
    }
    if (!type || !type->m_bMapped)
        return false;

    // An interface is searched itself, a coclass through its interfaces in order.
    const auto foundIn = [&](CInterface* candidate) {
        CMember* found =
            FindMember(candidate, member, m_bRunCaching ? &m_run.memberNames[candidate] : nullptr);
        if (!found)
            return false;
        CString anchor = found->m_strName;
        AppendParamSignature(found, anchor, candidate);
        member = anchor;
        if (javaTypeName)
            *javaTypeName = type->m_strName;
        return true;
    };
    if (CInterface* single = AsInterface(type))
        return foundIn(single);
    if (auto* coclass = dynamic_cast<CClass*>(type))
        for (int i = 0; i < coclass->m_arrInterfaces.GetSize(); ++i)
            if (CInterface* implemented = AsInterface(coclass->m_arrInterfaces[i]);
                implemented && foundIn(implemented))
                return true;
    return false;
}

int CDatabaseDoc::FindTypeIndex(ITypeLib* library, const CString& typeLibPath, const CString& typeName)
{
    // The names of a library's types, lower-cased, with the index of the first type of each;
    // made once per library, as links ask for types again and again.
    TypeNameIndex& names = m_typeNameIndexes[typeLibPath.str()];
    if (names.library != library) {
        names.library = library;
        names.firstIndex.clear();
        const UINT count = library->GetTypeInfoCount();
        for (UINT i = 0; i < count; ++i) {
            ITypeInfo* info = nullptr;
            if (FAILED(library->GetTypeInfo(i, &info)) || !info)
                continue;
            BSTR name = nullptr;
            if (SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr))) {
                CString lower = BstrText(name);
                lower.MakeLower();
                names.firstIndex.emplace(lower.str(), static_cast<int>(i));
            }
            SysFreeString(name);
            info->Release();
        }
    }
    CString lower = typeName;
    lower.MakeLower();
    const auto found = names.firstIndex.find(lower.str());
    return found == names.firstIndex.end() ? -1 : found->second;
}

CString CDatabaseDoc::ConvertLinkTags(CString typeLibPath, CString text)
{
    const int a = text.Find(JAVADOC_LINK_TAG);
    if (a < 0)
        return text;
    CString rest = text.Mid(a + JAVADOC_LINK_TAG.GetLength());
    const int c = rest.Find('}');
    if (c < 0)
        return text + "\n * Above statement has broken link.\n";
    rest = CStringUtil::Trim(rest.Left(c));
    const int h = rest.Find('#');
    if (h < 0)
        return text;
    const CString type = CStringUtil::Trim(rest.Left(h));
    const CString original = rest.Mid(h + 1);
    CString member = CStringUtil::Trim(original);
    CString javaType = type;
    ResolveMemberLink(typeLibPath, type, member, &javaType);
    if (member.CompareNoCase(original) == 0 && javaType == type)
        return text;
    text.Replace(rest, javaType + "#" + member);
    return text;
}

CString CDatabaseDoc::BuildSeeAlso(const CString& typeLibPath, const CString& seeAlsos)
{
    CMapStringToString targets(10);
    const auto add = [&](const CString& key) {
        const CString target = GetSeeAlsoTarget(typeLibPath, key);
        CString line;
        if (!targets.Lookup(target, line))
            targets.SetAt(target, " * @see " + target + "\n");
    };
    CStringUtil tokens(WithoutTypeWords(seeAlsos), DOC_LIST_SEPARATOR);
    while (tokens.HasMoreTokens()) {
        const CString token = CStringUtil::Trim(tokens.NextToken());
        // An empty entry (";;" or a word that was removed) is skipped; the list goes on.
        if (token.IsEmpty())
            continue;
        if (token.Find(DOC_KEY_SEPARATOR) >= 0) {
            add(token);
            continue;
        }
        const auto keys = FindByKeyword(token);
        for (int i = 0; i < keys->GetSize(); ++i)
            if (keys->GetAt(i).Find(DOC_KEY_SEPARATOR) >= 0)
                add(keys->GetAt(i));
    }
    CString lines;
    POSITION position = targets.GetStartPosition();
    while (position) {
        CString target, line;
        targets.GetNextAssoc(position, target, line);
        lines += line;
    }
    return lines;
}

CString CDatabaseDoc::GetSeeAlsoTarget(const CString& typeLibPath, const CString& docKey)
{
    const std::string_view key = docKey.str();
    const std::string_view separator = DOC_KEY_SEPARATOR.str();
    const bool product = CStringUtil::StartsWithNoCase(key, kProductPrefix);
    if (key.find(separator) == std::string_view::npos)
        return CString();
    CString lib, type, member;
    const auto place = [&](std::string_view piece, bool last) {
        if (product && lib.IsEmpty())
            lib = CString(piece);
        else if (type.IsEmpty())
            type = CString(piece);
        else if (!last || member.IsEmpty())
            member = CString(piece);
    };
    std::size_t start = 0;
    for (std::size_t at = key.find(separator); at != std::string_view::npos;
         at = key.find(separator, start)) {
        place(key.substr(start, at - start), false);
        start = at + separator.size();
    }
    if (start < key.size())
        place(key.substr(start), true);

    const CString& current = LibNameOf(typeLibPath);
    CString path;
    if (lib.IsEmpty() || lib.CompareNoCase(current) == 0) {
        lib = current;
        path = typeLibPath;
    } else {
        path = GetSiblingTypeLibPath(typeLibPath, lib);
    }
    const CString& package = JavaPackageOf(lib);

    if (!member.IsEmpty()) {
        static const std::pair<std::string_view, const char*> accessors[] = {
            {"get_", "get"}, {"put_", "set"}, {"is_", "is"}, {"putref_", "set"}};
        for (const auto& [prefix, java] : accessors) {
            if (!CStringUtil::StartsWithNoCase(std::string_view(member.str()), prefix))
                continue;
            const CString rest = member.Mid(static_cast<int>(prefix.size()));
            member = java + CStringUtil::UpperFirst(rest) + (prefix == "putref_" ? "ByRef" : "");
            break;
        }
        if (!ResolveMemberLink(path, type, member, &type))
            member = CString();
    }
    // A type the clash rule renamed is documented under its Java name.
    if (member.IsEmpty() && !type.IsEmpty())
        type = GetJavaTypeName(type);
    if (!member.IsEmpty())
        return package + "." + type + "#" + CStringUtil::LowerFirst(member);
    if (!type.IsEmpty())
        return package + "." + type;
    return package;
}

const CString& CDatabaseDoc::LibNameOf(const CString& typeLibPath)
{
    if (!m_lastLibName || m_lastLibName->first.str() != typeLibPath.str())
        m_lastLibName.emplace(typeLibPath, GetLibName(typeLibPath));
    return m_lastLibName->second;
}

const CString& CDatabaseDoc::JavaPackageOf(const CString& libName)
{
    if (!m_bRunCaching || !m_run.lastJavaPackage || m_run.lastJavaPackage->first.str() != libName.str())
        m_run.lastJavaPackage.emplace(libName, GetJavaPackage(libName));
    return m_run.lastJavaPackage->second;
}

CString CDatabaseDoc::LinkQualifiedNames(CString text)
{
    if (text.IsEmpty() || text.Find(JAVA_PACKAGE_PREFIX) < 0)
        return text;
    // Each name is linked where it was found, in one pass: a name that begins another (a
    // package and its class) cannot nest inside the other's link.
    CString result;
    int copied = 0;
    int p = text.Find(JAVA_PACKAGE_PREFIX);
    while (p >= 0) {
        const int q = text.Find(' ', p);
        if (q < 0)
            break;
        const CString name = text.Mid(p, q - p);
        int dots = 0;
        for (int i = 0; i < name.GetLength(); ++i)
            dots += name[i] == '.';
        CString url = name;
        url.Replace(".", URL_PATH_SEPARATOR);
        url = "../../../../" + url + (dots == 3 ? "/package-summary.html" : JAVADOC_PAGE_EXT);
        result += text.Mid(copied, p - copied) + "<a " + HTML_ATTR_HREF + HTML_ATTR_EQUALS + HTML_QUOTE + url
                  + HTML_QUOTE + ">" + name + "</a>";
        copied = q;
        p = text.Find(JAVA_PACKAGE_PREFIX, q);
    }
    return result + text.Mid(copied);
}

CString CDatabaseDoc::GetLibName(CString typeLibPath)
{
    // "file.dll\\N" names the N-th type library resource of the file, not another file.
    const int resource = typeLibPath.ReverseFind('\\');
    if (resource > 0 && resource + 1 < typeLibPath.GetLength()
        && typeLibPath.Mid(resource + 1).SpanIncluding("0123456789") == typeLibPath.Mid(resource + 1))
        typeLibPath = typeLibPath.Left(resource);
    const CString fileName = typeLibPath.Mid(typeLibPath.ReverseFind('/') + 1);
    return fileName.Left(std::max(0, fileName.GetLength() - TYPELIB_FILE_EXT.GetLength()));
}

CString CDatabaseDoc::GetSiblingTypeLibPath(CString typeLibPath, CString libName)
{
    const int slash = typeLibPath.ReverseFind('/');
    if (slash < 0)
        return CString();
    return typeLibPath.Left(slash + 1) + libName + TYPELIB_FILE_EXT;
}
