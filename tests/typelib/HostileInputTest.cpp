// Damaged and crafted type libraries: a failure result or a skipped entry, never a crash, a
// hang, a description that loops, or unbounded memory. Each case damages a fixture in one
// known place; truncation and scattered damage cover the rest.
#include "TypeLibLoader.h"
#include "TypeLibTestSupport.h"

#include <functional>

namespace drevik::typelib::test {
namespace {

std::int32_t Get32(const std::string& image, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(image.at(at + i));
    return static_cast<std::int32_t>(v);
}

void Set32(std::string& image, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        image.at(at + i) = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

void Set16(std::string& image, std::size_t at, unsigned value)
{
    image.at(at) = static_cast<char>(value & 0xFF);
    image.at(at + 1) = static_cast<char>((value >> 8) & 0xFF);
}

// Where things are in an MSFT image.
std::size_t SegmentEntry(const std::string& image, int segment)
{
    const std::size_t extra = (Get32(image, 0x14) & 0x100) ? 4 : 0;
    return 0x54 + extra + 4 * static_cast<std::size_t>(Get32(image, 0x20)) + 16 * segment;
}
std::size_t Segment(const std::string& image, int segment)
{
    return static_cast<std::size_t>(Get32(image, SegmentEntry(image, segment)));
}
std::size_t TypeRecord(const std::string& image, int index)
{
    return Segment(image, 0) + 100 * index;
}

// The typeinfo index of the type with this name (names read from the name table).
int TypeIndex(const std::string& image, const std::string& name)
{
    const int count = Get32(image, 0x20);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = Segment(image, 7) + Get32(image, TypeRecord(image, i) + 0x34);
        const std::size_t length = Get32(image, at + 8) & 0xFF;
        if (image.compare(at + 12, length, name) == 0)
            return i;
    }
    ADD_FAILURE() << "no type " << name;
    return 0;
}

struct LoadOutcome {
    HRESULT result = E_FAIL;
    std::unique_ptr<TypeLibImpl> lib;
    WalkReport report;
};

LoadOutcome LoadImage(const std::string& image, const fs::path& path)
{
    LoadOutcome outcome;
    outcome.result = LoadTypeLibImage(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                                      path.string(), 1, outcome.lib);
    if (SUCCEEDED(outcome.result)) {
        outcome.report = WalkTypeLib(outcome.lib.get(), true);
        EXPECT_EQ(outcome.report.listing.find("TOO_DEEP"), std::string::npos);
    }
    return outcome;
}

ITypeInfo* Info(TypeLibImpl& lib, int index)
{
    ITypeInfo* info = nullptr;
    EXPECT_EQ(lib.GetTypeInfo(static_cast<UINT>(index), &info), S_OK);
    return info;
}

// The attributes of the type with this name (located in the undamaged image).
TYPEATTR AttrOf(TypeLibImpl& lib, const std::string& original, const std::string& name)
{
    ITypeInfo* info = Info(lib, TypeIndex(original, name));
    TYPEATTR* attr = nullptr;
    TYPEATTR copy{};
    if (info && SUCCEEDED(info->GetTypeAttr(&attr)))
        copy = *attr;
    else
        ADD_FAILURE() << "no attributes for " << name;
    if (info)
        info->Release();
    return copy;
}

struct DamageCase {
    const char* name;
    const char* fixture;
    std::function<void(std::string&)> damage;
    bool loads;
    // Checks on the loaded library, given the undamaged image for offsets.
    std::function<void(TypeLibImpl&, const std::string&)> check;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamageTest : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamageTest, FailsOrSkipsTheDamage)
{
    const DamageCase& c = GetParam();
    const std::string original = ReadFile(Fixture(c.fixture));
    std::string image = original;
    c.damage(image);
    LoadOutcome outcome = LoadImage(image, Fixture(c.fixture));
    if (!c.loads) {
        EXPECT_TRUE(FAILED(outcome.result));
        EXPECT_EQ(outcome.lib, nullptr);
        return;
    }
    ASSERT_EQ(outcome.result, S_OK);
    if (c.check)
        c.check(*outcome.lib, original);
}

const DamageCase kDamageCases[] = {
    {"TypeCountBeyondFile", "tl_types", [](std::string& i) { Set32(i, 0x20, 0x7FFFFFFF); }, false, {}},
    {"TypeTableTooShort",
     "tl_types",
     [](std::string& i) { Set32(i, SegmentEntry(i, 0) + 4, 50); },
     false,
     {}},
    {"SegmentsOutsideFile",
     "tl_types",
     [](std::string& i) {
         for (int s = 0; s < 13; ++s)
             Set32(i, SegmentEntry(i, s), 0x7FFFFF00);
     },
     false,
     {}},
    // A segment or a member block that runs past the end is a file cut short.
    {"NameTableOutsideFile",
     "tl_types",
     [](std::string& i) { Set32(i, SegmentEntry(i, 7), static_cast<std::int32_t>(i.size()) - 8); },
     false,
     {}},
    {"MemberBlockOutsideFile",
     "tl_types",
     [](std::string& i) { Set32(i, TypeRecord(i, TypeIndex(i, "ITlBase")) + 4, 0x7FFFFFF0); },
     false,
     {}},
    {"MemberCountBeyondBlock",
     "tl_types",
     [](std::string& i) { Set32(i, TypeRecord(i, TypeIndex(i, "ITlBase")) + 0x18, 0x7FFF7FFF); },
     false,
     {}},
    {"TypeDescPointsAtItself",
     "tl_types",
     [](std::string& i) {
         const std::size_t table = Segment(i, 9);
         Set16(i, table, VT_PTR);
         Set32(i, table + 4, 0);
     },
     true,
     {}},
    {"TypeDescLoopOfTwo",
     "tl_types",
     [](std::string& i) {
         const std::size_t table = Segment(i, 9);
         Set16(i, table, VT_SAFEARRAY);
         Set32(i, table + 4, 8);
         Set16(i, table + 8, VT_PTR);
         Set32(i, table + 12, 0);
     },
     true,
     {}},
    {"ArrayWithHugeDimensionCount",
     "tl_records",
     [](std::string& i) { Set16(i, Segment(i, 10) + 4, 0xFFFF); },
     true,
     {}},
    {"ArrayDescOutsideTable",
     "tl_records",
     [](std::string& i) {
         const std::size_t table = Segment(i, 9);
         for (std::size_t at = table; at < table + Get32(i, SegmentEntry(i, 9) + 4); at += 8)
             if ((Get32(i, at) & 0xFFFF) == VT_CARRAY)
                 Set32(i, at + 4, 0x7FFFFFF0);
     },
     true,
     {}},
    {"ImplementedListLoops", "tl_dispatch", [](std::string& i) { Set32(i, Segment(i, 3) + 12, 0); }, true,
     [](TypeLibImpl& lib, const std::string& original) {
         EXPECT_EQ(AttrOf(lib, original, "TlTree").cImplTypes, 1);
     }},
    {"DualDerivesFromItself", "tl_dispatch",
     [](std::string& i) {
         const int node = TypeIndex(i, "ITlNode");
         Set32(i, TypeRecord(i, node) + 0x54, 100 * node);
     },
     true,
     [](TypeLibImpl& lib, const std::string& original) {
         EXPECT_EQ(AttrOf(lib, original, "ITlNode").cFuncs, 3);  // its own functions once
     }},
    {"DualsDeriveFromEachOther", "tl_dispatch",
     [](std::string& i) {
         const int node = TypeIndex(i, "ITlNode"), tree = TypeIndex(i, "ITlTree");
         Set32(i, TypeRecord(i, node) + 0x54, 100 * tree);
     },
     true,
     [](TypeLibImpl& lib, const std::string& original) {
         EXPECT_EQ(AttrOf(lib, original, "ITlTree").cFuncs, 8);  // ITlNode's 3 and its own 5, each once
     }},
    {"AliasOfItself", "tl_types",
     [](std::string& i) {
         const int alias = TypeIndex(i, "TlPairAlias");
         const std::int32_t word = Get32(i, TypeRecord(i, alias) + 0x54);
         Set32(i, Segment(i, 9) + word + 4, 100 * alias);
     },
     true,
     [](TypeLibImpl& lib, const std::string& original) {
         EXPECT_EQ(AttrOf(lib, original, "TlPairAlias").tdescAlias.vt, VT_EMPTY);
     }},
    {"ImportOfItself", "tl_types",
     [](std::string& i) {
         // The imported library's LIBID becomes the library's own: IUnknown is looked for in
         // the library itself and is not found there.
         Set32(i, Segment(i, 2), Get32(i, 0x08));
     },
     true,
     [](TypeLibImpl& lib, const std::string& original) {
         ITypeInfo* info = Info(lib, TypeIndex(original, "ITlOther"));
         HRESULT hr;
         EXPECT_EQ(ImplType(info, 0, &hr), nullptr);
         EXPECT_TRUE(FAILED(hr));
         info->Release();
     }},
    {"PropertyPutWithoutName", "tl_dispatch",
     [](std::string& i) {
         // The second of ITlNode's Name get/put pair loses its name, as some compilers write it.
         const std::size_t type = TypeRecord(i, TypeIndex(i, "ITlNode"));
         const std::size_t block = static_cast<std::size_t>(Get32(i, type + 4));
         const std::size_t count = static_cast<std::size_t>(Get32(i, type + 0x18) & 0xFFFF);
         const std::size_t names = block + 4 + Get32(i, block) + 4 * count;
         Set32(i, names + 4, -1);
     },
     true,
     [](TypeLibImpl& lib, const std::string& original) {
         const TypeData& node = lib.Data().types[TypeIndex(original, "ITlNode")];
         ASSERT_EQ(node.funcs.size(), 3u);
         EXPECT_EQ(node.funcs[1].desc.invkind, INVOKE_PROPERTYPUT);
         EXPECT_EQ(node.funcs[1].name, "Name");  // taken from the get with the same MEMBERID
     }},
    {"ValuesOutsideCustomData", "tl_defaults", [](std::string& i) { Set32(i, SegmentEntry(i, 11) + 4, 2); },
     true,
     [](TypeLibImpl& lib, const std::string& original) {
         // The BSTR defaults are gone, and so are their flags: no default without a value.
         ITypeInfo* info = Info(lib, TypeIndex(original, "ITlDefaults"));
         FUNCDESC* text = nullptr;
         ASSERT_EQ(info->GetFuncDesc(8, &text), S_OK);
         for (int p = 0; p < text->cParams; ++p) {
             const PARAMDESC& desc = text->lprgelemdescParam[p].paramdesc;
             EXPECT_EQ(desc.wParamFlags & PARAMFLAG_FHASDEFAULT, 0);
             EXPECT_EQ(desc.pparamdescex, nullptr);
         }
         info->Release();
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CutTest : public ::testing::TestWithParam<const char*>
{
};

// Every prefix of the file fails to load, or reads exactly as the whole file does: a file cut
// short never loads in part.
TEST_P(CutTest, EveryPrefixFailsOrReadsAsTheWholeFile)
{
    const std::string whole = ReadFile(Fixture(GetParam()));
    const LoadOutcome full = LoadImage(whole, Fixture(GetParam()));
    ASSERT_EQ(full.result, S_OK);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const LoadOutcome cut = LoadImage(whole.substr(0, length), Fixture(GetParam()));
        if (FAILED(cut.result))
            continue;
        EXPECT_EQ(cut.report.listing, full.report.listing) << "prefix of " << length << " bytes";
        EXPECT_EQ(cut.report.problems, full.report.problems) << "prefix of " << length << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CutTest,
                         ::testing::Values("tl_dispatch", "tl_records", "tl_defaults", "tl_enums",
                                           "iface_events_win32"));

class ScatterTest : public ::testing::TestWithParam<const char*>
{
};

// Bytes overwritten at pseudo-random places (a fixed sequence, the same on every run).
TEST_P(ScatterTest, ScatteredDamageFailsOrWalks)
{
    const std::string whole = ReadFile(Fixture(GetParam()));
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int round = 0; round < 1500; ++round) {
        std::string image = whole;
        const int changes = 1 + static_cast<int>(next() % 8);
        for (int c = 0; c < changes; ++c) {
            const std::size_t at = next() % image.size();
            switch (next() % 3) {
            case 0:
                image[at] = static_cast<char>(next());
                break;
            case 1:
                image[at] = static_cast<char>(0xFF);
                break;
            default:
                if (at + 4 <= image.size())
                    Set32(image, at, static_cast<std::int32_t>(next() % 0x400));
            }
        }
        LoadImage(image, Fixture(GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScatterTest,
                         ::testing::Values("tl_types", "tl_dispatch", "tl_records", "tl_defaults",
                                           "tl_cross_a"));

TEST(HostilePe, DamagedResourceDirectoriesFail)
{
    const std::string library = ReadFile(Fixture("tl_enums"));
    const std::string good = MakePeImage({{1, library}}, false);
    struct Patch {
        std::size_t at;
        std::int32_t value;
    };
    // Offsets inside the resource section at file offset 0x400: the root's entry, the
    // "TYPELIB" directory's entry, the language directory's entry and the data entry.
    for (const Patch& p : {Patch{0x3C, 0x7FFFFFF0}, Patch{0x400 + 20, static_cast<std::int32_t>(0x80000000u)},
                           Patch{0x400 + 20, static_cast<std::int32_t>(0x80000000u | 0x7FFFFFF0)},
                           Patch{0x400 + 0x18 + 20, static_cast<std::int32_t>(0x80000000u | 0x18)},
                           Patch{0x400 + 0x30 + 20, 0x7FFFFFF0}}) {
        std::string image = good;
        Set32(image, p.at, p.value);
        LoadOutcome outcome = LoadImage(image, Fixture("tl_enums"));
        EXPECT_TRUE(FAILED(outcome.result)) << p.at;
    }
}

}  // namespace
}  // namespace drevik::typelib::test

namespace drevik::typelib::test {
namespace {

// Every type with members pointed at one member block that claims as many functions as
// its arrays can hold, all of them one valid record: the reader holds no more members in all
// than a library of that size can store (12 bytes each), instead of one copy per type.
TEST(HostileMembers, SharedMemberBlockIsBudgeted)
{
    std::string image = ReadFile(Fixture("tl_types"));
    const int count = Get32(image, 0x20);
    std::vector<int> interfaces;
    int owner = -1;
    for (int t = 0; t < count; ++t) {
        const std::size_t record = TypeRecord(image, t);
        const int kind = Get32(image, record) & 0xF;
        if (kind != TKIND_INTERFACE && kind != TKIND_ENUM && kind != TKIND_RECORD && kind != TKIND_MODULE)
            continue;
        interfaces.push_back(t);
        if ((Get32(image, record + 0x18) & 0xFFFF) != 0
            && (owner < 0 || Get32(image, record + 4) < Get32(image, TypeRecord(image, owner) + 4)))
            owner = t;
    }
    ASSERT_GE(interfaces.size(), 3u);
    ASSERT_GE(owner, 0);
    const std::size_t block = static_cast<std::size_t>(Get32(image, TypeRecord(image, owner) + 4));
    const std::uint32_t elements = static_cast<std::uint32_t>(Get32(image, TypeRecord(image, owner) + 0x18));
    const std::size_t stored = (elements & 0xFFFF) + (elements >> 16);
    const std::size_t memids = block + 4 + static_cast<std::size_t>(Get32(image, block));
    const std::int32_t firstRecord = Get32(image, memids + 8 * stored);
    image.append(8192, '\0');  // space for long member arrays
    const std::size_t claimed = std::min<std::size_t>((image.size() - memids) / 12, 0xFFFF);
    for (std::size_t k = 0; k < claimed; ++k) {
        Set32(image, memids + 4 * k, static_cast<std::int32_t>(0x60010000 + k));
        Set32(image, memids + 4 * claimed + 4 * k, -1);
        Set32(image, memids + 8 * claimed + 4 * k, firstRecord);
    }
    for (int t : interfaces) {
        Set32(image, TypeRecord(image, t) + 4, static_cast<std::int32_t>(block));
        Set32(image, TypeRecord(image, t) + 0x18, static_cast<std::int32_t>(claimed));
    }

    LoadOutcome outcome = LoadImage(image, Fixture("tl_types"));
    ASSERT_EQ(outcome.result, S_OK);
    std::size_t held = 0;
    for (int t : interfaces) {
        ITypeInfo* info = Info(*outcome.lib, t);
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
        held += attr->cFuncs;
        info->Release();
    }
    EXPECT_GE(held, claimed);            // the first type read keeps its functions
    EXPECT_LE(held, image.size() / 12);  // and the others no more than the file can hold
}

// Many duals deriving from one large interface: once the library's budget of inherited copies
// is spent, further dispatch views list only their own functions.
TEST(HostileInheritance, CopiesOfInheritedFunctionsAreBudgeted)
{
    auto data = std::make_unique<LibData>();
    data->inheritedCopyBudget = 25;
    auto addType = [&data](TYPEKIND kind, WORD flags, int functions) {
        TypeData& type = data->types.emplace_back();
        type.attr.typekind = kind;
        type.attr.wTypeFlags = flags;
        for (int i = 0; i < functions; ++i) {
            FuncData& func = type.funcs.emplace_back();
            func.name = data->text.Intern("F" + std::to_string(data->types.size()) + "_" + std::to_string(i));
            func.desc.memid = 0x60000000 + i;
            func.desc.funckind = FUNC_PUREVIRTUAL;
            func.desc.invkind = INVOKE_FUNC;
            func.desc.elemdescFunc.tdesc.vt = VT_HRESULT;
        }
        const int index = static_cast<int>(data->types.size() - 1);
        data->refs.Set(static_cast<HREFTYPE>(index * 4), RefTarget{index});
        return &type;
    };
    addType(TKIND_INTERFACE, 0, 10);
    for (int i = 0; i < 4; ++i)
        addType(TKIND_DISPATCH, TYPEFLAG_FDUAL, 1)->impls.push_back(ImplData{0, 0});
    for (TypeData& type : data->types)
        FinishType(type);
    TypeLibImpl lib(std::move(data));

    std::vector<int> counts;
    for (int i = 1; i <= 4; ++i) {
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(lib.Type(i)->GetTypeAttr(&attr), S_OK);
        counts.push_back(attr->cFuncs);
    }
    EXPECT_EQ(counts, (std::vector<int>{11, 11, 1, 1}));
}

}  // namespace
}  // namespace drevik::typelib::test
