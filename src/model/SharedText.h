// A text of the model that many objects hold alike (Java types, variant type names, wrapper
// classes, descriptions, defaults): the process keeps one copy of each distinct text and every
// holder keeps a pointer to it. A held text never changes; assigning or appending makes the
// holder point at another one. Reading is free of locks; making a text is safe from any thread.
#pragma once

#include "CString.h"

#include <string_view>

class SharedText
{
public:
    SharedText() : m_text(&EmptyText()) {}
    SharedText(const char* text) : m_text(&Find(text ? std::string_view(text) : std::string_view())) {}
    SharedText(const CString& text) : m_text(&Find(View(text))) {}

    operator const CString&() const { return *m_text; }
    const CString& Text() const { return *m_text; }
    const char* GetString() const { return m_text->GetString(); }
    int GetLength() const { return m_text->GetLength(); }
    bool IsEmpty() const { return m_text->IsEmpty(); }
    int Find(const char* sub) const { return m_text->Find(sub); }

    void Empty() { m_text = &EmptyText(); }
    SharedText& operator+=(const char* suffix);
    SharedText& operator+=(const CString& suffix) { return *this += suffix.GetString(); }
    // Every oldText replaced by newText.
    void Replace(const char* oldText, const char* newText);

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.m_text == b.m_text; }
    friend bool operator==(const SharedText& a, const char* b) { return *a.m_text == b; }
    friend bool operator!=(const SharedText& a, const char* b) { return *a.m_text != b; }
    friend bool operator==(const SharedText& a, const CString& b) { return *a.m_text == b; }
    friend bool operator!=(const SharedText& a, const CString& b) { return *a.m_text != b; }
    friend CString operator+(const char* a, const SharedText& b) { return a + *b.m_text; }
    friend CString operator+(const SharedText& a, const char* b) { return *a.m_text + b; }
    friend CString operator+(const CString& a, const SharedText& b) { return a + *b.m_text; }
    friend CString operator+(CString&& a, const SharedText& b) { return std::move(a) + *b.m_text; }

private:
    static std::string_view View(const CString& text)
    {
        return std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    static const CString& EmptyText();
    // The one copy of text, made on first use.
    static const CString& Find(std::string_view text);

    const CString* m_text;
};
