// A text of the model that many objects hold alike (Java types, variant type names, wrapper
// classes, descriptions, defaults): the process keeps one copy of each distinct text and every
// holder keeps its number, four bytes. A held text never changes; assigning or appending makes
// the holder name another one. Reading is free of locks; making a text is safe from any thread.
#pragma once

#include "CString.h"

#include <atomic>
#include <cstdint>
#include <string_view>

namespace drevik {

class SharedText
{
public:
    SharedText() = default;
    SharedText(const char* text) : m_index(Find(text ? std::string_view(text) : std::string_view())) {}
    SharedText(const CString& text) : m_index(Find(View(text))) {}
    explicit SharedText(std::string_view text) : m_index(Find(text)) {}

    operator const CString&() const { return Text(); }
    const CString& Text() const { return Text(m_index); }
    const char* GetString() const { return Text().GetString(); }
    int GetLength() const { return Text().GetLength(); }
    bool IsEmpty() const { return m_index == 0; }
    // A number that equal texts share and other texts do not: a set of texts can hold it.
    std::uint32_t Number() const { return m_index; }
    int Find(const char* sub) const { return Text().Find(sub); }

    void Empty() { m_index = 0; }
    SharedText& operator+=(const char* suffix);
    SharedText& operator+=(const CString& suffix) { return *this += suffix.GetString(); }
    // Every oldText replaced by newText.
    void Replace(const char* oldText, const char* newText);

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.m_index == b.m_index; }
    friend bool operator==(const SharedText& a, const char* b) { return a.Text() == b; }
    friend bool operator!=(const SharedText& a, const char* b) { return a.Text() != b; }
    friend bool operator==(const SharedText& a, const CString& b) { return a.Text() == b; }
    friend bool operator!=(const SharedText& a, const CString& b) { return a.Text() != b; }
    friend CString operator+(const char* a, const SharedText& b) { return a + b.Text(); }
    friend CString operator+(const SharedText& a, const char* b) { return a.Text() + b; }
    friend CString operator+(const CString& a, const SharedText& b) { return a + b.Text(); }
    friend CString operator+(CString&& a, const SharedText& b) { return std::move(a) + b.Text(); }

    // The texts by number, in chunks that never move once made; number 0 is "". A holder got
    // its number from the thread that made the text, in an ordered way, so it reads the chunk
    // without ordering of its own.
    static constexpr std::uint32_t kChunkSize = 4096;
    static constexpr std::uint32_t kChunks = 4096;
    struct Table {
        std::atomic<CString*> chunks[kChunks];
    };

private:
    static const CString& Text(std::uint32_t index)
    {
        return g_texts.chunks[index / kChunkSize].load(std::memory_order_relaxed)[index % kChunkSize];
    }
    static std::string_view View(const CString& text)
    {
        return std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    // The number of the one copy of text, made on first use.
    static std::uint32_t Find(std::string_view text);
    static std::uint32_t FindShared(std::string_view text, std::uint64_t hash);

    static Table g_texts;
    std::uint32_t m_index = 0;
};

}  // namespace drevik
