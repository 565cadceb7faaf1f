// drevik [/silent] typelib-mapping.txt: generates the Java files of the type libraries that the
// mapping file lists. Exit status 0 for a completed run and for the usage text asked for, 2
// without a mapping file, 1 on every failure.
#include "CWembrelApp.h"
#include "ReplacementFile.h"

#include <cstdio>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // The heap grows 2 MiB at a time. A type library is read whole into one block: taken from
    // the heap's spare space instead of a mapping of its own, its pages go on to hold the model
    // once the library is parsed, rather than being handed back and faulted in anew.
    mallopt(M_TOP_PAD, 2 << 20);
#endif
    // An interrupted run leaves no file it had not finished.
    drevik::RemoveUnfinishedFilesOnInterrupt();
    try {
        theApp.SetArguments(argc - 1, argv + 1);
        const BOOL completed = theApp.InitInstance();
        const int code = theApp.ExitInstance();
        return completed ? code : drevik::DREVIK_EXIT_FAILURE;
    } catch (const drevik::CAppExit& exit) {
        std::fflush(stdout);
        return exit.m_nStatus;
    } catch (...) {
        MessageBoxA(nullptr, "Failed to generate proxies: an unexpected failure ended the run.", "Error",
                    MB_ICONERROR);
        std::fputs("error\n", stdout);
        std::fflush(stdout);
        return drevik::DREVIK_EXIT_FAILURE;
    }
}
