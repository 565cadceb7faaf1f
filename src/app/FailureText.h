// The texts that report a failure, shared by the front ends: what a caught exception says,
// and the texts of a failed generation run.
#pragma once

#include "Platform.h"

namespace drevik {

// A failure caught by a `catch (...)` handler, as DescribeCaughtFailure tells it.
struct CaughtFailure {
    enum Kind {
        ComError,        // _com_error
        FrameworkError,  // CException and its kinds
        StdException,    // std::exception
        Unknown          // anything else
    };
    Kind kind = Unknown;
    // The HRESULT the failure stands for: the _com_error's own, RPC_E_SERVERFAULT for a file
    // that cannot be written, a COleException's code, E_OUTOFMEMORY, else E_FAIL.
    HRESULT result = E_FAIL;
    // Its own description (for a _com_error without one, the text of its HRESULT); "" when it
    // has none.
    CString description;
    // The file a CFileException names; "" for other failures.
    CString fileName;
};

// Call only inside a catch handler: describes the exception being handled. A CException is
// freed here, so the handler must not throw it on afterwards.
CaughtFailure DescribeCaughtFailure();

// The text of a failed generation run: "Failed to generate proxies: <description> (0x<HRESULT>)"
// for a _com_error, a framework exception's own description, "Failed to generate proxies:
// <what>" for a std::exception, and "Failed to generate proxies." when there is nothing more.
CString RunFailureText(const CaughtFailure& failure);

// The exception's own description, or fallback when it has none.
CString ExceptionText(const CException& e, const char* fallback);

}  // namespace drevik
