// The options dialog's logic: new values, the Defaults button, OK and its refusal of a clash
// prefix that cannot begin a Java name.
#include "COptions.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

// ShowValues stores what it is given and ReadValues returns that same copy, so a test edits
// `shown` between calls to stand in for the user's typing. Each MessageBox call is kept as
// "caption: text" so that it can be compared whole.
struct FakeOptionsView : drevik::IOptionsView {
    drevik::COptionValues shown;
    std::vector<CString> messages;
    void ShowValues(const drevik::COptionValues& values) override { shown = values; }
    drevik::COptionValues ReadValues() override { return shown; }
    void MessageBox(const CString& text, const CString& caption) override
    {
        messages.push_back(caption + ": " + text);
    }
};

// Collects the keys whose check is on, in the order the checks container iterates, which is the
// order the expected lists below are written in.
std::vector<std::string> Checked(const drevik::COptionValues& values)
{
    std::vector<std::string> keys;
    for (const auto& [key, on] : values.checks)
        if (on)
            keys.push_back(key);
    return keys;
}

using OptionsTest = DialogTest;

TEST_F(OptionsTest, ANewDialogHasAnEmptyPrefixAndTwoChecksOn)
{
    const drevik::COptionValues values = COptions::InitialValues();
    EXPECT_EQ(values.clashPrefix, "");
    EXPECT_EQ(Checked(values), (std::vector<std::string>{"check1025", "makeSerializable"}));
    // Only two of the 18 checks start on.
    EXPECT_EQ(values.checks.size(), 18u);
}

TEST_F(OptionsTest, DefaultsThenOkLeavesTheDefaultPrefixAndThreeChecks)
{
    drevik::COptionValues values = COptions::InitialValues();
    // Turning genBeanInfo on before the dialog opens makes its later absence show that Defaults
    // replaced it.
    values.checks["genBeanInfo"] = true;
    FakeOptionsView view;
    COptions options(view, values);
    options.OnInitDialog();
    EXPECT_TRUE(view.shown.IsChecked("genBeanInfo"));
    options.OnDefaults();
    // After Defaults the window shows exactly what values holds, and OK reads it back to give the
    // zz_ prefix and three checks.
    EXPECT_EQ(view.shown, values);
    ASSERT_TRUE(options.OnOK());
    EXPECT_EQ(values.clashPrefix, "zz_");
    EXPECT_EQ(Checked(values),
              (std::vector<std::string>{"check1025", "m_lcMemberNames", "makeSerializable"}));
}

TEST_F(OptionsTest, OkRefusesAClashPrefixThatCannotBeginAJavaNameAndKeepsTheValues)
{
    struct Case {
        const char* prefix;
        const char* message;
    };
    const char* const notAName =
        "Options: The clash prefix must be able to begin a Java name: a letter, \"_\" "
        "or \"$\", then letters, digits, \"_\" or \"$\".";
    const Case cases[] = {
        {"", "Options: The clash prefix must not be empty: the names it prefixes would clash again."},
        {"*/ class Evil { static { System.exit(3); } } /*", notAName},
        {"1x", notAName},
        {"a b", notAName},
    };
    // Starting from the defaults lets each refused OK be checked against DefaultValues for any
    // change.
    drevik::COptionValues values = COptions::DefaultValues();
    FakeOptionsView view;
    COptions options(view, values);
    options.OnInitDialog();
    for (const Case& c : cases) {
        view.messages.clear();
        view.shown.clashPrefix = c.prefix;
        // dispOnly is turned on in the window so that a refused OK which still copied any checks
        // would differ from the defaults.
        view.shown.checks["dispOnly"] = true;
        EXPECT_FALSE(options.OnOK()) << c.prefix;
        EXPECT_EQ(values, COptions::DefaultValues());
        // Messages are cleared each round, so every refusal must raise exactly one box.
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0], c.message);
    }

    // A valid prefix after the refusals is accepted, and the dispOnly check set earlier in the
    // window comes with it.
    view.shown.clashPrefix = "c_";
    EXPECT_TRUE(options.OnOK());
    EXPECT_EQ(values.clashPrefix, "c_");
    EXPECT_TRUE(values.IsChecked("dispOnly"));
}

}  // namespace
