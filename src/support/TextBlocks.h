// Copies of texts kept in large blocks that never move, so that views of them stay valid as
// long as the blocks: for the sets of texts a pass looks up, without a heap text for each.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace drevik {

class TextBlocks
{
public:
    // A view of a copy of text.
    std::string_view Keep(std::string_view text)
    {
        constexpr std::size_t kBlock = 1 << 14;
        if (m_free < text.size()) {
            const std::size_t size = text.size() > kBlock ? text.size() : kBlock;
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            m_next = m_blocks.back().get();
            m_free = size;
        }
        char* const at = m_next;
        text.copy(at, text.size());
        m_next += text.size();
        m_free -= text.size();
        return std::string_view(at, text.size());
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_free = 0;
};

}  // namespace drevik
