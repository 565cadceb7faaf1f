// The files each writer writes, known before any is written: the generation driver finds the
// types whose files share a path from them.
#include "CDrevikerator.h"

#include "CClass.h"
#include "CInterface.h"
#include "CoclassWriter.h"
#include "InterfaceWriter.h"

std::vector<CString> CDrevikerator::PlannedOutputFiles(const CType* type, const CString& dir) const
{
    // The writers of coclasses and interfaces name their files; the others write one file,
    // named after the type.
    std::vector<OutputFileName> names;
    if (const auto* coclass = dynamic_cast<const CClass*>(type))
        names = CoclassWriter::OutputFiles(*coclass);
    else if (const auto* iface = dynamic_cast<const CInterface*>(type))
        names = InterfaceWriter::OutputFiles(*iface);
    else
        names = {{type->m_strName, ".java"}};

    std::vector<CString> files;
    // A name the writer refuses opens no file.
    for (const OutputFileName& file : names)
        if (drevik::OutputFiles::IsOutputFileName(file.name))
            files.push_back(dir + file.name + file.ending);
    return files;
}
