// A text joined from three pieces for a moment (a name or a description on its way to a shared
// text), made in place without the heap unless it is long. The middle piece's first letter may
// be written in upper or lower case (ASCII letters only).
#pragma once

#include "CString.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace drevik {

class JoinedText
{
public:
    enum class FirstLetter { AsItIs, Upper, Lower };

    JoinedText(std::string_view first, std::string_view middle, std::string_view last = {},
               FirstLetter letter = FirstLetter::AsItIs)
    {
        const std::size_t size = first.size() + middle.size() + last.size();
        char* text = m_room;
        if (size > sizeof(m_room)) {
            m_long.resize(size);
            text = m_long.data();
        }
        first.copy(text, first.size());
        middle.copy(text + first.size(), middle.size());
        last.copy(text + first.size() + middle.size(), last.size());
        if (letter != FirstLetter::AsItIs && !middle.empty()) {
            text[first.size()] = letter == FirstLetter::Upper ? AsciiUpper(middle[0]) : AsciiLower(middle[0]);
        }
        m_text = std::string_view(text, size);
    }
    JoinedText(const JoinedText&) = delete;
    JoinedText& operator=(const JoinedText&) = delete;

    std::string_view Text() const { return m_text; }

private:
    char m_room[128];
    std::string m_long;
    std::string_view m_text;
};

}  // namespace drevik
