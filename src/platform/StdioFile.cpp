#include "StdioFile.h"

#include "FileSystem.h"
#include "InputFile.h"
#include "ReplacementFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fnmatch.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The pieces that buffers of files being written are made of, shared by the whole process:
// a piece given back is handed out again, and the pieces stay for the life of the process.
class PiecePool
{
public:
    // Moves up to `count` free pieces to `to`; the number moved.
    std::size_t Take(char** to, std::size_t count)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t n = 0;
        for (; n < count && m_free; ++n) {
            to[n] = m_free;
            std::memcpy(&m_free, to[n], sizeof m_free);
        }
        return n;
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

PiecePool& SharedPieces()
{
    static PiecePool* const pool = new PiecePool;
    return *pool;
}

// A thread's own few free pieces, taken from and given back to the shared pool a few at a
// time: a file is written on one thread, and its pieces mostly serve that thread's next file
// without a lock. Few are kept, so that the pieces of all threads stay few.
class ThreadPieces
{
public:
    ~ThreadPieces() { SharedPieces().Give(m_kept, m_count); }
    char* Take()
    {
        if (m_count == 0)
            m_count = SharedPieces().Take(m_kept, kBatch);
        return m_count > 0 ? m_kept[--m_count] : new char[CStdioFile::WritePieceSize];
    }
    void Give(char* const* pieces, std::size_t count)
    {
        const std::size_t kept = std::min(count, kKept - m_count);
        std::copy(pieces, pieces + kept, m_kept + m_count);
        m_count += kept;
        if (kept < count)
            SharedPieces().Give(pieces + kept, count - kept);
    }

private:
    static constexpr std::size_t kKept = 8;
    static constexpr std::size_t kBatch = 4;
    char* m_kept[kKept] = {};
    std::size_t m_count = 0;
};

ThreadPieces& Pieces()
{
    thread_local ThreadPieces pieces;
    return pieces;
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

// Whether the existing file st describes may be replaced: a regular file only when it may be
// written (errno set when not).
bool Replaceable(const char* fileName, const struct stat& st)
{
    return !S_ISREG(st.st_mode) || ::access(fileName, W_OK) == 0;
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
    // In a folder this process made, nothing stood under the name before: the file is made
    // without a look (a name taken meanwhile is replaced at the commit, as one taken while the
    // file is written is).
    if (drevik::IsInFolderMadeHere(fileName))
        return m_replacement.Open(fileName, nullptr);
    struct stat st;
    const bool existing = ::lstat(fileName, &st) == 0;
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
        if (!Replaceable(fileName, st) || !drevik::ReplacementFile::CanReplace(fileName))
            return -1;
    }
    // A regular file under the name is read to be compared with the new text: regenerating
    // a tree mostly writes what is there already.
    if (existing && S_ISREG(st.st_mode)) {
        const int old = ::open(fileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat own;
        if (old >= 0 && ::fstat(old, &own) == 0 && S_ISREG(own.st_mode)) {
            m_bComparing = true;
            m_nSame = 0;
            m_nOldSize = static_cast<std::uint64_t>(own.st_size);
            return old;
        }
        if (old >= 0)
            ::close(old);
    }
    return m_replacement.Open(fileName, existing ? &st : nullptr);
}

bool CStdioFile::SameAsOld()
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < m_nPieces; ++i)
        total += i + 1 < m_nPieces ? m_filled[i] : WritePieceSize - m_nRoom;
    if (m_nSame + total > m_nOldSize)
        return false;
    thread_local std::unique_ptr<char[]> old;
    if (!old)
        old = std::make_unique<char[]>(WriteBufferSize);
    for (std::size_t got = 0; got < total;) {
        const ssize_t n = ::pread(m_nFd, old.get() + got, total - got, static_cast<off_t>(m_nSame + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    const char* at = old.get();
    for (std::size_t i = 0; i < m_nPieces; ++i) {
        const std::size_t length = i + 1 < m_nPieces ? m_filled[i] : WritePieceSize - m_nRoom;
        if (std::memcmp(m_pieces[i], at, length) != 0)
            return false;
        at += length;
    }
    m_nSame += total;
    return true;
}

bool CStdioFile::LeaveOld()
{
    const int old = m_nFd;
    m_bComparing = false;
    struct stat st;
    bool made = ::fstat(old, &st) == 0 && (m_nFd = m_replacement.Open(m_strFileName.GetString(), &st)) >= 0;
    // The part that agreed is copied from the old file.
    loff_t from = 0;
    for (std::uint64_t left = m_nSame; made && left > 0;) {
        const ssize_t n = ::copy_file_range(old, &from, m_nFd, nullptr, left, 0);
        if (n > 0) {
            left -= static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        char piece[WritePieceSize];
        const ssize_t got = ::pread(old, piece, std::min<std::uint64_t>(left, sizeof piece), from);
        made = got > 0 && ::write(m_nFd, piece, static_cast<std::size_t>(got)) == got;
        from += made ? got : 0;
        left -= made ? static_cast<std::uint64_t>(got) : 0;
        if (got == 0)
            errno = EIO;  // the old file was cut short meanwhile
    }
    const int saved = errno;
    ::close(old);
    if (!made) {
        m_replacement.Discard();
        m_nFd = -1;
    }
    errno = saved;
    return made;
}

bool CStdioFile::FlushBuffer()
{
    if (m_nPieces == 0)
        return true;
    iovec parts[kPieces];
    for (std::size_t i = 0; i < m_nPieces; ++i)
        parts[i] = iovec{m_pieces[i], m_filled[i]};
    parts[m_nPieces - 1].iov_len = WritePieceSize - m_nRoom;
    if (m_bComparing && SameAsOld()) {
        DropBuffer();
        return true;
    }
    if (m_bComparing && !LeaveOld()) {
        const int saved = errno;
        DropBuffer();
        errno = saved;
        return false;
    }
    if (const int signal = drevik::SignalDueAtWrite()) {
        [[maybe_unused]] const ssize_t half = ::write(m_nFd, parts[0].iov_base, parts[0].iov_len / 2);
        ::raise(signal);
    }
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
        const bool dropped = !keep && (m_replacement.IsOpen() || m_bComparing);
        if (!dropped && !FlushBuffer()) {
            cause = CFileException::diskFull;
            osError = errno;
        }
        DropBuffer();
    }
    if (m_bComparing) {
        // An old file that agrees with the whole text stays; a longer one is replaced.
        if (keep && cause == CFileException::none && m_nSame != m_nOldSize) {
            if (!LeaveOld()) {
                cause = CFileException::diskFull;
                osError = errno;
            }
        } else {
            m_bComparing = false;
            ::close(m_nFd);
            m_nFd = -1;
        }
    }
    if (m_replacement.IsOpen()) {
        m_nFd = -1;  // the replacement closes it
        if (keep && cause == CFileException::none) {
            const drevik::ReplacementFile::Failure failure = m_replacement.Commit();
            if (failure != drevik::ReplacementFile::none) {
                osError = errno;
                cause = failure == drevik::ReplacementFile::closing
                            ? CFileException::diskFull
                            : OpenFailureCause(osError, m_strFileName);
            }
        } else {
            m_replacement.Discard();
        }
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
        fd = drevik::OpenInputFile(fileName, err);  // a regular file only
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
    m_replacement.Discard();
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
        if (text.size() == drevik::kInputLineLimit)
            AfxThrowFileException(CFileException::genericException, drevik::kLineTooLong, m_strFileName);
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

void CFileFind::Close()
{
    if (m_dir)
        closedir(m_dir);
    m_dir = nullptr;
    m_hasNext = false;
    m_name.Empty();
}
