// The options dialog's values: new, defaults, and OK.
#include "COptions.h"

#include "JavaNames.h"

#include <initializer_list>

namespace {

// Every check box by settings key; "check1025" and "check1042" are the dialog's own and
// reach neither the settings nor the generator.
const char* const kChecks[] = {"m_lcMemberNames",
                               "attemptNonDual",
                               "generateDeprecatedConstructors",
                               "retryOnReject",
                               "dispOnly",
                               "check1025",
                               "promptForTypelib",
                               "arraysAsObjects",
                               "dontRenameSame",
                               "noDispInterfaces",
                               "implementConflictingInterfaces",
                               "treatInStarAsIn",
                               "check1042",
                               "makeSerializable",
                               "reuseMethods",
                               "renameConflictingInterfaceMethods",
                               "genBeanInfo",
                               "omitRestrictedMethods"};

COptionValues ValuesWith(const char* clashPrefix, std::initializer_list<const char*> checked)
{
    COptionValues values;
    values.clashPrefix = clashPrefix;
    for (const char* key : kChecks)
        values.checks[key] = false;
    for (const char* key : checked)
        values.checks[key] = true;
    return values;
}

}  // namespace

COptionValues COptions::InitialValues()
{
    return ValuesWith("", {"check1025", "makeSerializable"});
}

COptionValues COptions::DefaultValues()
{
    return ValuesWith("zz_", {"m_lcMemberNames", "check1025", "makeSerializable"});
}

void COptions::OnDefaults()
{
    m_values = DefaultValues();
    m_view.ShowValues(m_values);
}

bool COptions::OnOK()
{
    COptionValues shown = m_view.ReadValues();
    // The prefix begins generated names: it must be able to begin a Java identifier.
    if (!IsJavaIdentifierPrefix(shown.clashPrefix)) {
        CString text, caption;
        text.LoadString(shown.clashPrefix.IsEmpty() ? 10031 : 10035);
        caption.LoadString(10032);
        m_view.MessageBox(text, caption);
        return false;
    }
    m_values = shown;
    return true;
}
