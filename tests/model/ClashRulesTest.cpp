#include "ClashRules.h"
#include "OptionState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ClashCase {
    const char* prefix;
    const char* name;
    const char* expected;
};

void PrintTo(const ClashCase& c, std::ostream* os)
{
    *os << "prefix '" << c.prefix << "' name '" << c.name << "'";
}

// Applies a clash rule under the case's prefix and puts the previous prefix back afterwards.
class NameClashTest : public ::testing::TestWithParam<ClashCase>
{
protected:
    void TearDown() override { g_strClashPrefix = m_saved; }

    std::string Apply(void (*rule)(CString&))
    {
        g_strClashPrefix = GetParam().prefix;
        CString name(GetParam().name);
        rule(name);
        return std::string(static_cast<const char*>(name));
    }

private:
    CString m_saved = g_strClashPrefix;
};

class JavaNameClashTest : public NameClashTest
{
};

TEST_P(JavaNameClashTest, RenamesReservedNamesAndProxyEndings)
{
    EXPECT_EQ(Apply(AvoidJavaNameClash), GetParam().expected);
}

// A name is told to clash exactly when the rule renames it, given a prefix.
TEST_P(JavaNameClashTest, TellsTheNamesItRenames)
{
    g_strClashPrefix = "zz_";
    CString renamed(GetParam().name);
    AvoidJavaNameClash(renamed);
    EXPECT_EQ(ClashesWithJava(GetParam().name), renamed != GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, JavaNameClashTest,
    ::testing::Values(
        // Java keywords, java.lang.Object methods and the proxies' own names.
        ClashCase{"zz_", "wait", "zz_wait"}, ClashCase{"zz_", "Wait", "Wait"},
        ClashCase{"zz_", "class", "zz_class"}, ClashCase{"zz_", "assert", "zz_assert"},
        ClashCase{"zz_", "getPondrelDispatch", "zz_getPondrelDispatch"},
        ClashCase{"zz_", "release", "zz_release"}, ClashCase{"zz_", "invoke", "zz_invoke"},
        // java.lang class names, compared with case.
        ClashCase{"zz_", "String", "zz_String"}, ClashCase{"zz_", "Object", "zz_Object"},
        ClashCase{"zz_", "string", "string"}, ClashCase{"tovu_", "Thread", "tovu_Thread"},
        // Names ending like the generated proxy classes get the prefix appended.
        ClashCase{"zz_", "MyProxy", "MyProxyzz_"}, ClashCase{"zz_", "Proxy", "Proxyzz_"},
        ClashCase{"tovu_", "ShapeProxy", "ShapeProxytovu_"}, ClashCase{"zz_", "proxy", "proxy"},
        ClashCase{"zz_", "MyProxies", "MyProxies"}, ClashCase{"zz_", "Prox", "Prox"},
        ClashCase{"zz_", "", ""},
        // Words Java reserves beyond the list: literals, enum, strictfp and "_".
        ClashCase{"zz_", "enum", "zz_enum"}, ClashCase{"zz_", "null", "zz_null"},
        ClashCase{"zz_", "true", "zz_true"}, ClashCase{"zz_", "strictfp", "zz_strictfp"},
        ClashCase{"zz_", "_", "zz__"}, ClashCase{"zz_", "__", "__"}, ClashCase{"zz_", "Enum", "Enum"},
        // Classes that generated code names without their package.
        ClashCase{"tovu_", "Exception", "tovu_Exception"},
        ClashCase{"tovu_", "RuntimeException", "tovu_RuntimeException"},
        ClashCase{"tovu_", "Variant", "tovu_Variant"}, ClashCase{"tovu_", "AuthInfo", "tovu_AuthInfo"},
        ClashCase{"tovu_", "ObjectWrapper", "tovu_ObjectWrapper"}, ClashCase{"zz_", "exception", "exception"},
        // Only whole names count.
        ClashCase{"zz_", "waiting", "waiting"}, ClashCase{"zz_", "zz_wait", "zz_wait"},
        // Without a prefix nothing changes.
        ClashCase{"", "wait", "wait"}, ClashCase{"", "MyProxy", "MyProxy"}));

class AwtNameClashTest : public NameClashTest
{
};

TEST_P(AwtNameClashTest, RenamesAwtComponentMethods)
{
    EXPECT_EQ(Apply(AvoidAwtNameClash), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AwtNameClashTest,
    ::testing::Values(ClashCase{"zz_", "move", "zz_move"}, ClashCase{"zz_", "getName", "zz_getName"},
                      ClashCase{"zz_", "show", "zz_show"}, ClashCase{"zz_", "validate", "zz_validate"},
                      ClashCase{"tovu_", "bounds", "tovu_bounds"}, ClashCase{"zz_", "Move", "Move"},
                      ClashCase{"zz_", "zz_move", "zz_move"},
                      // No suffix rule and no Java keywords here.
                      ClashCase{"zz_", "MyProxy", "MyProxy"}, ClashCase{"zz_", "wait", "wait"},
                      ClashCase{"", "move", "move"}));

}  // namespace
