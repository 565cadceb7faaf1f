// A new file that takes its name only once it is whole: the one way the program writes a file
// that readers may look at meanwhile (generated files, the settings, the registry).
#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace drevik {

// The file is written without a name in its folder (O_TMPFILE) and linked in at the commit;
// where it replaces a file, it is linked in under a temporary name and renamed over it. Where
// the file system cannot make an unnamed file, it is written under the temporary name. A
// temporary name (".drevik-PID-N.tmp") tells the process that made it: a later process that
// writes into the folder removes those whose process is gone, and an interrupted run removes
// its own (RemoveUnfinishedFilesOnInterrupt). A file that is discarded, or whose writer is
// killed, never takes its name: what stood under it stays whole.
class ReplacementFile
{
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile() { Discard(); }

    // Opens the new file that is to be named `path` (a link there is replaced, not followed).
    // `replaced` is what stands under the name (from lstat), or null where nothing does; a
    // regular file's permissions pass on to the new file, else `mode` gives them (-1: 0666
    // less the umask). The descriptor, or -1 with errno set.
    int Open(const std::string& path, const struct stat* replaced, int mode = -1);
    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // Writes all the bytes; false with errno set.
    bool Write(std::string_view bytes);

    // Whether a file could be made to replace `path` (errno set when not): its folder may be
    // written. The temporary files of gone processes in that folder are removed first.
    static bool CanReplace(const std::string& path);

    enum Failure { none, closing, naming };
    // Gives the file its name (after writing it to the disk when `sync`) and closes it. A
    // file that took the name since the open is replaced unless it is a folder or a regular
    // file that may not be written. On a failure, with errno set, the file is dropped.
    Failure Commit(bool sync = false);
    // Closes the file and drops it.
    void Discard();

private:
    bool NameUnnamed();
    bool LinkTemporary();
    bool RenameTemporary();

    std::string m_path;
    std::string m_temp;  // the temporary name while the file holds one
    int m_slot = -1;     // where the temporary name is kept for an interrupt
    int m_fd = -1;
    bool m_unnamed = false;
    bool m_replaces = false;
};

// Notes that this process made the folder `path` for the run under way: no file stood in it
// before, so a file written there is not looked for first (one that takes the name meanwhile
// is still replaced whole at the commit).
void NoteFolderMade(std::string_view path);
// Whether the folder of `path` is one noted by NoteFolderMade and not forgotten since.
bool IsInFolderMadeHere(std::string_view path);
// Forgets the folders noted: a run has written into them, and a later run compares its files
// with those it finds there.
void ForgetFoldersMade();

// Lets SIGINT and SIGTERM end the process after removing the files it has not finished (those
// under temporary names; unnamed ones go with the process), saying so in one line on standard
// error; the exit status is 128 + the signal's number. For programs, not for libraries.
void RemoveUnfinishedFilesOnInterrupt();

// For tests: the process raises `signal` at its `write`-th write of a file's text (counting
// from 1), once half of that write's bytes have reached the file. The environment variable
// DREVIK_TEST_SIGNAL_AT_WRITE="WRITE SIGNAL" sets the same for a process started by a test.
void SignalAtWrite(int write, int signal);
// The signal due at this write, or 0; the caller writes half of its bytes and raises it.
int SignalDueAtWrite();

}  // namespace drevik
