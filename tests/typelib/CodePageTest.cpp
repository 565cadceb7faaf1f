// Text of a library is read in the code page of its locale and handed out as UTF-8/UTF-16.
#include "CodePage.h"
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {
namespace {

// One locale with the code page it must map to, plus a byte string in that code page and the UTF-8
// it must convert to.
struct CodePageCase {
    LCID lcid;
    UINT codePage;
    // Raw text as the library would store it, in codePage.
    std::string bytes;
    std::string utf8;
};

TEST(CodePage, LocaleGivesCodePageAndText)
{
    // Each case checks the mapping and the conversion on their own, so a wrong code page and a
    // wrong conversion fail on different expectations.
    for (const CodePageCase& c : {
             CodePageCase{0x0000, 1252, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},  // neutral: Western
             CodePageCase{0x0409, 1252, "\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
             CodePageCase{0x0407, 1252,
                          "Gr\xFC\xDF"
                          "e",
                          "Gr\xC3\xBC\xC3\x9F"
                          "e"},
             CodePageCase{0x0419, 1251, "\xC4\xE0", "\xD0\x94\xD0\xB0"},
             CodePageCase{0x0C1A, 1251, "\xC4", "\xD0\x94"},  // Serbian Cyrillic
             CodePageCase{0x041A, 1250, "\x8A", "\xC5\xA0"},  // Croatian
             CodePageCase{0x0415, 1250,
                          "\xA3\xF3"
                          "d\xBF",
                          "\xC5\x81\xC3\xB3"
                          "d\xC5\xBC"},
             CodePageCase{0x0408, 1253, "\xE1", "\xCE\xB1"},
             CodePageCase{0x041F, 1254, "\xFD", "\xC4\xB1"},
             CodePageCase{0x040D, 1255, "\xE0", "\xD7\x90"},
             CodePageCase{0x0401, 1256, "\xC7", "\xD8\xA7"},
             CodePageCase{0x0411, 932, "\x82\xA0", "\xE3\x81\x82"},
             CodePageCase{0x0804, 936, "\xC4\xE3", "\xE4\xBD\xA0"},
             CodePageCase{0x0404, 950, "\xA7\x41", "\xE4\xBD\xA0"},
             CodePageCase{0x0412, 949, "\xB0\xA1", "\xEA\xB0\x80"},
             // Bytes the code page leaves undefined, and a cut double-byte character.
             CodePageCase{0x0409, 1252,
                          "a\x81"
                          "b",
                          "a\xEF\xBF\xBD"
                          "b"},
             CodePageCase{0x0411, 932, "x\x82", "x\xEF\xBF\xBD"},
         }) {
        // The LCID is printed in hex on failure so the failing case can be told apart. LCID
        // 0x0000, the neutral locale, must still map to 1252.
        EXPECT_EQ(CodePageOfLcid(c.lcid), c.codePage) << std::hex << c.lcid;
        // Conversion is given the expected code page, not the one the mapping returned, so it is
        // still checked when the mapping is wrong. The last two cases show an undefined byte or a
        // cut lead byte becoming one three-byte sequence while the ASCII around it passes through.
        EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.utf8) << std::hex << c.lcid;
    }
}

// A fixture and whose documentation string to read from it, with the UTF-8 that string must come
// out as.
struct LibraryTextCase {
    const char* fixture;
    INT index;  // -1: the library
    const char* doc;
};

TEST(CodePage, LibraryTextIsConverted)
{
    for (const LibraryTextCase& c : {
             LibraryTextCase{"tl_codepage", -1,
                             "Gr\xC3\xBC\xC3\x9F"
                             "e aus K\xC3\xB6ln"},
             LibraryTextCase{"tl_codepage", 0,
                             "Caf\xC3\xA9 for \xE2\x82\xAC"
                             "5 \xE2\x80\x9C"
                             "fresh\xE2\x80\x9D"},
             LibraryTextCase{"tl_codepage_cyrillic", -1,
                             "\xD0\x94\xD0\xB0 \xD0\xB8 \xD0\xBD\xD0\xB5\xD1\x82 (\xD1\x91\xD0\x81)"},
             LibraryTextCase{
                 "tl_codepage_cyrillic", 0,
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x80\x93 \xD0\xBC\xD0\xB8\xD1\x80"},
         }) {
        ITypeLib* lib = Load(Fixture(c.fixture));
        ASSERT_NE(lib, nullptr);
        BSTR doc = nullptr;
        // Only the documentation string is asked for; name, help context and help file are passed
        // as null and the call must still succeed.
        ASSERT_EQ(lib->GetDocumentation(c.index, nullptr, &doc, nullptr, nullptr), S_OK);
        // The BSTR holds UTF-16, so turning it back into UTF-8 checks the code-page conversion and
        // the UTF-16 step together.
        EXPECT_EQ(BstrToUtf8(doc), c.doc) << c.fixture << " " << c.index;
        // The caller owns the returned BSTR and frees it each round, and the reference from Load
        // is released as well.
        SysFreeString(doc);
        lib->Release();
    }
    // A text default value is converted too.
    ITypeLib* lib = Load(Fixture("tl_codepage"));
    ASSERT_NE(lib, nullptr);
    // ITlCafe's first function is expected to take exactly one parameter with a text default
    // value.
    ITypeInfo* cafe = TypeNamed(lib, "ITlCafe");
    FUNCDESC* check = nullptr;
    ASSERT_EQ(cafe->GetFuncDesc(0, &check), S_OK);
    ASSERT_EQ(check->cParams, 1);
    // pparamdescex carries the default value; null here would mean the default was dropped.
    const PARAMDESCEX* value = check->lprgelemdescParam[0].paramdesc.pparamdescex;
    ASSERT_NE(value, nullptr);
    // The default's BSTR is read through the library's code page, as the documentation strings
    // are.
    EXPECT_EQ(BstrToUtf8(value->varDefaultValue.bstrVal), "\xC2\xBD \xC2\xA9");
    cafe->Release();
    lib->Release();
}

}  // namespace
}  // namespace drevik::typelib::test
