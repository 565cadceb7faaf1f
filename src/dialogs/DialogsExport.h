// The dialogs' windows live in a library of their own (src/dialogs/wx) that runs this logic in
// the automation library, where the program's state is: the functions marked
// DREVIK_DIALOGS_LOGIC are those the windows call, and with the automation interface all that
// the automation library exports (it is built with hidden visibility).
#pragma once

#define DREVIK_DIALOGS_LOGIC __attribute__((visibility("default")))
