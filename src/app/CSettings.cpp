#include "CSettings.h"

#include "CLibrary.h"
#include "InputFile.h"
#include "Profile.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr UINT IDR_DEFAULT_SETTINGS = 7009;
constexpr int kMaxTypeLibEntries = 1024;
// The deepest element a settings file may hold; the store reads four levels.
constexpr int kMaxDepth = 64;
// Text beside the root element is kept, so that such a file can be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_fragment;
const char kInitSection[] = "init";
const char kRootName[] = "wembrel_settings";
const char kOptionsName[] = "options";
const char kListName[] = "tlblist";
const char kRowName[] = "typelib";
const char kOutputPathName[] = "outputpath";
const char kPackageName[] = "javapackage";

// The registry key of the older settings, which is also the profile section "init".
CString InitKeyPath()
{
    return CString(PROFILE_REGISTRY_KEY) + "\\" + kInitSection;
}

CString EntryName(int i)
{
    CString name;
    name.Format("typelib%i", i);
    return name;
}

// The text as an XML 1.0 document can hold it: a byte sequence that is no UTF-8 becomes
// U+FFFD, and the characters that XML does not allow (control characters other than tab, line
// feed and carriage return; U+FFFE and U+FFFF) are left out.
CString XmlText(std::string_view text)
{
    std::u16string wide = Utf8ToUtf16(text);
    std::erase_if(wide, [](char16_t ch) {
        return (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || ch == 0xFFFE || ch == 0xFFFF;
    });
    return CString(Utf16ToUtf8(wide));
}

CString XmlText(const CString& text)
{
    return XmlText(std::string_view(text.str()));
}

bool IsXmlText(const char* text)
{
    return XmlText(std::string_view(text)) == text;
}

// The whole text content of an element: the text of every node below it in document order.
// Walked without recursion, as a file may nest elements deeply.
CString TextContent(const pugi::xml_node& element)
{
    std::string text;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling())
            node = node.parent();
        node = node == element ? pugi::xml_node() : node.next_sibling();
    }
    return CString(std::move(text));
}

// Replaces every child of the element by one text.
void SetTextContent(pugi::xml_node node, const CString& text)
{
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!text.IsEmpty())
        node.append_child(pugi::node_pcdata).set_value(text);
}

// The first child element of that name, created as the last child when missing.
pugi::xml_node ChildOrNew(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    return child ? child : parent.append_child(name);
}

// The `value` attribute of the first `option` named key, as the document holds it, that has
// one.
pugi::xml_attribute OptionValue(const pugi::xml_document& doc, const CString& key)
{
    const CString stored = XmlText(key);
    for (const pugi::xml_node& option : doc.child(kRootName).child(kOptionsName).children("option")) {
        if (stored == option.attribute("name").value()) {
            if (pugi::xml_attribute value = option.attribute("value"))
                return value;
        }
    }
    return {};
}

// Whether every element below the root lies at most kMaxDepth levels deep and every name,
// value and text of the tree is UTF-8 that XML 1.0 allows. The parser takes any byte as
// UTF-8 unless the file names another encoding, and turns character references into the
// characters without checking them.
bool HoldsOnlyUsableText(const pugi::xml_node& root)
{
    int depth = 1;
    pugi::xml_node node = root;
    for (;;) {
        if (depth > kMaxDepth && node.type() == pugi::node_element)
            return false;
        if (!IsXmlText(node.name()) || !IsXmlText(node.value()))
            return false;
        for (const pugi::xml_attribute& attribute : node.attributes())
            if (!IsXmlText(attribute.name()) || !IsXmlText(attribute.value()))
                return false;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return true;
        node = node.next_sibling();
    }
}

// A settings document has the one root `wembrel_settings`, with no text beside it, holding
// an `options` element, and only text that the store can read and write back.
bool IsSettingsDocument(const pugi::xml_document& doc)
{
    int elements = 0;
    for (const pugi::xml_node& node : doc.children()) {
        if (node.type() == pugi::node_element)
            ++elements;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return false;
    }
    const pugi::xml_node root = doc.document_element();
    return elements == 1 && CString(root.name()) == kRootName && root.child(kOptionsName)
           && HoldsOnlyUsableText(root);
}

}  // namespace

// Rows are found by their name exactly as the document holds it; compared here, never put
// into a query, so names with quotes, backslashes or any other text are found as stored.
struct CSettings::CRowIndex {
    bool known = false;       // byName holds every row
    bool orderKnown = false;  // inOrder too
    std::vector<pugi::xml_node> inOrder;
    std::unordered_map<std::string, std::deque<pugi::xml_node>> byName;  // document order

    void Forget()
    {
        known = orderKnown = false;
        inOrder.clear();
        byName.clear();
    }
    void Read(const pugi::xml_node& list)
    {
        Forget();
        for (const pugi::xml_node& row : list.children(kRowName)) {
            inOrder.push_back(row);
            byName[row.attribute("name").value()].push_back(row);
        }
        known = orderKnown = true;
    }
    pugi::xml_node FirstNamed(const std::string& name) const
    {
        const auto found = byName.find(name);
        return found == byName.end() || found->second.empty() ? pugi::xml_node() : found->second.front();
    }
};

CSettings::CSettings()
    : m_pDoc(std::make_unique<pugi::xml_document>()), m_bXmlAvailable(true),
      m_pRows(std::make_unique<CRowIndex>())
{
    Load(CString());
}

CSettings::~CSettings()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
}

CString CSettings::GetDefaultFilePath()
{
    const CString registry = drevik::GetRegistryFilePath();
    return registry.Left(registry.ReverseFind('/') + 1) + "wembrel.xml";
}

// ---- document -------------------------------------------------------------------------------

bool CSettings::UseDefaultDocument()
{
    m_pRows->Forget();
    const CString text = GetDefaultXml();
    const bool parsed = m_pDoc->load_buffer(text.GetString(), text.GetLength(), kParseOptions);
    if (parsed && IsSettingsDocument(*m_pDoc))
        return true;
    m_pDoc->reset();
    m_pDoc->append_child(kRootName).append_child(kOptionsName);
    return false;
}

bool CSettings::Load(CString path)
{
    if (!m_bXmlAvailable)
        return m_bRegistryMode;
    m_strPath = path;
    m_pRows->Forget();
    if (path.IsEmpty())
        return UseDefaultDocument();
    // Only a regular file is read: a FIFO or a device may never end.
    std::string bytes;
    int error = 0;
    if (drevik::ReadInputFile(path.GetString(), bytes, error)
        && m_pDoc->load_buffer(bytes.data(), bytes.size(), kParseOptions) && IsSettingsDocument(*m_pDoc))
        return true;
    UseDefaultDocument();
    return false;
}

bool CSettings::Save(CString path)
{
    if (!m_bXmlAvailable)
        return m_bRegistryMode;
    if (path.IsEmpty()) {
        if (m_strPath.IsEmpty())
            return m_bRegistryMode;
        path = m_strPath;
    }
    // The folder of the default file is the application's own: it is made when missing.
    const CString defaultPath = GetDefaultFilePath();
    if (path == defaultPath)
        SHCreateDirectoryExA(nullptr, defaultPath.Left(defaultPath.ReverseFind('/')), nullptr);
    std::ostringstream text;
    m_pDoc->save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return drevik::WriteFileAtomically(path, text.str());
}

bool CSettings::SaveToCurrentFile()
{
    return Save(CString());
}

CString CSettings::GetDefaultXml()
{
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCE(IDR_DEFAULT_SETTINGS), "RT_XML");
    const char* data =
        resource ? static_cast<const char*>(LockResource(LoadResource(module, resource))) : nullptr;
    if (!data)
        return CString();
    const std::string_view bytes(data, SizeofResource(module, resource));
    return CString(bytes.substr(0, bytes.find('\0')));
}

void CSettings::ImportRegistrySettings()
{
    Load(CString());
    for (pugi::xml_node option : m_pDoc->child(kRootName).child(kOptionsName).children("option")) {
        const pugi::xml_attribute name = option.attribute("name");
        CString value;
        // A value the older settings do not hold keeps its default.
        if (!name || !ReadInitValue(name.value(), value))
            continue;
        if (value == "y")
            value = "True";
        else if (value == "n")
            value = "False";
        pugi::xml_attribute stored = option.attribute("value");
        (stored ? stored : option.append_attribute("value")).set_value(XmlText(value));
    }
    for (int i = 0; i < kMaxTypeLibEntries; ++i) {
        const CString name = ReadRegistryString(EntryName(i));
        if (name.IsEmpty())
            break;
        if (!RegisterTypeLibrary(name).IsEmpty())
            SetTypeLibrary(name, GetStoredOutputPath(name), GetStoredPackage(name));
    }
}

// ---- options --------------------------------------------------------------------------------

CString CSettings::GetOptionText(CString key)
{
    if (m_bRegistryMode)
        return ReadRegistryString(key);
    return OptionValue(*m_pDoc, key).value();
}

bool CSettings::GetBoolOption(CString key)
{
    if (m_bRegistryMode)
        return ReadRegistryString(key) == "y";
    return GetOptionText(key) == "True";
}

int CSettings::GetIntOption(CString key)
{
    if (m_bRegistryMode)
        return static_cast<int>(GetProfileInt(kInitSection, key, -1));
    const CString text = GetOptionText(key);
    if (text.IsEmpty())
        return -1;
    const long value = std::strtol(text, nullptr, 10);
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void CSettings::SetOptionText(CString key, CString value)
{
    if (m_bRegistryMode) {
        WriteProfileString(kInitSection, key, value);
        return;
    }
    if (pugi::xml_attribute stored = OptionValue(*m_pDoc, key)) {
        stored.set_value(XmlText(value));
        return;
    }
    pugi::xml_node option = ChildOrNew(ChildOrNew(*m_pDoc, kRootName), kOptionsName).append_child("option");
    option.append_attribute("name").set_value(XmlText(key));
    option.append_attribute("value").set_value(XmlText(value));
}

void CSettings::SetBoolOption(CString key, bool value)
{
    if (m_bRegistryMode)
        SetOptionText(key, value ? "y" : "n");
    else
        SetOptionText(key, value ? "True" : "False");
}

CString CSettings::GetRegistryOption(CString key)
{
    return ReadRegistryString(key);
}

bool CSettings::GetRegistryBoolOption(CString key)
{
    return GetRegistryOption(key) == "y";
}

// ---- type-library list ----------------------------------------------------------------------

CSettings::CRowIndex& CSettings::Rows()
{
    if (!m_pRows->known || !m_pRows->orderKnown)
        m_pRows->Read(m_pDoc->child(kRootName).child(kListName));
    return *m_pRows;
}

pugi::xml_node CSettings::TypeLibraryAt(int i)
{
    const std::vector<pugi::xml_node>& rows = Rows().inOrder;
    return i >= 0 && i < static_cast<int>(rows.size()) ? rows[i] : pugi::xml_node();
}

CString CSettings::TypeLibraryChildText(int i, const char* child)
{
    return TextContent(TypeLibraryAt(i).child(child));
}

int CSettings::GetTypeLibraryCount()
{
    int count = 0;
    if (m_bRegistryMode) {
        while (count < kMaxTypeLibEntries && !ReadRegistryString(EntryName(count)).IsEmpty())
            ++count;
        return count;
    }
    return static_cast<int>(Rows().inOrder.size());
}

CString CSettings::GetTypeLibraryName(int i)
{
    if (m_bRegistryMode)
        return ReadRegistryString(EntryName(i));
    return TypeLibraryAt(i).attribute("name").value();
}

CString CSettings::GetTypeLibraryPackage(int i)
{
    if (m_bRegistryMode)
        return GetStoredPackage(GetTypeLibraryName(i));
    return TypeLibraryChildText(i, kPackageName);
}

CString CSettings::GetTypeLibraryOutputPath(int i)
{
    if (m_bRegistryMode)
        return GetStoredOutputPath(GetTypeLibraryName(i));
    return TypeLibraryChildText(i, kOutputPathName);
}

void CSettings::SetTypeLibrary(CString name, CString outputPath, CString package)
{
    if (m_bRegistryMode) {
        WriteProfileString(kInitSection, EntryName(m_nTypeLibCount), name);
        ++m_nTypeLibCount;
        return;
    }
    if (name.IsEmpty())
        return;
    pugi::xml_node list = ChildOrNew(ChildOrNew(*m_pDoc, kRootName), kListName);
    if (!m_pRows->known)
        m_pRows->Read(list);
    const std::string stored = XmlText(name).str();
    std::deque<pugi::xml_node>& named = m_pRows->byName[stored];
    pugi::xml_node row = named.empty() ? pugi::xml_node() : named.front();
    if (!row) {
        row = list.append_child(kRowName);
        row.append_attribute("name").set_value(stored.c_str());
        if (m_pRows->orderKnown)
            m_pRows->inOrder.push_back(row);
    } else if (row != list.last_child()) {
        // The row moves to the end, after the other rows of its name; the order is read again
        // when it is next needed.
        named.pop_front();
        named.push_back(row);
        m_pRows->orderKnown = false;
        m_pRows->inOrder.clear();
    }
    if (named.empty())
        named.push_back(row);
    // A row without its children gets them, so its values are stored too.
    SetTextContent(ChildOrNew(row, kOutputPathName), XmlText(outputPath));
    SetTextContent(ChildOrNew(row, kPackageName), XmlText(package));
    list.append_move(row);
}

void CSettings::ClearTypeLibraries()
{
    if (m_bRegistryMode) {
        // Every stored entry, also those of earlier runs beyond what this store wrote, so that
        // rows a user removed do not come back.
        for (int i = 0; i < kMaxTypeLibEntries; ++i) {
            CString name;
            if (ReadInitValue(EntryName(i), name) && !name.IsEmpty())
                WriteProfileString(kInitSection, EntryName(i), "");
        }
        m_nTypeLibCount = 0;
        return;
    }
    pugi::xml_node root = m_pDoc->child(kRootName);
    while (root.remove_child(kListName)) {
    }
    m_pRows->Read(pugi::xml_node());
}

void CSettings::RemoveTypeLibrary(CString name)
{
    pugi::xml_node list = m_pDoc->child(kRootName).child(kListName);
    if (pugi::xml_node row = Rows().FirstNamed(XmlText(name).str())) {
        list.remove_child(row);
        m_pRows->Forget();
    }
}

// ---- per-library values ---------------------------------------------------------------------

CString CSettings::RegisterTypeLibrary(CString path)
{
    return CLibrary::RegisterTypeLibrary(path);
}

CString CSettings::GetLibraryRegistryValue(CString key, CString valueName)
{
    CString value;
    drevik::ReadRegistryText(HKEY_CURRENT_USER, CString(PROFILE_REGISTRY_KEY) + "\\" + key, valueName, value);
    return value;
}

CString CSettings::GetStoredPackage(CString path)
{
    const CString libId = RegisterTypeLibrary(path);
    return libId.IsEmpty() ? CString() : GetLibraryRegistryValue(libId, "javaPackage");
}

CString CSettings::GetStoredOutputPath(CString path)
{
    const CString libId = RegisterTypeLibrary(path);
    return libId.IsEmpty() ? CString() : GetLibraryRegistryValue(libId, "outputPath");
}

void CSettings::StoreLibrarySettings(CString path, CString outputPath, CString package)
{
    const CString libId = RegisterTypeLibrary(path);
    if (libId.IsEmpty())
        return;
    if (!outputPath.IsEmpty())
        WriteProfileString(libId, "outputPath", outputPath);
    if (!package.IsEmpty())
        WriteProfileString(libId, "javaPackage", package);
}

// ---- registry and profile -------------------------------------------------------------------

bool CSettings::OpenRegistryKey()
{
    if (m_hKey)
        return true;
    return RegOpenKeyExA(HKEY_CURRENT_USER, InitKeyPath(), 0, KEY_READ, &m_hKey) == ERROR_SUCCESS;
}

bool CSettings::ReadInitValue(CString name, CString& value)
{
    value.Empty();
    return OpenRegistryKey() && drevik::ReadRegistryText(m_hKey, nullptr, name, value);
}

CString CSettings::ReadRegistryString(CString name)
{
    CString value;
    ReadInitValue(name, value);
    return value;
}

bool CSettings::RegistrySettingsExist()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, InitKeyPath(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

int CSettings::ReadInitInt(CString key, int defaultValue)
{
    return static_cast<int>(GetProfileInt(kInitSection, key, defaultValue));
}

void CSettings::WriteInitInt(CString key, int value)
{
    WriteProfileInt(kInitSection, key, value);
}
