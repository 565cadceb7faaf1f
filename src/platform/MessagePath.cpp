/*
 * Shortens long texts for messages by keeping kKept bytes at each end. Each cut moves off UTF-8
 * continuation bytes, so that no character is split.
 */
#include "MessagePath.h"

namespace {

constexpr std::size_t kKept = 96;

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

CString drevik::MessagePath(const CString& whole)
{
    const std::string& text = whole.str();
    if (text.size() <= kMessagePathLimit)
        return whole;
    std::size_t head = kKept;
    while (head > 0 && IsContinuation(text[head]))
        --head;
    std::size_t tail = text.size() - kKept;
    while (tail < text.size() && IsContinuation(text[tail]))
        ++tail;
    return CString(text.substr(0, head) + "..." + text.substr(tail));
}
