/*
 * Turns the framework's exceptions into message text. CFileException picks a pattern from its
 * errno or its cause, fills %1 with the file's message path and copies the result into the
 * caller's buffer through CopyMessage, as COleException does with its description. ReportError
 * gets the text from the virtual GetErrorMessage and shows it with AfxMessageBox. The throw
 * helpers allocate with new, so each catcher must call Delete.
 */
#include "Exceptions.h"

#include "InputFile.h"
#include "MessagePath.h"
#include "MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char* CauseText(int cause)
{
    // Each pattern's %1 is later replaced by the file name; a cause outside the enum takes the
    // default text.
    switch (cause) {
    case CFileException::none:
        return "No error occurred while accessing %1.";
    case CFileException::fileNotFound:
        return "%1 was not found.";
    case CFileException::badPath:
        return "%1 contains an incorrect path.";
    case CFileException::tooManyOpenFiles:
        return "%1 could not be opened because too many files are open.";
    case CFileException::accessDenied:
        return "Access to %1 was denied.";
    case CFileException::invalidFile:
        return "An invalid file handle was used with %1.";
    case CFileException::removeCurrentDir:
        return "%1 could not be removed because it is the current directory.";
    case CFileException::directoryFull:
        return "%1 could not be created because the directory is full.";
    case CFileException::badSeek:
        return "An error occurred while setting the position in %1.";
    case CFileException::hardIO:
        return "A hardware error occurred while accessing %1.";
    case CFileException::sharingViolation:
        return "A sharing violation occurred while accessing %1.";
    case CFileException::lockViolation:
        return "A locking violation occurred while accessing %1.";
    case CFileException::diskFull:
        return "The disk is full while accessing %1.";
    case CFileException::endOfFile:
        return "An attempt was made to access %1 past its end.";
    default:
        return "An unexpected error occurred while accessing %1.";
    }
}

BOOL CopyMessage(const CString& text, char* buffer, UINT maxLength)
{
    // Without room even for the terminator nothing is copied and FALSE is returned.
    if (!buffer || maxLength == 0)
        return FALSE;
    // Longer text is cut: 20 characters into a 10-byte buffer copy 9 and the terminator.
    std::size_t n = std::min<std::size_t>(text.GetLength(), maxLength - 1);
    std::memcpy(buffer, text.GetString(), n);
    buffer[n] = 0;
    return TRUE;
}

}  // namespace

BOOL CException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const
{
    // The base class has no text: it empties the buffer and returns FALSE, which makes ReportError
    // fall back to its general sentence.
    if (helpContext)
        *helpContext = 0;
    if (buffer && maxLength)
        buffer[0] = 0;
    return FALSE;
}

int CException::ReportError(UINT type, UINT) const
{
    // Messages longer than 511 characters are cut to fit this buffer.
    char text[512];
    if (!GetErrorMessage(text, sizeof text))
        std::strcpy(text, "An unexpected error occurred.");
    return AfxMessageBox(text, type);
}

int CFileException::OsErrorToCause(int err)
{
    // Several errno values share a cause; any value not listed maps to genericException.
    switch (err) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST:
        return accessDenied;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    default:
        return genericException;
    }
}

CString CFileException::GetErrorText() const
{
    // Where the system's own error says more than the cause, its text is used.
    const char* pattern = m_lOsError == EISDIR         ? "%1 is a directory, not a file."
                          : m_lOsError == ENAMETOOLONG ? "The name %1 is too long for the file system."
                          : m_lOsError == ENOTDIR      ? "%1 has a file where its path needs a directory."
                          : m_lOsError == drevik::kNotRegularFile
                              ? "%1 is not a regular file; only regular files are read."
                          : m_lOsError == drevik::kLineTooLong ? "%1 has a line longer than 65536 bytes."
                          : m_lOsError == ELOOP                ? "The path of %1 is a loop of symbolic links."
                          : m_lOsError == EROFS                ? "%1 is on a read-only file system."
                          : m_lOsError == ENOENT && m_cause == badPath
                              ? "The folder of %1 does not exist: it was removed, or never made."
                              : CauseText(m_cause);
    // ENOENT gets the missing-folder text only when the caller set the cause to badPath, since
    // OsErrorToCause maps ENOENT to fileNotFound; other values fall through to CauseText.
    CString text(pattern);
    // Every %1 is replaced; a nameless fileNotFound exception reads "an unnamed file was not
    // found."
    text.Replace("%1", m_strFileName.IsEmpty() ? "an unnamed file"
                                               : drevik::MessagePath(m_strFileName).GetString());
    return text;
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    return CopyMessage(GetErrorText(), buffer, maxLength);
}

BOOL COleException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    // An empty description falls back to the code in hex: an sc of -1 prints as 0xFFFFFFFF.
    CString text = m_strDescription;
    if (text.IsEmpty())
        text.Format("The operation failed with error 0x%08X.", static_cast<unsigned>(m_sc));
    return CopyMessage(text, buffer, maxLength);
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName)
{
    // Catchers must catch the pointer type, CFileException* or CException*, and free it with
    // Delete().
    throw new CFileException(cause, osError, fileName);
}

void AfxThrowOleException(SCODE sc, const CString& description)
{
    throw new COleException(sc, description);
}
