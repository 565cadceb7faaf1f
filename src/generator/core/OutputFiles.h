// The output layer: every generated file is opened, written and closed through it, which hides
// the two modes (files on disk, or text collected in memory and handed to the event sink).
// Threads: on disk, the layer only reads its own state, so writers on several threads share it;
// text collected in memory goes to the sink on the calling thread, so that mode writes on one.
#pragma once

#include "Platform.h"

class COutputEvents;

// A file a writer writes, as the writer names it: a name taken from the model and an ending.
struct OutputFileName {
    CString name;
    const char* ending;
};

namespace drevik {

class OutputFiles
{
public:
    // A null sink counts as the do-nothing sink.
    explicit OutputFiles(COutputEvents* events = nullptr);

    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    void SetEvents(COutputEvents* events);
    // Files go to disk (the default), or their text to the sink.
    void SetGenerateFiles(bool on) { m_bGenerateFiles = on; }
    bool GenerateFiles() const { return m_bGenerateFiles; }

    // Opens a generated file (files on disk: create or truncate, text mode; in memory: the
    // file's entry starts empty). Raises CFileException with the real cause on failure.
    void OpenOutputFile(CStdioFile& file, const char* path);
    // Appends text (free of NUL) to an open file; nothing for a file that was never opened.
    void WriteText(CStdioFile& file, const CString& text);
    // Closes an open file (raising CFileException when the data cannot be stored); in memory,
    // hands the collected text to the sink once.
    void CloseOutputFile(CStdioFile& file);

    // directory + name + ending, refusing names that would leave the directory (a path
    // separator, NUL, "..", or an empty name) with CFileException(badPath).
    static CString OutputFilePath(const CString& directory, const CString& name, const char* ending);
    static CString OutputFilePath(const CString& directory, const OutputFileName& file)
    {
        return OutputFilePath(directory, file.name, file.ending);
    }
    // The name can be a file's in the output directory (OutputFilePath takes it).
    static bool IsOutputFileName(const CString& name);

private:
    bool m_bGenerateFiles = true;
    // The texts collected in memory, by file name.
    CMapStringToString m_mapGeneratedText;
    COutputEvents* m_pEvents = nullptr;
};

}  // namespace drevik
