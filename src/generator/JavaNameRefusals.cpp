// Types whose names cannot become Java text are left out of a run, each with a message, and
// the run then fails rather than ending as a success; so does a run that lost a type's file to
// another type's file of the same name.
#include "CDrevikerator.h"

#include "COutputEvents.h"
#include "JavaNames.h"

bool CDrevikerator::AcceptJavaNames(const CString& refusal)
{
    if (refusal.IsEmpty())
        return true;
    ++m_nRefusedTypes;
    if (m_setRefusals.insert(refusal.str()).second)
        m_pEvents->Message(true, refusal, "");
    return false;
}

void CDrevikerator::FailOnLostTypes(std::size_t sharedFiles)
{
    const int refused = m_nRefusedTypes;
    // The cause named is the one of every refusal, the package's or the names'; both, when
    // some types were refused for each.
    bool forPackage = false, forNames = false;
    for (const std::string& refusal : m_setRefusals)
        (IsPackageRefusal(CString(refusal)) ? forPackage : forNames) = true;
    m_nRefusedTypes = 0;
    m_setRefusals.clear();
    if (refused == 0 && sharedFiles == 0)
        return;
    const bool one = refused == 1;
    const CString names = one ? "names in it" : "names in them";
    const CString package = one ? "its Java package" : "their Java package";
    const CString cause = forPackage && forNames ? names + " or " + package + " cannot become Java text"
                          : forPackage           ? package + " is not a valid package name"
                                                 : names + " cannot become Java text";
    CString text;
    if (refused > 0)
        text.Format("%d type%s not generated, because %s", refused, one ? " was" : "s were",
                    cause.GetString());
    if (sharedFiles > 0) {
        if (refused > 0)
            text += "; ";
        text.AppendFormat("%zu file%s written for two types, and only the later type's file %s kept",
                          sharedFiles, sharedFiles == 1 ? " was" : "s were",
                          sharedFiles == 1 ? "is" : "of each is");
    }
    throw _com_error(E_FAIL, text.str());
}
