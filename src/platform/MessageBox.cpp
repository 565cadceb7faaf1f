/*
 * Shows message boxes as text on standard error. The answer comes from a table indexed by the
 * button style in the low four bits of type and the default-button number in bits 8 to 11.
 * AfxMessageBox only adds a caption taken from the executable's name.
 */
#include "MessageBox.h"

#include "CString.h"
#include "ResourceModule.h"

#include <cstdio>
#include <cstring>

int MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    // Standard output first, so the order of stdout texts and boxes holds.
    std::fflush(stdout);
    const char* body = text ? text : "";
    std::size_t length = std::strlen(body);
    std::fprintf(stderr, "%s: %s%s", caption ? caption : "Error", body,
                 length && body[length - 1] == '\n' ? "" : "\n");
    std::fflush(stderr);
    // Rows with fewer than three buttons repeat their last one, so MB_YESNO|MB_DEFBUTTON3 answers
    // IDNO.
    static const int kButtons[6][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                       {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                       {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
    UINT buttons = type & 0xF;
    UINT defaultButton = (type >> 8) & 0xF;
    return buttons < 6 && defaultButton < 3 ? kButtons[buttons][defaultButton] : IDOK;
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    char path[4096];
    CString name("drevik");
    if (GetModuleFileNameA(nullptr, path, sizeof path) > 0) {
        CString full(path);
        // With no slash, ReverseFind gives -1 and Mid(0) keeps the whole name. A dot at position 0
        // is not cut, so ".x" stays ".x".
        name = full.Mid(full.ReverseFind('/') + 1);
        int dot = name.ReverseFind('.');
        if (dot > 0)
            name = name.Left(dot);
    }
    return MessageBoxA(nullptr, text, name, type);
}
