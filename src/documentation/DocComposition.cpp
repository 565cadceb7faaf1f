// Documentation keys and the Javadoc composition: the sections of a type's or member's entry in
// the documentation database, made safe for a Java comment and joined into comment lines.
#include "CDatabaseDoc.h"

#include "CInterface.h"
#include "CMember.h"
#include "CParameter.h"
#include "CStringUtil.h"
#include "DocConstants.h"
#include "ModelText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// ASCII capitals only; used to tell that the letter after a get, set or is prefix starts a
// property name.
bool IsCapital(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// Leading decimal digits as a number, saturated instead of overflowing; 0 without digits.
int LeadingNumber(const CString& text)
{
    long long value = 0;
    // Each step is capped at INT_MAX, so value * 10 stays far inside long long: "42a" gives 42,
    // and "99999999999" gives INT_MAX.
    for (int i = 0; i < text.GetLength() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(value);
}

}  // namespace

CString CDatabaseDoc::CleanDocText(CString value)
{
    if (value.IsEmpty())
        return value;
    // Empty text returns at once; otherwise the text is escaped first and only then trimmed.
    return CStringUtil::Trim(EscapeDocText(std::move(value)));
}

CString CDatabaseDoc::EscapeDocText(CString value)
{
    if (value.IsEmpty())
        return value;
    // Database text also opens no comment: "/*" gets a backslash before it.
    value.Replace("/*", "\\/*");
    CString changed;
    // CommentText returns a reference to its input when nothing needed changing and to changed
    // otherwise, so the address tells which one holds the result.
    if (&CStringUtil::CommentText(value, changed) == &changed)
        return changed;
    return value;
}

void CDatabaseDoc::SetRunCaching(bool on)
{
    m_bRunCaching = on;
    // The caches are reset both when caching is switched on and when it is switched off, so each
    // run starts empty and nothing read in one run is served in the next.
    m_run = RunCaches();
    // The reads no composition asked for end with the run.
    if (on)
        m_pSource->RunStarts(m_bDocEnabled);
    else
        m_pSource->RunEnds();
}

CString CDatabaseDoc::GetLibraryName(const CString& typeLibPath)
{
    if (m_bRunCaching) {
        const auto kept = m_run.libraryNames.find(typeLibPath.str());
        if (kept != m_run.libraryNames.end())
            return kept->second;
    }
    ITypeLib* library = LoadTypeLibrary(typeLibPath);
    if (!library)
        return CString();
    BSTR name = nullptr;
    CString result;
    // Index -1 asks ITypeLib for the library's own name rather than the name of one of its types.
    if (SUCCEEDED(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr)))
        result = BstrText(name);
    SysFreeString(name);
    library->Release();
    // A path that fails to load returns before this and is tried again on the next call; a loaded
    // library whose name could not be read is kept as an empty name.
    if (m_bRunCaching)
        m_run.libraryNames.emplace(typeLibPath.str(), result);
    return result;
}

CString CDatabaseDoc::GetDocKey(const CString& typeLibPath, const CString& name)
{
    const CString library = GetLibraryName(typeLibPath);
    // Without a library name no key is made; ComposeJavadoc treats the empty key as no entry.
    if (library.IsEmpty())
        return CString();
    std::string key;
    key.reserve(library.str().size() + 2 + name.str().size());
    key += library.str();
    key += "::";
    key += name.str();
    return CString(std::move(key));
}

CString CDatabaseDoc::GetMemberDocKey(const CString& typeLibPath, const CString& typeName,
                                      const CString& javaMemberName, bool isAccessor, const CString& comName)
{
    const CString library = GetLibraryName(typeLibPath);
    if (library.IsEmpty())
        return CString();
    // The database files members under their COM names: the key is made from the Java name
    // the member had before any rename against a clash.
    const CString name = GetMemberBaseName(javaMemberName, comName);
    const std::string_view text = name.str();
    const std::size_t length = text.size();
    const auto startsWith = [&text](std::string_view prefix) {
        return CStringUtil::StartsWithNoCase(text, prefix);
    };
    std::string key;
    key.reserve(library.str().size() + typeName.str().size() + length + 12);
    key += library.str();
    key += "::";
    key += typeName.str();
    key += "::";
    // With library "L" and type "T": "getColor" gives "L::T::get_Color", "setItemByRef" gives
    // "L::T::putref_Item" (substr(3, 12 - 8) = "Item"), "setColor" gives "L::T::put_Color", and
    // "isVisible" gives "get_" followed by comName rather than the text. The prefix is matched
    // without regard to case. The ByRef test comes before the plain set test, else "setItemByRef"
    // would become "put_ItemByRef". Non-accessors, and names whose letter after the prefix is not
    // a capital, are kept whole.
    if (isAccessor && startsWith("get") && length > 3 && IsCapital(text[3])) {
        key += "get_";
        key += text.substr(3);
    } else if (isAccessor && startsWith("set") && length >= 8 && text.substr(length - 5) == "ByRef") {
        key += "putref_";
        key += text.substr(3, length - 8);
    } else if (isAccessor && startsWith("set") && length > 3 && IsCapital(text[3])) {
        key += "put_";
        key += text.substr(3);
    } else if (isAccessor && startsWith("is") && length > 2 && IsCapital(text[2])) {
        key += "get_";
        key += comName.str();
    } else {
        key += text;
    }
    return CString(std::move(key));
}

CString CDatabaseDoc::GetTypeDoc(const CString& typeLibPath, const CString& typeName)
{
    // An empty path returns at once, before ComposeJavadoc switches the source's library.
    if (typeLibPath.IsEmpty())
        return CString();
    return ComposeJavadoc(typeLibPath, GetDocKey(typeLibPath, typeName), false);
}

CString CDatabaseDoc::GetInterfaceDoc(const CString& typeLibPath, const CString& typeName, bool noPlatforms)
{
    if (typeLibPath.IsEmpty())
        return CString();
    return ComposeJavadoc(typeLibPath, GetDocKey(typeLibPath, typeName), noPlatforms);
}

CString CDatabaseDoc::GetMemberDoc(const CString& typeLibPath, const CString& typeName,
                                   const CString& javaMemberName, bool isAccessor, const CString& comName)
{
    if (typeLibPath.IsEmpty())
        return CString();
    return ComposeJavadoc(typeLibPath,
                          GetMemberDocKey(typeLibPath, typeName, javaMemberName, isAccessor, comName), false);
}

CString CDatabaseDoc::ComposeJavadoc(const CString& typeLibPath, const CString& docKey, bool noPlatforms)
{
    // The source is switched to this library even when no key follows.
    m_pSource->UseLibrary(typeLibPath);
    // Without a key there is no entry to read: an empty key would select any row.
    if (docKey.IsEmpty())
        return CString();
    std::string_view kept;
    // Composed texts are kept per library path and noPlatforms flag, since the flag changes which
    // sections appear.
    if (m_bRunCaching && ComposedTextsOf(typeLibPath, noPlatforms).Find(docKey.str(), kept))
        return CString(kept);
    // The entry's fields are read at once; should that fail (a database without one of the
    // columns), each field is read alone, failing alone.
    using Field = drevik::DocSource::EntryField;
    std::vector<CString> entry;
    const bool entryRead = m_pSource->ReadEntry(docKey, entry);
    // Each field is asked for once, so the entry's value is handed over.
    const auto field = [&](Field index) {
        if (entryRead)
            return std::size_t(index) < entry.size() ? std::move(entry[index]) : CString();
        return m_pSource->ReadEntryField(docKey, index);
    };
    CString result;
    result.Preallocate(512);
    // Each section reads " <h4>Heading</h4>\n * value\n".
    const auto addSection = [&result](const char* heading, const CString& value) {
        result += " <h4>";
        result += heading;
        result += "</h4>\n * ";
        result += value;
        result += "\n";
    };

    CString value = CleanDocText(field(Field::LongDescription));
    if (!value.IsEmpty())
        addSection("Description", value);
    value = CleanDocText(field(Field::Remarks));
    if (!value.IsEmpty())
        addSection("Remarks", value);
    value = CleanDocText(field(Field::WhenToUse));
    if (!value.IsEmpty())
        addSection("When To Use", value);

    // The title is a key: it is looked up as the database holds it.
    const CString title = CStringUtil::Trim(m_pSource->ReadExampleTitle(docKey));
    if (!title.IsEmpty()) {
        value = GetExample(title);
        if (!value.IsEmpty())
            addSection("Example:", value);
    }

    const int separator = docKey.Find(DOC_KEY_SEPARATOR);
    // The library key is the part of the doc key after its first four characters and before
    // DOC_KEY_SEPARATOR; with the separator absent or at index 4 or earlier, an empty key is
    // passed.
    value = GetLibraryAvailability(separator > 4 ? docKey.Mid(4, separator - 4) : CString());
    if (!value.IsEmpty())
        addSection("Product Availability", value);

    if (!noPlatforms) {
        // GetTypeDoc and GetMemberDoc pass false here, so their entries keep this section.
        value = CleanDocText(field(Field::SupportedPlatforms));
        if (!value.IsEmpty())
            addSection("Supported Platforms", value);
    }

    // The flag is compared exactly to "1", uncleaned; any other value, empty included, adds
    // nothing.
    if (field(Field::Singleton) == "1")
        result += " <h4>Singleton:</h4>\n * This type is a singleton. \n";

    // The See-also keys are looked up as the database holds them; the lines are escaped.
    CString seeAlso;
    const CString seeAlsos = CStringUtil::Trim(field(Field::SeeAlsos));
    if (!seeAlsos.IsEmpty())
        seeAlso = EscapeDocText(BuildSeeAlso(typeLibPath, seeAlsos)) + "\n";

    CString javaSpecific = CleanDocText(field(Field::JavaSpecific));
    // For "<p>@deprecated Use X</p>", Mid(3) drops "<p>" and the case-blind test drops the
    // trailing "</p>", leaving "@deprecated Use X", which then goes after the @see lines.
    if (CStringUtil::StartsWithNoCase(javaSpecific, "<P>@deprecated")) {
        javaSpecific = javaSpecific.Mid(3);
        if (javaSpecific.GetLength() >= 4 && javaSpecific.Right(4).CompareNoCase("</P>") == 0)
            javaSpecific = javaSpecific.Left(javaSpecific.GetLength() - 4);
    }
    javaSpecific = CStringUtil::Trim(javaSpecific);
    if (!javaSpecific.IsEmpty())
        javaSpecific = ConvertLinkTags(typeLibPath, javaSpecific) + "\n";
    // Plain text after the @see lines would become the label of the last one; a block tag
    // such as @deprecated stays after them.
    if (!javaSpecific.IsEmpty() && javaSpecific[0] != '@')
        result += javaSpecific + seeAlso;
    else
        result += seeAlso + javaSpecific;

    // Link conversion runs on the joined text before the Superseded By section is put in front, so
    // that section's anchor is never passed through it.
    if (!result.IsEmpty())
        result = ConvertHtmlLinks(std::move(result), typeLibPath);

    value = CleanDocText(field(Field::SupersededBy));
    if (!value.IsEmpty())
        result = "  <h4>Superseded By</h4>\n * <a href=\"" + value + JAVADOC_PAGE_EXT + "\">" + value
                 + "</a>\n" + result;
    // Empty results are kept too, so an entry without text is not composed again within the run.
    if (m_bRunCaching)
        ComposedTextsOf(typeLibPath, noPlatforms).Add(docKey.str(), result.str());
    return result;
}

KeptTexts& CDatabaseDoc::ComposedTextsOf(const CString& typeLibPath, bool noPlatforms)
{
    // A linear search; a path and flag pair not yet seen in this run gets a new, empty store
    // appended.
    for (ComposedTexts& texts : m_run.composed)
        if (texts.noPlatforms == noPlatforms && texts.typeLibPath == typeLibPath.str())
            return texts.byKey;
    return m_run.composed.emplace_back(ComposedTexts{typeLibPath.str(), noPlatforms, {}}).byKey;
}

CString CDatabaseDoc::GetLibraryAvailability(const CString& libKey)
{
    // Compositions of one library ask for the same sentence one after another.
    const int database = m_pSource->CurrentDatabase();
    // The last answer is checked before the map; both are keyed by the current database number and
    // libKey.
    if (m_bRunCaching && m_run.lastAvailability && m_run.lastAvailability->database == database
        && m_run.lastAvailability->libKey.str() == libKey.str())
        return m_run.lastAvailability->sentence;
    std::string cacheKey;
    if (m_bRunCaching) {
        // The database number and libKey joined by a newline, e.g. "2", newline, "Lib", keep the
        // same library key of different databases apart.
        cacheKey = std::to_string(database) + '\n' + libKey.str();
        const auto kept = m_run.availability.find(cacheKey);
        if (kept != m_run.availability.end()) {
            m_run.lastAvailability = LastAvailability{database, libKey, kept->second};
            return kept->second;
        }
    }
    const CString code = m_pSource->ReadProductCode(libKey);
    // An empty product code gives an empty sentence without calling GetProductAvailability;
    // otherwise the code's leading digits, 0 when it has none, select the sentence, which is then
    // trimmed.
    const CString sentence =
        code.IsEmpty() ? code : CStringUtil::Trim(GetProductAvailability(LeadingNumber(CleanDocText(code))));
    if (m_bRunCaching) {
        // A miss is stored and also becomes the last answer, so a repeat of the same key is
        // answered by the first check.
        m_run.availability.emplace(cacheKey, sentence);
        m_run.lastAvailability = LastAvailability{database, libKey, sentence};
    }
    return sentence;
}

CString CDatabaseDoc::GetExample(const CString& title)
{
    return CleanDocText(m_pSource->ReadExample(title));
}

std::unique_ptr<CStringArray> CDatabaseDoc::FindByKeyword(CString keyword)
{
    auto keys = std::make_unique<CStringArray>();
    std::string cacheKey;
    if (m_bRunCaching) {
        cacheKey = std::to_string(m_pSource->CurrentDatabase()) + '\n' + keyword.str();
        const auto kept = m_run.keywordKeys.find(cacheKey);
        if (kept != m_run.keywordKeys.end()) {
            // A cached hit is copied into a new array, since each call hands its caller an array
            // of its own.
            for (const CString& key : kept->second)
                keys->Add(key);
            return keys;
        }
    }
    const std::vector<CString> rows = m_pSource->ReadKeywordRows(keyword);
    // Rows come in pairs, a key and then its keyword list; a trailing unpaired row is ignored.
    for (std::size_t row = 0; row + 1 < rows.size(); row += 2) {
        CStringUtil tokens(rows[row + 1], DOC_LIST_SEPARATOR);
        while (tokens.HasMoreTokens()) {
            const CString token = CStringUtil::Trim(tokens.NextToken());
            // An empty token ends the scan of this row, so keywords after an empty list entry are
            // not matched.
            if (token.IsEmpty())
                break;
            // The match ignores case, and the break adds each key at most once per row.
            if (token.CompareNoCase(keyword) == 0) {
                keys->Add(rows[row]);
                break;
            }
        }
    }
    // Rows mean the statement succeeded; a failure is printed again each time it is asked.
    if (m_bRunCaching && !rows.empty())
        m_run.keywordKeys.emplace(cacheKey, std::vector<CString>(keys->begin(), keys->end()));
    return keys;
}

void CDatabaseDoc::AppendParamSignature(CMember* member, CString& out, CInterface* declaringType)
{
    out += "(";
    // A source interface's member takes one parameter: the qualified type name followed by the
    // member name plus "Event" with its first letter upper-cased, e.g. member "click" gives "(" +
    // name + "ClickEvent)".
    if (declaringType && declaringType->m_bSourceInterface) {
        out += declaringType->GetQualifiedName() + CStringUtil::UpperFirst(member->m_strName + "Event") + ")";
        return;
    }
    bool first = true;
    for (int i = 0; i < member->m_arrParams.GetSize(); ++i) {
        const CParameter* param = member->m_arrParams[i];
        // Null and LCID parameters are left out; first is cleared only by a written parameter, so
        // no comma leads even when the first parameter is skipped.
        if (!param || param->m_bLcid)
            continue;
        if (!first)
            out += ", ";
        first = false;
        const CString type = param->ResolveJavaType(param->m_strJavaType);
        // "Object" in any case is written as java.lang.Object.
        out += type.CompareNoCase("Object") == 0 ? CString("java.lang.Object") : type;
    }
    out += ")";
}
