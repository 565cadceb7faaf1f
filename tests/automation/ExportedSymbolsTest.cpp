// The installed shared libraries export their interfaces and nothing else: no name of the
// program's own (CString, the platform's stand-ins for Win32 functions, the model's globals)
// that could collide with another library loaded into a client's process.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using drevik::test::RunCommand;

// A symbol a shared library defines in its dynamic symbol table: its kind as nm prints it and
// its demangled name.
struct Symbol {
    char kind;
    std::string name;
};

std::vector<Symbol> ExportedSymbols(const std::string& library)
{
    const auto listed = RunCommand({"nm", "-D", "--defined-only", "-C", library});
    EXPECT_EQ(0, listed.exitStatus) << listed.err;
    std::vector<Symbol> symbols;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
        // "<address> <kind> <name>"
        const auto kind = line.find(' ');
        if (kind != std::string::npos && kind + 3 <= line.size())
            symbols.push_back({line[kind + 1], line.substr(kind + 3)});
    }
    return symbols;
}

bool StartsWithAny(const std::string& name, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// What the linker defines in every shared object.
const std::vector<std::string> kLinkerNames = {"_init", "_fini", "__bss_start", "_edata", "_end"};

// The names a class exports: its members, its virtual table and its type information.
void AddClass(std::vector<std::string>& prefixes, const std::string& name)
{
    for (const char* kind : {"", "vtable for ", "typeinfo for ", "typeinfo name for "})
        prefixes.push_back(kind + name + (*kind ? "" : "::"));
}

// Weak copies of the standard library's templates and of wxWidgets' inline classes, made where
// the code uses them, are defined with those libraries' own visibility; they are theirs, not
// names of this program.
const std::vector<std::string> kForeignWeakNames = {"std::",
                                                    "void std::",
                                                    "__gnu_cxx::",
                                                    "wx",
                                                    "vtable for wx",
                                                    "typeinfo for wx",
                                                    "typeinfo name for wx",
                                                    "typeinfo for std::",
                                                    "typeinfo name for std::",
                                                    "auto std::",
                                                    "vtable for std::"};

std::vector<std::string> Unexpected(const std::vector<Symbol>& symbols,
                                    const std::vector<std::string>& prefixes)
{
    std::vector<std::string> unexpected;
    for (const Symbol& symbol : symbols) {
        const bool linkerName =
            std::find(kLinkerNames.begin(), kLinkerNames.end(), symbol.name) != kLinkerNames.end();
        const bool weak = symbol.kind == 'W' || symbol.kind == 'V' || symbol.kind == 'u';
        if (!linkerName && !StartsWithAny(symbol.name, prefixes)
            && !(weak && StartsWithAny(symbol.name, kForeignWeakNames)))
            unexpected.push_back(std::string(1, symbol.kind) + " " + symbol.name);
    }
    return unexpected;
}

TEST(ExportedSymbols, TheAutomationLibraryExportsItsInterfaceAndTheDialogsLogic)
{
    std::vector<std::string> prefixes;
    // GeneratorAutomation.h
    for (const char* name : {"CGeneratorAutomation", "DWembrelEvents", "DCodeGeneratedEvents"})
        AddClass(prefixes, name);
    // The functions of ComBase.h that make, convert, read and free BSTRs and VARIANTs.
    for (const char* name :
         {"SysAllocString(", "SysAllocStringLen(", "SysStringLen(", "SysStringByteLen(", "SysFreeString(",
          "Utf8ToUtf16[abi:cxx11](", "Utf16ToUtf8[abi:cxx11](", "SysAllocStringFromUtf8(",
          "BstrToUtf8[abi:cxx11](", "VariantInit(", "VariantClear(", "VariantCopy(", "VariantChangeType("})
        prefixes.push_back(name);
    // What the dialogs' windows call in the dialogs' logic: the main dialog's class whole, since
    // the windows derive from its view and a checked build asks for its type information.
    AddClass(prefixes, "CWembrelDlg");
    for (const char* name : {"COptions::", "CAboutDlg::", "SetAutomationDialogFactory(", "DialogOptions(",
                             "DialogOptionsInOrder("})
        prefixes.push_back(name);

    const std::vector<Symbol> symbols = ExportedSymbols(DREVIK_AUTOMATION_LIBRARY);
    EXPECT_GT(symbols.size(), 30u);
    EXPECT_EQ(std::vector<std::string>{}, Unexpected(symbols, prefixes));
}

#ifdef DREVIK_DIALOGS_LIBRARY
TEST(ExportedSymbols, TheDialogsLibraryExportsItsInterface)
{
    std::vector<std::string> prefixes;
    AddClass(prefixes, "CAutomationDialogs");
    const std::vector<Symbol> symbols = ExportedSymbols(DREVIK_DIALOGS_LIBRARY);
    EXPECT_GE(symbols.size(), 2u);
    EXPECT_EQ(std::vector<std::string>{}, Unexpected(symbols, prefixes));
}
#endif

// Each library carries its major version in its name: a client binds to that version.
TEST(ExportedSymbols, TheLibrariesHaveVersionedNames)
{
    const auto automation = RunCommand({"readelf", "-d", DREVIK_AUTOMATION_LIBRARY});
    EXPECT_NE(std::string::npos, automation.out.find("Library soname: [libdrevik_automation.so.1]"))
        << automation.out;
#ifdef DREVIK_DIALOGS_LIBRARY
    const auto dialogs = RunCommand({"readelf", "-d", DREVIK_DIALOGS_LIBRARY});
    EXPECT_NE(std::string::npos, dialogs.out.find("Library soname: [libdrevik_dialogs.so.1]")) << dialogs.out;
#endif
}

}  // namespace
