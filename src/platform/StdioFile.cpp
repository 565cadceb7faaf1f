#include "StdioFile.h"

#include "FileSystem.h"
#include "InputFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fnmatch.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <thread>

namespace {

// The pieces that buffers of files being written are made of, shared by the whole process:
// a piece given back is handed out again, and the pieces stay for the life of the process.
class PiecePool
{
public:
    char* Take()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_free) {
                char* piece = m_free;
                std::memcpy(&m_free, piece, sizeof m_free);
                return piece;
            }
        }
        return new char[CStdioFile::WritePieceSize];
    }
    void Give(char* const* pieces, std::size_t count)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(pieces[i], &m_free, sizeof m_free);
            m_free = pieces[i];
        }
    }

private:
    std::mutex m_mutex;
    char* m_free = nullptr;  // each free piece starts with the next one's address
};

PiecePool& Pieces()
{
    static PiecePool* const pool = new PiecePool;
    return *pool;
}

bool ParentExists(const char* path)
{
    CString p(path);
    int slash = p.ReverseFind('/');
    if (slash < 0)
        return true;
    struct stat st;
    return stat(slash == 0 ? "/" : p.Left(slash).GetString(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The cause of a failed open, telling a missing file from a missing folder.
int OpenFailureCause(int err, const char* path)
{
    if (err == ENOENT && !ParentExists(path))
        return CFileException::badPath;
    return CFileException::OsErrorToCause(err);
}

// Writers side by side look up and link names in one folder. The kernel's folder lock puts
// its waiters to sleep and wakes them one at a time, which costs more than the lookups and
// links themselves; the process's own threads take turns for them here instead, waiting
// awake for the short time one takes, and giving way when a holder is held up.
class NameTurns
{
public:
    void lock()
    {
        unsigned waited = 0;
        while (m_held.exchange(true, std::memory_order_acquire)) {
            while (m_held.load(std::memory_order_relaxed)) {
                if (++waited < 4096)
                    Relax();
                else
                    std::this_thread::yield();
            }
        }
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    static void Relax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::atomic<bool> m_held{false};
};
NameTurns g_nameTurns;

// Whether a file without a name can be given one: through /proc/self/fd, which a container
// may lack.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// A free temporary name beside `target`, made by link(temp) succeeding; -1 with errno set when
// none could be made.
int LinkUnderTemporaryName(const CString& folder, const std::function<int(const char*)>& link, CString& temp)
{
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.Format("%s.drevik-%d-%u.tmp", folder.GetString(), static_cast<int>(::getpid()),
                    serial.fetch_add(1, std::memory_order_relaxed));
        const int result = link(temp.GetString());
        if (result >= 0 || errno != EEXIST)
            return result;
    }
    errno = EEXIST;
    return -1;
}

// Whether the existing file st describes may be replaced: a regular file only when it may be
// written (errno set when not).
bool Replaceable(const char* fileName, const struct stat& st)
{
    return !S_ISREG(st.st_mode) || ::access(fileName, W_OK) == 0;
}

CString FolderOf(const char* fileName)
{
    const CString name(fileName);
    return name.Left(name.ReverseFind('/') + 1);
}

}  // namespace

// ---- CStdioFile ----------------------------------------------------------------------------

CStdioFile::CStdioFile(const char* fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (!IsOpen())
        return;
    // A file whose writer is left by an exception is incomplete: it never takes its name.
    const bool keep = std::uncaught_exceptions() <= m_nUncaughtAtOpen;
    LONG osError = 0;
    const int cause = FinishClose(keep, osError);
    if (keep && cause != CFileException::none)
        CFileException(cause, osError, m_strFileName).ReportError();
}

int CStdioFile::OpenReplacement(const char* fileName)
{
    const CString folder = FolderOf(fileName);
    const char* const where = folder.IsEmpty() ? "." : folder.GetString();
    // A new file is written without a name and linked in whole at the close: the folder is
    // changed once, where a temporary name costs a creation and a rename, which writers of
    // one folder side by side wait on each other for.
    const auto openUnnamed = [&] {
        const int fd = ::open(where, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        m_bUnnamed = fd >= 0;
        return fd;
    };
    // In a folder this process made, nothing stood under the name before the run, so no file
    // is there to be kept whole: the new file is created under its name at once (sparing the
    // file system an unnamed file and its link, 2-3% of a run), and removed again if its
    // writing fails. A name this process or another one took meanwhile is replaced as below.
    if (IsFolderMadeHere(where)) {
        const int fd = ::open(fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        m_bCreated = fd >= 0;
        if (fd >= 0)
            return fd;
    }
    struct stat st;
    bool existing;
    {
        const std::lock_guard<NameTurns> turn(g_nameTurns);
        existing = ::lstat(fileName, &st) == 0;
    }
    if (!existing && errno != ENOENT)
        return -1;
    if (existing) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        // A device or a pipe cannot be replaced: it takes the text itself.
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return ::open(fileName, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (!Replaceable(fileName, st))
            return -1;
    }
    if (!existing && CanNameUnnamedFiles())
        if (const int fd = openUnnamed(); fd >= 0)
            return fd;
    CString temp;
    const int fd = LinkUnderTemporaryName(
        folder,
        [](const char* name) {
            return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        },
        temp);
    if (fd < 0)
        return -1;  // the folder's cause, reported under the file's own name
    if (existing && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);  // a replaced file keeps its permissions
    m_strTempName = temp;
    return fd;
}

int CStdioFile::LinkUnnamed()
{
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_nFd);
    // The descriptor itself names the file where the system lets its opener link it that way
    // (no walk through /proc); otherwise its /proc entry does.
    static std::atomic<bool> byDescriptor{true};
    int linked;
    {
        const std::lock_guard<NameTurns> turn(g_nameTurns);
        const bool tried = byDescriptor.load(std::memory_order_relaxed);
        linked = tried ? ::linkat(m_nFd, "", AT_FDCWD, m_strFileName, AT_EMPTY_PATH) : -1;
        if (!tried || (linked != 0 && (errno == ENOENT || errno == EPERM || errno == EINVAL))) {
            linked = ::linkat(AT_FDCWD, self, AT_FDCWD, m_strFileName, AT_SYMLINK_FOLLOW);
            if (tried && linked == 0)
                byDescriptor.store(false, std::memory_order_relaxed);
        }
    }
    if (linked == 0)
        return CFileException::none;
    if (errno != EEXIST)
        return CFileException::OsErrorToCause(errno);
    // The name was taken while the file was written, or before it in a folder this process
    // made: what holds it is replaced as a file that was there at the open is, with the same
    // refusals.
    struct stat st;
    if (::lstat(m_strFileName, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return CFileException::OsErrorToCause(errno);
        }
        if (!Replaceable(m_strFileName, st))
            return CFileException::OsErrorToCause(errno);
        if (S_ISREG(st.st_mode))
            ::fchmod(m_nFd, st.st_mode & 07777);
    }
    CString temp;
    if (LinkUnderTemporaryName(
            FolderOf(m_strFileName),
            [&self](const char* name) { return ::linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW); },
            temp)
        != 0)
        return CFileException::OsErrorToCause(errno);
    m_strTempName = temp;  // renamed over the file that took the name
    return CFileException::none;
}

void CStdioFile::RemoveCreated()
{
    // Only the file this object created goes: another writer may have put its own file under
    // the name since.
    struct stat own, named;
    if (::fstat(m_nFd, &own) != 0)
        return;
    const std::lock_guard<NameTurns> turn(g_nameTurns);
    if (::lstat(m_strFileName, &named) == 0 && named.st_dev == own.st_dev && named.st_ino == own.st_ino)
        ::unlink(m_strFileName);
}

bool CStdioFile::FlushBuffer()
{
    if (m_nPieces == 0)
        return true;
    iovec parts[kPieces];
    for (std::size_t i = 0; i < m_nPieces; ++i)
        parts[i] = iovec{m_pieces[i], m_filled[i]};
    parts[m_nPieces - 1].iov_len = WritePieceSize - m_nRoom;
    bool written = true;
    for (iovec *part = parts, *end = parts + m_nPieces; part < end;) {
        const ssize_t done = ::writev(m_nFd, part, static_cast<int>(end - part));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = ENOSPC;
            written = false;
            break;
        }
        // On from where a short write stopped.
        for (auto left = static_cast<std::size_t>(done); part < end && (left > 0 || part->iov_len == 0);) {
            const std::size_t step = std::min(left, part->iov_len);
            part->iov_base = static_cast<char*>(part->iov_base) + step;
            part->iov_len -= step;
            left -= step;
            if (part->iov_len == 0)
                ++part;
        }
    }
    const int saved = errno;
    DropBuffer();
    errno = saved;
    return written;
}

void CStdioFile::DropBuffer()
{
    Pieces().Give(m_pieces, m_nPieces);
    m_nPieces = 0;
    m_pAt = nullptr;
    m_nRoom = 0;
}

void CStdioFile::NextPiece()
{
    if (m_nPieces > 0)
        m_filled[m_nPieces - 1] = static_cast<std::uint16_t>(WritePieceSize - m_nRoom);
    // A full buffer reaches the file whole.
    if (m_nPieces == kPieces && !FlushBuffer())
        AfxThrowFileException(CFileException::diskFull, errno, m_strFileName);
    m_pAt = m_pieces[m_nPieces++] = Pieces().Take();
    m_nRoom = WritePieceSize;
}

void CStdioFile::Put(const char* text, std::size_t n)
{
    while (n > 0) {
        if (m_nRoom == 0)
            NextPiece();
        const std::size_t piece = std::min(n, m_nRoom);
        std::memcpy(m_pAt, text, piece);
        m_pAt += piece;
        m_nRoom -= piece;
        text += piece;
        n -= piece;
    }
}

int CStdioFile::FinishClose(bool keep, LONG& osError)
{
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    int cause = CFileException::none;
    osError = 0;
    if (m_nFd >= 0) {
        // The text of a new file that is dropped need not reach it.
        const bool dropped = !keep && (m_bUnnamed || m_bCreated || !m_strTempName.IsEmpty());
        if (!dropped && !FlushBuffer()) {
            cause = CFileException::diskFull;
            osError = errno;
        }
        DropBuffer();
    }
    if (m_bUnnamed) {
        m_bUnnamed = false;
        if (keep && cause == CFileException::none && m_nFd >= 0) {
            cause = LinkUnnamed();
            osError = cause == CFileException::none ? 0 : errno;
        }
    }
    if (m_bCreated) {
        m_bCreated = false;
        if ((!keep || cause != CFileException::none) && m_nFd >= 0)
            RemoveCreated();
    }
    if (stream && std::fclose(stream) != 0 && cause == CFileException::none) {
        cause = CFileException::diskFull;
        osError = errno;
    }
    if (m_nFd >= 0) {
        if (::close(m_nFd) != 0 && cause == CFileException::none) {
            cause = CFileException::diskFull;
            osError = errno;
        }
        m_nFd = -1;
    }
    if (m_strTempName.IsEmpty())
        return cause;
    const CString temp = m_strTempName;
    m_strTempName.Empty();
    if (keep && cause == CFileException::none) {
        int renamed;
        {
            const std::lock_guard<NameTurns> turn(g_nameTurns);
            renamed = std::rename(temp, m_strFileName);
        }
        if (renamed == 0)
            return cause;
        osError = errno;
        cause = CFileException::OsErrorToCause(osError);
    }
    ::unlink(temp);
    return cause;
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    if (IsOpen())
        Abort();
    m_strFileName = fileName;
    m_bText = (openFlags & typeBinary) == 0;
    int flags = O_CLOEXEC;
    const char* mode = "rb";
    switch (openFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;  // written from the buffer, through no stream
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        mode = "r+b";
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    const bool replace =
        (openFlags & 3) == modeWrite && (openFlags & modeCreate) && !(openFlags & modeNoTruncate);
    if (openFlags & modeCreate)
        flags |= (openFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);
    int err = 0;
    int fd = -1;
    if (!fileName || !*fileName)
        errno = ENOENT;
    else if ((openFlags & 3) == modeRead)
        fd = OpenInputFile(fileName, err);  // a regular file only
    else
        fd = replace ? OpenReplacement(fileName) : ::open(fileName, flags, 0666);
    if (fd < 0) {
        err = err ? err : errno;
    } else if ((openFlags & 3) == modeWrite) {
        // Written from the buffer; opening a folder for writing has failed already.
        m_nFd = fd;
    } else {
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            err = EISDIR;
            ::close(fd);
        } else if (!(m_pStream = fdopen(fd, mode))) {
            err = errno;
            ::close(fd);
        }
    }
    if (IsOpen()) {
        m_nUncaughtAtOpen = std::uncaught_exceptions();
        return TRUE;
    }
    if (!m_strTempName.IsEmpty()) {
        ::unlink(m_strTempName);
        m_strTempName.Empty();
    }
    if (error) {
        error->m_cause = OpenFailureCause(err, fileName ? fileName : "");
        error->m_lOsError = err;
        error->m_strFileName = fileName;
    }
    return FALSE;
}

void CStdioFile::WriteString(const char* text)
{
    WriteString(text, text ? std::strlen(text) : 0);
}

void CStdioFile::WriteString(const char* text, std::size_t n)
{
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    if (n == 0)
        return;
    if (m_nFd < 0) {
        // A stream open for reading too: the text goes to it line by line.
        for (const char *p = text, *end = text + n; p < end;) {
            const char* lf =
                m_bText ? static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))
                        : nullptr;
            const std::size_t line = static_cast<std::size_t>((lf ? lf : end) - p);
            if (fwrite_unlocked(p, 1, line, m_pStream) != line
                || (lf && fwrite_unlocked("\r\n", 1, 2, m_pStream) != 2))
                AfxThrowFileException(CFileException::diskFull, errno, m_strFileName);
            p += line + (lf ? 1 : 0);
        }
        return;
    }
    if (!m_bText) {
        Put(text, n);
        return;
    }
    // Each line goes into the buffer with CR LF in place of its LF.
    for (const char *p = text, *end = text + n; p < end;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const std::size_t line = static_cast<std::size_t>((lf ? lf : end) - p);
        if (m_nRoom >= line + 2) {
            std::memcpy(m_pAt, p, line);
            m_pAt += line;
            m_nRoom -= line;
            if (lf) {
                *m_pAt++ = '\r';
                *m_pAt++ = '\n';
                m_nRoom -= 2;
            }
        } else {
            Put(p, line);
            if (lf)
                Put("\r\n", 2);
        }
        p += line + (lf ? 1 : 0);
    }
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    std::string text;
    int c;
    bool any = false;
    while ((c = std::fgetc(m_pStream)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (c == '\r' && m_bText) {
            // CR LF, or a CR alone, ends the line in text mode.
            const int next = std::fgetc(m_pStream);
            if (next != '\n' && next != EOF)
                std::ungetc(next, m_pStream);
            break;
        }
        if (text.size() == kInputLineLimit)
            AfxThrowFileException(CFileException::genericException, kLineTooLong, m_strFileName);
        text += static_cast<char>(c);
    }
    if (std::ferror(m_pStream))
        AfxThrowFileException(CFileException::hardIO, errno, m_strFileName);
    line = CString(std::move(text));
    return any ? TRUE : FALSE;
}

void CStdioFile::Close()
{
    if (!IsOpen())
        return;
    LONG osError = 0;
    const int cause = FinishClose(true, osError);
    if (cause != CFileException::none)
        AfxThrowFileException(cause, osError, m_strFileName);
}

void CStdioFile::Abort()
{
    LONG ignored = 0;
    FinishClose(false, ignored);
}

CString CStdioFile::GetFileName() const
{
    int cut = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(cut + 1);
}

// ---- CFileFind -----------------------------------------------------------------------------

BOOL CFileFind::FindFile(const char* pattern)
{
    Close();
    CString full(pattern ? pattern : "*");
    int slash = full.ReverseFind('/');
    m_folder = slash < 0 ? CString() : full.Left(slash + 1);
    m_pattern = full.Mid(slash + 1);
    m_dir = opendir(m_folder.IsEmpty() ? "." : m_folder.GetString());
    if (!m_dir)
        return FALSE;
    m_hasNext = Advance();
    return m_hasNext ? TRUE : FALSE;
}

bool CFileFind::Advance()
{
    while (dirent* entry = readdir(m_dir)) {
        // Names compare ignoring case, as the file systems the program was made for do.
        if (fnmatch(m_pattern, entry->d_name, FNM_CASEFOLD) == 0) {
            m_next = entry->d_name;
            return true;
        }
    }
    return false;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hasNext)
        return FALSE;
    m_name = m_next;
    m_hasNext = m_dir && Advance();
    return m_hasNext ? TRUE : FALSE;
}

CString CFileFind::GetFilePath() const
{
    return m_folder + m_name;
}

BOOL CFileFind::IsDirectory() const
{
    struct stat st;
    return stat(GetFilePath(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CFileFind::Close()
{
    if (m_dir)
        closedir(m_dir);
    m_dir = nullptr;
    m_hasNext = false;
    m_name.Empty();
}
