// The options dialog's values: new, defaults, and OK.
#include "COptions.h"

#include "JavaNames.h"
#include "OptionTable.h"

namespace {

// The options dialog's check boxes as the column of the option table says.
drevik::COptionValues ValuesWith(const char* clashPrefix, bool DialogOption::*checked)
{
    drevik::COptionValues values;
    values.clashPrefix = clashPrefix;
    for (const DialogOption& option : DialogOptions())
        if (option.kind == DialogOption::OptionsCheck)
            values.checks[option.key] = option.*checked;
    return values;
}

}  // namespace

drevik::COptionValues COptions::InitialValues()
{
    return ValuesWith("", &DialogOption::initial);
}

drevik::COptionValues COptions::DefaultValues()
{
    return ValuesWith("zz_", &DialogOption::defaults);
}

void COptions::OnDefaults()
{
    m_values = DefaultValues();
    m_view.ShowValues(m_values);
}

bool COptions::OnOK()
{
    drevik::COptionValues shown = m_view.ReadValues();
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
