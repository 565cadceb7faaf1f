// The files each writer writes, known before any is written: the generation driver finds the
// types whose files share a path from them.
#include "CDrevikerator.h"

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CModule.h"
#include "CStruct.h"
#include "InterfaceText.h"
#include "OptionState.h"

using namespace InterfaceText;

std::vector<CString> CDrevikerator::PlannedOutputFiles(const CType* type, const CString& dir) const
{
    std::vector<CString> files;
    // A name the writer refuses opens no file.
    const auto add = [&](const CString& name, const char* ending) {
        if (IsOutputFileName(name))
            files.push_back(dir + name + ending);
    };
    const CString& name = type->m_strName;
    if (const auto* coclass = dynamic_cast<const CClass*>(type)) {
        if (!coclass->HadInterfaces())
            return files;
        add(name, ".java");
        if (g_bGenBeanInfo && coclass->m_bControl && !coclass->m_bHidden)
            add(name, "BeanInfo.java");
    } else if (const auto* iface = dynamic_cast<const CInterface*>(type)) {
        add(name, ".java");
        add(name, "Proxy.java");
        if (iface->m_bSourceInterface) {
            add(name, "Adapter.java");
            for (INT_PTR i = 0; i < MemberCount(iface); ++i)
                if (const CMember* member = MemberAt(iface, i))
                    add(EventClassName(iface, member), ".java");
        }
    } else {
        add(name, ".java");
    }
    return files;
}
