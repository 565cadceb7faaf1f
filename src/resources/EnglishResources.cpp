// The English satellite resources: message strings by id and the default settings document.
#include "ResourceExports.h"

#include <cstring>

namespace {

// One message string and its id. Lookup walks the table in order, so when an id appears twice,
// only its first entry is ever returned.
struct StringEntry {
    unsigned id;
    // It points at a string literal with static storage, so the pointer handed to a caller stays
    // valid for as long as this library stays loaded.
    const char* text;
};

// Inserts: 10008 takes %1 (member) and %2 (parameter); 10017 one %s (library path); the dialog
// texts take printf-style arguments.
const StringEntry kStrings[] = {
    {101, "&About drevik..."},
    {103, "drevik English resources"},
    {10000, "The chosen file is not a type library."},
    {10001, "Choose the output directory"},
    {10002, "The directory %s already holds Java files. Overwrite them?"},
    {10003, "Existing Java files"},
    {10005, "The help program could not be started."},
    {10008, "The parameter %2 of %1 declares no direction; it is taken as an in parameter."},
    {10009, "Parameter direction"},
    {10012, "%s.html"},
    {10015, "Bad output directory"},
    {10016, "The output directory must be an absolute path that exists or can be created."},
    {10017, "Loading type library %s"},
    {10018, "Generating Java proxies"},
    {10019, "Ready"},
    {10020, "Progress"},
    {10021, "Missing type library"},
    {10022, "Row %d names no type library."},
    {10023, "Duplicate type library"},
    {10024, "The type library %s is already in the list."},
    {10025, "The settings file %s could not be read; the default settings are used."},
    {10026, "The settings file %s could not be saved."},
    {10027, "Settings not loaded"},
    {10028, "Settings not saved"},
    {10029, "Missing Java package"},
    {10030, "The type library %s has no Java package."},
    {10031, "The clash prefix must not be empty: the names it prefixes would clash again."},
    {10032, "Options"},
    {10033, "About drevik"},
    {10034, "drevik reads COM type libraries and writes the Java classes through which Java programs "
            "call the components they describe."},
    {10035, "The clash prefix must be able to begin a Java name: a letter, \"_\" or \"$\", then letters, "
            "digits, \"_\" or \"$\"."},
};

// The settings document a new settings file starts from: every option with the generator's
// default, and an empty type-library list.
const char kDefaultSettings[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<wembrel_settings>\n"
                                "  <options>\n"
                                "    <option name=\"clashPrefix\" value=\"zz_\"/>\n"
                                "    <option name=\"m_lcMemberNames\" value=\"True\"/>\n"
                                "    <option name=\"attemptNonDual\" value=\"True\"/>\n"
                                "    <option name=\"generateDeprecatedConstructors\" value=\"False\"/>\n"
                                "    <option name=\"retryOnReject\" value=\"False\"/>\n"
                                "    <option name=\"awtForOcxs\" value=\"False\"/>\n"
                                "    <option name=\"dispOnly\" value=\"False\"/>\n"
                                "    <option name=\"promptForTypelib\" value=\"False\"/>\n"
                                "    <option name=\"arraysAsObjects\" value=\"False\"/>\n"
                                "    <option name=\"dontRenameSame\" value=\"False\"/>\n"
                                "    <option name=\"noDispInterfaces\" value=\"False\"/>\n"
                                "    <option name=\"implementConflictingInterfaces\" value=\"False\"/>\n"
                                "    <option name=\"treatInStarAsIn\" value=\"False\"/>\n"
                                "    <option name=\"makeSerializable\" value=\"True\"/>\n"
                                "    <option name=\"reuseMethods\" value=\"False\"/>\n"
                                "    <option name=\"renameConflictingInterfaceMethods\" value=\"False\"/>\n"
                                "    <option name=\"genBeanInfo\" value=\"False\"/>\n"
                                "    <option name=\"omitRestrictedMethods\" value=\"False\"/>\n"
                                "  </options>\n"
                                "  <tlblist/>\n"
                                "</wembrel_settings>\n";

}  // namespace

// Exported with C linkage and default visibility, so the symbol keeps an unmangled name that can
// be looked up in the loaded library. It finds a message by a linear search of kStrings; an id
// with no entry gives nullptr, which the caller must check before using the text.
extern "C" __attribute__((visibility("default"))) const char* drevikResourceString(unsigned id)
{
    for (const StringEntry& entry : kStrings)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

extern "C" __attribute__((visibility("default"))) const void*
drevikResourceData(unsigned id, const char* type, std::size_t* size)
{
    // Only the default settings document, id 7009 of type "RT_XML", is served. A null type is
    // rejected before strcmp is called, and any other id or type falls through to nullptr.
    if (id == 7009 && type && std::strcmp(type, "RT_XML") == 0) {
        // sizeof counts the terminating NUL that the literal adds, so subtracting 1 gives the
        // document's length in characters. The size pointer is optional: when it is null, only the
        // pointer is returned.
        if (size)
            *size = sizeof kDefaultSettings - 1;
        // The returned array is static and still ends in its NUL, so a caller may read it either
        // with the reported size or as a C string.
        return kDefaultSettings;
    }
    return nullptr;
}
