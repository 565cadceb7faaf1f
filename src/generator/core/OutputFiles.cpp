// The printer puts the text of a file on disk straight into the file's buffer; WriteText takes
// the text collected in memory, and any other writer's text.
#include "OutputFiles.h"

#include "COutputEvents.h"

#include <string_view>

namespace drevik {

namespace {

// The sink used when a caller hands none.
COutputEvents g_nullEvents;

}  // namespace

OutputFiles::OutputFiles(COutputEvents* events)
{
    SetEvents(events);
}

void OutputFiles::SetEvents(COutputEvents* events)
{
    m_pEvents = events ? events : &g_nullEvents;
}

void OutputFiles::OpenOutputFile(CStdioFile& file, const char* path)
{
    if (!m_bGenerateFiles) {
        file.SetFilePath(path);
        m_mapGeneratedText[file.GetFileName()] = "";
        return;
    }
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error)) {
        const int cause =
            error.m_cause != CFileException::none ? error.m_cause : CFileException::accessDenied;
        AfxThrowFileException(cause, error.m_lOsError, path);
    }
}

void OutputFiles::WriteText(CStdioFile& file, const CString& text)
{
    if (!m_bGenerateFiles) {
        if (!file.GetFilePath().IsEmpty())
            m_mapGeneratedText[file.GetFileName()] += text;
        return;
    }
    if (file.IsOpen())
        file.WriteString(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void OutputFiles::CloseOutputFile(CStdioFile& file)
{
    if (!m_bGenerateFiles) {
        if (file.GetFilePath().IsEmpty())
            return;
        const CString name = file.GetFileName();
        CString contents;
        m_mapGeneratedText.Lookup(name, contents);
        // A closed file reaches the sink once; later writes and closes find it closed.
        file.SetFilePath("");
        m_pEvents->CodeGenerated(name, contents);
        return;
    }
    if (file.IsOpen())
        file.Close();
}

bool OutputFiles::IsOutputFileName(const CString& name)
{
    // No NUL, no separator and no ".." in the name: each looked for in one pass over it.
    const std::string_view text = name.str();
    return !text.empty() && text.find('\0') == std::string_view::npos
           && text.find('/') == std::string_view::npos && text.find('\\') == std::string_view::npos
           && text.find("..") == std::string_view::npos;
}

CString OutputFiles::OutputFilePath(const CString& directory, const CString& name, const char* ending)
{
    if (!IsOutputFileName(name))
        AfxThrowFileException(CFileException::badPath, -1, directory + name + ending);
    return directory + name + ending;
}

}  // namespace drevik
