// The framework's text files: CFile/CStdioFile, and CFileFind for searching a folder.
#pragma once

#include "CString.h"
#include "Exceptions.h"
#include "ReplacementFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <dirent.h>

class CFile
{
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
};

// A text file. In text mode (the default unless typeBinary is given) every "\n" written is
// stored as "\r\n"; ReadString takes "\n", "\r\n" and a lone "\r" as line ends. A file opened
// for reading only must be a regular file (see InputFile.h), and its lines are bounded.
//
// A file opened with modeCreate | modeWrite (and no modeNoTruncate) is written as a
// ReplacementFile: it takes its name only when it closes without error, whole, in every
// folder. A link under its name is replaced, never written through, a reader never sees it
// half-written, and a file whose writing fails or is abandoned (Abort, or an exception leaving
// its scope), or whose process is killed, never takes the name, leaving what stood under it
// before. An existing regular file that may not be written is refused as before; a device or
// pipe under the name is written in place. Where a regular file stands under the name, the
// new text is first compared with it: a file whose text is unchanged is left as it is, and no
// new file is made for it.
class CStdioFile : public CFile
{
public:
    CStdioFile() = default;
    // Opens or raises CFileException.
    CStdioFile(const char* fileName, UINT openFlags);
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;
    // Closes an open file; a failure here is reported in a message box, never thrown.
    virtual ~CStdioFile();

    // FALSE on failure; the cause goes into *error when given.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    // Raise CFileException(diskFull, errno, file name) on failure.
    virtual void WriteString(const char* text);
    // The length bytes at text (no NUL among them).
    void WriteString(const char* text, std::size_t length);
    virtual void Close();
    // Reads one line without its line end. FALSE at the end of the file. A line longer than
    // kInputLineLimit raises CFileException with the OS error kLineTooLong.
    virtual BOOL ReadString(CString& line);
    void Abort();  // closes without raising; a file being created is dropped

    bool IsOpen() const { return m_pStream != nullptr || m_nFd >= 0; }
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;  // the part after the last '/' or '\\'
    void SetFilePath(const char* path) { m_strFileName = path; }

    // The descriptor of a file open for writing only, else -1.
    int GetDescriptor() const { return m_nFd; }
    bool IsTextMode() const { return m_bText; }

    // Text that already has the file's own line ends (CR LF in text mode) goes straight into the
    // buffer of a file open for writing only: Room gives the free bytes at the buffer's end,
    // from the pointer returned up to `end`, at least `least` of them (at most WritePieceSize),
    // starting a new piece when the last one has fewer (a full buffer goes to the file first;
    // raises CFileException on failure). Wrote takes what was written there, up to `at`.
    char* Room(std::size_t least, char*& end)
    {
        if (m_nRoom < least)
            NextPiece();
        end = m_pAt + m_nRoom;
        return m_pAt;
    }
    void Wrote(char* at)
    {
        m_nRoom -= static_cast<std::size_t>(at - m_pAt);
        m_pAt = at;
    }

    // The stream of a file open for reading; a file open for writing only has none.
    FILE* m_pStream = nullptr;

    // The buffer of a file opened for writing: generated files are written whole, and a large
    // buffer means few system calls. It is held in pieces taken from a pool that every file of
    // the process shares, only as many as the text not yet written fills, so that many files
    // open at once (on several threads) hold little more than their unwritten text.
    static constexpr std::size_t WriteBufferSize = 1 << 16;
    static constexpr std::size_t WritePieceSize = 1 << 12;

private:
    // Opens the file that is to replace `fileName` (or a device or pipe there); the
    // descriptor, or -1 with errno set.
    int OpenReplacement(const char* fileName);
    // Hands the buffered text to the file and gives the pieces back; false with errno set
    // when that fails (the text is dropped).
    bool FlushBuffer();
    // Gives the pieces back, unwritten.
    void DropBuffer();
    // Appends n bytes to the buffer, handing full buffers to the file; throws on failure.
    void Put(const char* text, std::size_t n);
    // Ends the last piece where it is filled and takes a new one, handing a full buffer to
    // the file first; throws on failure.
    void NextPiece();
    // Compares the buffered text with the old file at m_nSame; true when they agree.
    bool SameAsOld();
    // Ends the comparison: the new file is made, with the old file's first m_nSame bytes;
    // false with errno set when that fails.
    bool LeaveOld();
    // Writes out the buffer and closes the file, giving a new file its name (keep); otherwise
    // it does not take the name. The cause of what failed, with its errno in osError (none:
    // all went well).
    int FinishClose(bool keep, LONG& osError);

    CString m_strFileName;
    drevik::ReplacementFile m_replacement;  // a new file until it takes its name
    // While the new text agrees with the file under the name, m_nFd reads that file.
    bool m_bComparing = false;
    std::uint64_t m_nSame = 0;     // bytes found the same
    std::uint64_t m_nOldSize = 0;  // of the old file
    int m_nUncaughtAtOpen = 0;     // exceptions in flight when it was opened
    bool m_bText = true;
    // A file open for writing only is written through its descriptor from the buffer, whose
    // pieces come from the pool the process shares and go back at every hand-over.
    int m_nFd = -1;
    static constexpr std::size_t kPieces = WriteBufferSize / WritePieceSize;
    char* m_pieces[kPieces] = {};
    std::size_t m_nPieces = 0;  // pieces held
    // The bytes filled in each piece but the last; a piece can end short of full, when text
    // written through Room needs more bytes than are left in it.
    std::uint16_t m_filled[kPieces] = {};
    char* m_pAt = nullptr;    // where the next byte goes in the last piece
    std::size_t m_nRoom = 0;  // bytes left in the last piece
};

// Searches a folder for names matching a pattern with '*' and '?' (the last path component).
class CFileFind
{
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    ~CFileFind() { Close(); }

    BOOL FindFile(const char* pattern = nullptr);  // nullptr means "*" in the current folder
    BOOL FindNextFile();                           // FALSE after the last match
    CString GetFileName() const { return m_name; }
    CString GetFilePath() const;
    void Close();

private:
    bool Advance();
    DIR* m_dir = nullptr;
    CString m_folder;
    CString m_pattern;
    CString m_name;
    CString m_next;
    bool m_hasNext = false;
};
