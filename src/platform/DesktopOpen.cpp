/*
 * Starts programs without waiting for them, and opens documents through xdg-open with the
 * installed starter or, when none is set, StartProgram.
 */
#include "DesktopOpen.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace drevik {

namespace {

ProgramStarter& Starter()
{
    static ProgramStarter starter;
    return starter;
}

}  // namespace

bool StartProgram(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    // The pointers borrow argv's strings, which stay alive through posix_spawnp; the list must end
    // in a null pointer.
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    // Reaped when it ends, so that no finished child stays behind as a zombie.
    std::thread([pid] {
        int status = 0;
        // waitpid is retried when a signal interrupts it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void SetProgramStarter(ProgramStarter starter)
{
    Starter() = std::move(starter);
}

bool OpenDocumentWithDesktop(const CString& document)
{
    const std::vector<std::string> argv{"xdg-open", document.str()};
    // An empty std::function tests false, so after SetProgramStarter with an empty one
    // StartProgram is used.
    return Starter() ? Starter()(argv) : StartProgram(argv);
}

}  // namespace drevik
