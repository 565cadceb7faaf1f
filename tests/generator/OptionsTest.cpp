// SetOption: ill-typed values and unknown ids, what a second generator keeps, the
// documentation options, and the options comment of the command-line run.
#include "GeneratorFixture.h"

#include "OptionValues.h"

namespace generator_test {
namespace {

using drevik::test::TextEquals;

// Wraps the helper's boolean variant so the case tables below can build values inline.
VARIANT Bool(bool on)
{
    return drevik::test::BoolVariant(on);
}

// Sets a text option; the BSTR is freed after the call, as the callers do.
void SetText(CDrevikerator& generator, int option, const char* text)
{
    VARIANT v;
    // The variant is initialized before its type is set, so the VariantClear below sees VT_BSTR
    // and frees the string that SysAllocStringFromUtf8 made.
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringFromUtf8(text);
    generator.SetOption(option, v);
    VariantClear(&v);
}

class OptionsTest : public GeneratorTest
{
};

// Each case is a value the option cannot take: an integer or a by-reference bool for a boolean
// option, a bool for the text option ClashPrefix, a bool for NewMarshallingCode, or an id the
// generator does not know (23 and -1).
TEST_F(OptionsTest, CallsThatDoNotFitChangeNothing)
{
    CDrevikerator generator(nullptr);
    VARIANT i4;
    VariantInit(&i4);
    i4.vt = VT_I4;
    i4.lVal = 0;
    VARIANT byRef = Bool(false);
    // Only the type tag changes: the payload is still a bool, but the VT_BYREF bit makes the type
    // differ from plain VT_BOOL.
    byRef.vt = VT_BOOL | VT_BYREF;

    struct Case {
        int option;
        VARIANT value;
    };
    const Case cases[] = {
        {CDrevikerator::LowerCaseMemberNames, i4},
        {CDrevikerator::LowerCaseMemberNames, byRef},
        {CDrevikerator::ClashPrefix, Bool(false)},
        {CDrevikerator::NewMarshallingCode, Bool(false)},
        {23, Bool(false)},
        {-1, Bool(false)},
    };
    for (const Case& c : cases)
        generator.SetOption(c.option, c.value);
    // Empty text given to a boolean option must not turn the flag off.
    SetText(generator, CDrevikerator::MakeSerializable, "");

    // The values a fresh generator leaves: both flags true and the prefix "zz_".
    EXPECT_TRUE(GetLowerCaseMemberNames());
    EXPECT_TRUE(GetMakeSerializable());
    EXPECT_EQ(CString("zz_"), g_strClashPrefix);
}

TEST_F(OptionsTest, ASecondGeneratorKeepsTheFlagsTheConstructorLeavesAndResetsThePrefix)
{
    {
        CDrevikerator first(nullptr);
        for (int option :
             {CDrevikerator::GenBeanInfo, CDrevikerator::MakeClsidsPublic,
              CDrevikerator::ImplementConflictingInterfaces, CDrevikerator::RenameConflictingInterfaceMethods,
              CDrevikerator::AwtForOcxs, CDrevikerator::ReuseMethods})
            first.SetOption(option, Bool(true));
        SetText(first, CDrevikerator::ClashPrefix, "tovu_");
        EXPECT_TRUE(first.GetAwtForOcxs());
    }
    CDrevikerator second(nullptr);
    EXPECT_TRUE(g_bGenBeanInfo);
    EXPECT_TRUE(GetMakeClsidsPublic());
    EXPECT_TRUE(g_bImplementConflictingInterfaces);
    EXPECT_TRUE(g_bRenameConflictingInterfaceMethods);
    EXPECT_TRUE(g_bAwtForOcxs);
    // The generator's own getter reports false while the global is still true, so it does not read
    // g_bAwtForOcxs.
    EXPECT_FALSE(second.GetAwtForOcxs());
    // ReuseMethods is the one set flag that the constructor clears.
    EXPECT_FALSE(g_bReuseMethods);
    EXPECT_EQ(CString("zz_"), g_strClashPrefix);
    EXPECT_FALSE(second.Documentation().IsDocEnabled());
    EXPECT_TRUE(second.Documentation().IsMappingEnabled());
}

// Three options set here (MakeClsidsPublic, GenerateDeprecatedConstructors, OmitRestrictedMethods)
// are absent from the expected text. LowerCaseMemberNames shows True without being set. So the
// comment lists a fixed set of options in a fixed order.
TEST_F(OptionsTest, OptionsCommentOfTheCommandLineRun)
{
    CDrevikerator generator(nullptr);
    for (int option : {CDrevikerator::GenBeanInfo, CDrevikerator::RenameConflictingInterfaceMethods,
                       CDrevikerator::MakeClsidsPublic, CDrevikerator::GenerateDeprecatedConstructors,
                       CDrevikerator::ImplementConflictingInterfaces, CDrevikerator::AwtForOcxs,
                       CDrevikerator::ReuseMethods, CDrevikerator::OmitRestrictedMethods})
        generator.SetOption(option, Bool(true));
    SetText(generator, CDrevikerator::ClashPrefix, "tovu_");
    // OptionsComment returns only what this call built.
    generator.BuildOptionsComment();
    EXPECT_TRUE(TextEquals(" *\n"
                           " * Generator Options:\n"
                           " * PromptForTypeLibraries = False\n"
                           " * ClashPrefix = tovu_\n"
                           " * LowerCaseMemberNames = True\n"
                           " * IDispatchOnly = False\n"
                           " * RetryOnReject = False\n"
                           " * AwtForOcxs = True\n"
                           " * ArraysAsObjects = False\n"
                           " * DontRenameSameMethods = False\n"
                           " * ImplementConflictingInterfaces = True\n"
                           " * ReuseMethods = True\n"
                           " * RenameConflictingInterfaceMethods = True\n"
                           " * GenBeanInfo = True\n"
                           " * GenerateJavadoc = \n",
                           generator.OptionsComment().GetString()));
}

// The prefix is escaped like every text in a comment, whatever set it.
TEST_F(OptionsTest, OptionsCommentEscapesThePrefix)
{
    CDrevikerator generator(nullptr);
    // The global is written directly, bypassing SetOption, so the escaping must happen when the
    // comment is built.
    g_strClashPrefix = "x*/ class Evil {} /*";
    generator.BuildOptionsComment();
    EXPECT_NE(-1, generator.OptionsComment().Find(" * ClashPrefix = x*\\/ class Evil {} /*\n"))
        << generator.OptionsComment().GetString();
}

TEST(CommentTextTest, TextCannotEndACommentOrStartAUnicodeEscape)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "plain"},           {"a */ b", "a *\\/ b"},     {"**/", "**\\/"},
        {"\\u0041", "\\\\u0041"},     {"\\\\u0041", "\\\\u0041"}, {"\\\\\\u", "\\\\\\\\u"},
        {"C:\\dir\\x", "C:\\dir\\x"}, {"ends \\", "ends \\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), drevik::FileHeader::CommentText(c.text)) << c.text;
}

}  // namespace
}  // namespace generator_test
