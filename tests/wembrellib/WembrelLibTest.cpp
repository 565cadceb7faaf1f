// The automation type library beside the program, read with our reader: its five types in
// order, GUIDs, DISPIDs, parameter flags and defaults, help strings, version and locale, with
// every reference resolved. And a guard for the widl fault it is built around: every fixture
// library carries the LIBID its IDL names.
#include "Golden.h"
#include "TestSupport.h"

#include "TypeLib.h"
#include "TypeLibWalk.h"
#include "Uuid.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace drevik::test;
using namespace drevik::typelib;

ITypeLib* Load(const fs::path& path)
{
    const std::u16string wide = Utf8ToUtf16(path.string());
    ITypeLib* lib = nullptr;
    EXPECT_EQ(S_OK, LoadTypeLib(wide.c_str(), &lib)) << path;
    return lib;
}

std::string LibIdText(ITypeLib* lib)
{
    TLIBATTR* attr = nullptr;
    if (FAILED(lib->GetLibAttr(&attr)) || !attr)
        return "";
    char* text = nullptr;
    std::string result;
    if (UuidToStringA(&attr->guid, reinterpret_cast<unsigned char**>(&text)) == 0 && text) {
        result = text;
        RpcStringFreeA(reinterpret_cast<unsigned char**>(&text));
    }
    lib->ReleaseTLibAttr(attr);
    return result;
}

TEST(WembrelLib, BesideTheProgramMatchesItsDescription)
{
    IsolatedEnvironment environment;
    ITypeLib* lib = Load(BinDir() / "WembrelLib.tlb");
    ASSERT_NE(nullptr, lib);
    EXPECT_EQ("b1ccd4be-96ef-4117-8634-136cc4207492", LibIdText(lib));
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(S_OK, lib->GetLibAttr(&attr));
    EXPECT_EQ(10, attr->wMajorVerNum);
    EXPECT_EQ(8, attr->wMinorVerNum);
    EXPECT_EQ(1033u, attr->lcid);
    lib->ReleaseTLibAttr(attr);

    const WalkReport report = WalkTypeLib(lib, true);
    lib->Release();
    EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems);
    EXPECT_TRUE(MatchesGolden("tests/wembrellib/expected/WembrelLib.txt", report.listing));
}

// The library uuid of an IDL file, lower case.
std::string IdlLibId(const fs::path& idl)
{
    std::ifstream in(idl, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex library(R"(uuid\(\s*([0-9A-Fa-f-]{36})\s*\)[^\[\]]*\]\s*library\b)");
    std::smatch match;
    if (!std::regex_search(source, match, library))
        return "";
    std::string id = match[1];
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

TEST(CompiledFixtures, CarryTheLibIdOfTheirIdl)
{
    IsolatedEnvironment environment;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "tests/fixtures")) {
        if (entry.path().extension() != ".idl")
            continue;
        const fs::path tlb = FixtureDir() / (entry.path().stem().string() + ".tlb");
        ITypeLib* lib = Load(tlb);
        if (!lib)
            continue;
        EXPECT_EQ(IdlLibId(entry.path()), LibIdText(lib)) << tlb;
        lib->Release();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
