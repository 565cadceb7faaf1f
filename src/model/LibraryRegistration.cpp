#include "LibraryRegistration.h"

CGenerationMarksScope::CGenerationMarksScope()
{
    CString libId;
    CString outputDir;
    for (POSITION pos = g_mapLibIdToOutputDir.GetStartPosition(); pos != nullptr;) {
        g_mapLibIdToOutputDir.GetNextAssoc(pos, libId, outputDir);
        m_libIds.Add(libId);
        m_outputDirs.Add(outputDir);
    }
    g_mapLibIdToOutputDir.RemoveAll();
}

CGenerationMarksScope::~CGenerationMarksScope()
{
    g_mapLibIdToOutputDir.RemoveAll();
    // The map lists the newest entry of a bucket first: adding the marks from the last back
    // gives the first its place again.
    for (int i = m_libIds.GetSize() - 1; i >= 0; --i)
        g_mapLibIdToOutputDir[m_libIds[i]] = m_outputDirs[i];
}
