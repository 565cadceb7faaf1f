// The files each writer writes, known before any is written: the generation driver finds the
// types whose files share a path from them. Each writer names its files in one place, which it
// opens them from too.
#include "CDrevikerator.h"

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CModule.h"
#include "CStruct.h"
#include "CoclassWriter.h"
#include "EnumWriter.h"
#include "InterfaceWriter.h"
#include "ModuleWriter.h"
#include "RecordWriter.h"

std::vector<CString> CDrevikerator::PlannedOutputFiles(const CType* type, const CString& dir) const
{
    std::vector<OutputFileName> names;
    if (const auto* coclass = dynamic_cast<const CClass*>(type))
        names = CoclassWriter::OutputFiles(*coclass);
    else if (const auto* iface = dynamic_cast<const CInterface*>(type))
        names = InterfaceWriter::OutputFiles(*iface);
    else if (const auto* enumType = dynamic_cast<const CEnum*>(type))
        names = {EnumWriter::OutputFile(*enumType)};
    else if (const auto* record = dynamic_cast<const CStruct*>(type))
        names = {RecordWriter::OutputFile(*record)};
    else if (const auto* module = dynamic_cast<const CModule*>(type))
        names = {ModuleWriter::OutputFile(*module)};

    std::vector<CString> files;
    // A name the writer refuses opens no file.
    for (const OutputFileName& file : names)
        if (drevik::OutputFiles::IsOutputFileName(file.name))
            files.push_back(dir + file.name + file.ending);
    return files;
}
