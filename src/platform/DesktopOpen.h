// Starting other programs: a document opened with the desktop's program for it, through
// "xdg-open". Programs are started from an argument list, never through a shell, so no text
// of a path is read as a command. Tests put a starter of their own in place of the real one.
#pragma once

#include "CString.h"

#include <functional>
#include <string>
#include <vector>

namespace drevik {

// Starts argv[0] (looked up on PATH when it holds no "/") with the arguments that follow;
// true when it started. The program is not waited for; it is reaped when it ends.
bool StartProgram(const std::vector<std::string>& argv);

// What starts programs for OpenDocumentWithDesktop; an empty one puts StartProgram back.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;
void SetProgramStarter(ProgramStarter starter);

// Opens the document with the desktop's program for it ("xdg-open" document); true when
// xdg-open started.
bool OpenDocumentWithDesktop(const CString& document);

}  // namespace drevik
