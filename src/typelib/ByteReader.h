// Bounds-checked little-endian reads from a byte image. Every read reports whether the bytes
// were there; nothing reads past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace drevik::typelib {

// Reads through a raw pointer and size without owning the bytes, so the bytes must outlive this
// reader and every view taken from Bytes or Sub.
class ByteReader
{
public:
    ByteReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Size() const { return m_size; }
    const unsigned char* Data() const { return m_data; }

    // Tests offset + length <= size without forming the sum, so large 64-bit values cannot wrap,
    // and negative values fail. With size 10, offset 8 and length 4, the test 4 <= 10 - 8 fails.
    // An empty range at the very end (offset 10, length 0) passes.
    bool Has(std::int64_t offset, std::int64_t length) const
    {
        return offset >= 0 && length >= 0 && static_cast<std::uint64_t>(offset) <= m_size
               && static_cast<std::uint64_t>(length) <= m_size - static_cast<std::uint64_t>(offset);
    }
    bool U8(std::int64_t offset, std::uint8_t& out) const
    {
        if (!Has(offset, 1)) {
            out = 0;
            return false;
        }
        out = m_data[offset];
        return true;
    }
    bool U16(std::int64_t offset, std::uint16_t& out) const
    {
        if (!Has(offset, 2)) {
            out = 0;
            return false;
        }
        // Built byte by byte, low byte first, so the result depends neither on the host's byte
        // order nor on alignment.
        out = static_cast<std::uint16_t>(m_data[offset] | m_data[offset + 1] << 8);
        return true;
    }
    bool U32(std::int64_t offset, std::uint32_t& out) const
    {
        if (!Has(offset, 4)) {
            out = 0;
            return false;
        }
        out = static_cast<std::uint32_t>(m_data[offset]) | static_cast<std::uint32_t>(m_data[offset + 1]) << 8
              | static_cast<std::uint32_t>(m_data[offset + 2]) << 16
              | static_cast<std::uint32_t>(m_data[offset + 3]) << 24;
        return true;
    }
    bool I32(std::int64_t offset, std::int32_t& out) const
    {
        std::uint32_t v;
        if (!U32(offset, v)) {
            out = 0;
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    bool U64(std::int64_t offset, std::uint64_t& out) const
    {
        std::uint32_t lo = 0, hi = 0;
        // The low word comes first. If either half is out of range, the whole read fails and out
        // is 0.
        if (!U32(offset, lo) || !U32(offset + 4, hi)) {
            out = 0;
            return false;
        }
        out = static_cast<std::uint64_t>(hi) << 32 | lo;
        return true;
    }
    bool Bytes(std::int64_t offset, std::int64_t length, std::string_view& out) const
    {
        // Unlike the numeric reads, a failed read leaves out as it was.
        if (!Has(offset, length))
            return false;
        out = std::string_view(reinterpret_cast<const char*>(m_data + offset),
                               static_cast<std::size_t>(length));
        return true;
    }
    // A view of the bytes [offset, offset + length), or an empty reader when out of range.
    ByteReader Sub(std::int64_t offset, std::int64_t length) const
    {
        // Every read through the empty reader fails, so callers can go on reading from it without
        // first checking the range.
        if (!Has(offset, length))
            return ByteReader(nullptr, 0);
        return ByteReader(m_data + offset, static_cast<std::size_t>(length));
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

}  // namespace drevik::typelib
