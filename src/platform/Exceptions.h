// The framework's exceptions: CException, CFileException (a file that cannot be opened,
// read or written) and COleException (a failed HRESULT), thrown by pointer.
#pragma once

#include "CString.h"

class CException
{
public:
    virtual ~CException() = default;
    // Text describing the failure; FALSE when there is none.
    virtual BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const;
    // Shows the description in a message box (error icon).
    virtual int ReportError(UINT type = 0x10 /* MB_ICONERROR */, UINT messageId = 0) const;
    // Exceptions are thrown by pointer and freed by the catcher with Delete().
    void Delete() { delete this; }
};

class CFileException : public CException
{
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {}
    // "<file name> was not found." style text naming the file and the cause.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
    CString GetErrorText() const;

    // The cause that an errno value maps to.
    static int OsErrorToCause(int err);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// The framework's exception for a failed HRESULT.
class COleException : public CException
{
public:
    // description says what failed, when the code that raises it can tell.
    explicit COleException(SCODE sc, CString description = CString())
        : m_sc(sc), m_strDescription(std::move(description))
    {}
    // The description, else "The operation failed with error 0x<code>.".
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const override;
    SCODE m_sc;
    CString m_strDescription;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void AfxThrowOleException(SCODE sc, const CString& description = CString());
