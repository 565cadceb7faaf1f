// Default values and constants: packed into the value word or stored, typed, in the custom-data
// segment; every VARIANT kind a library can hold, and the ones it cannot.
#include "MsftReader.h"
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {
namespace {

struct ValueCase {
    const char* name;
    std::int32_t word;   // negative: packed; else the offset of `stored`
    std::string stored;  // custom-data bytes
    bool readable;
    const char* text;  // VariantText of the result
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

class ValueTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueTest, DecodesTheValue)
{
    const ValueCase& c = GetParam();
    const std::string segment = std::string(4, '\x57') + c.stored;  // value at offset 4
    const ByteReader data(reinterpret_cast<const unsigned char*>(segment.data()), segment.size());
    VARIANT value;
    EXPECT_EQ(DecodeMsftValue(data, c.word, 1252, value), c.readable);
    if (c.readable) {
        EXPECT_EQ(VariantText(value), c.text);
    }
    VariantClear(&value);
}

const ValueCase kValues[] = {
    // Packed: VT in bits 26-30, the payload read at the VT's width.
    {"PackedI4", static_cast<std::int32_t>(0x8C00002Au), "", true, "I4 42"},
    {"PackedI2Negative", static_cast<std::int32_t>(0x8800FFFDu), "", true, "I2 -3"},
    {"PackedBoolTrue", static_cast<std::int32_t>(0xAC00FFFFu), "", true, "BOOL -1"},
    {"PackedUI1", static_cast<std::int32_t>(0xC40000C8u), "", true, "UI1 200"},
    {"PackedNullDispatch", static_cast<std::int32_t>(0xA4000000u), "", true, "DISPATCH null"},
    {"PackedPointerKind", static_cast<std::int32_t>(0xE8000000u), "", false, ""},  // VT_PTR
    // Stored: a VT word, then the payload.
    {"StoredI4Negative", 4, Bytes({3, 0, 0xFC, 0xFF, 0xFF, 0xFF}), true, "I4 -4"},
    {"StoredI2", 4, Bytes({2, 0, 0x34, 0x12, 0, 0}), true, "I2 4660"},
    {"StoredI1", 4, Bytes({16, 0, 0x80, 0, 0, 0}), true, "I1 -128"},
    {"StoredUI2", 4, Bytes({18, 0, 0xFF, 0xFF, 0, 0}), true, "UI2 65535"},
    {"StoredUI4", 4, Bytes({19, 0, 0xFF, 0xFF, 0xFF, 0xFF}), true, "UI4 4294967295"},
    {"StoredUINT", 4, Bytes({23, 0, 7, 0, 0, 0}), true, "UINT 7"},
    {"StoredR4", 4, Bytes({4, 0, 0, 0, 0xC0, 0x3F}), true, "R4 1.5"},
    {"StoredR8", 4, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}), true, "R8 -2.5"},
    {"StoredDate", 4, Bytes({7, 0, 0, 0, 0, 0, 0, 0x40, 0xDF, 0x40}), true, "DATE 32000"},
    {"StoredCurrency", 4, Bytes({6, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}), true, "CY 10000/10000"},
    {"StoredI8", 4, Bytes({20, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}), true, "I8 -9223372036854775808"},
    {"StoredUI8", 4, Bytes({21, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), true,
     "UI8 18446744073709551615"},
    {"StoredBool", 4, Bytes({11, 0, 0, 0, 0, 0}), true, "BOOL 0"},
    {"StoredError", 4, Bytes({10, 0, 0x05, 0x40, 0x00, 0x80}), true, "ERROR 0x80004005"},
    {"StoredHresultAsError", 4, Bytes({25, 0, 0x05, 0x40, 0x00, 0x80}), true, "ERROR 0x80004005"},
    {"StoredDecimal", 4, Bytes({14, 0, 0, 0, 2, 0x80, 0, 0, 0, 0, 0x39, 0x30, 0, 0, 0, 0, 0, 0}), true,
     "DECIMAL sign 128 scale 2 000000000000000000003039"},
    {"StoredText", 4, Bytes({8, 0, 5, 0, 0, 0, 'c', 'a', 'f', 0xE9, '!'}), true, "BSTR \"caf\xC3\xA9!\""},
    {"StoredNullText", 4, Bytes({8, 0, 0xFF, 0xFF, 0xFF, 0xFF}), true, "BSTR null"},
    {"StoredEmpty", 4, Bytes({0, 0}), true, "EMPTY"},
    {"StoredNull", 4, Bytes({1, 0}), true, "NULL"},
    {"StoredNullUnknown", 4, Bytes({13, 0}), true, "UNKNOWN null"},
    // Damaged: cut payloads, offsets outside the segment, kinds without a value form.
    {"TextLongerThanSegment", 4, Bytes({8, 0, 50, 0, 0, 0, 'a'}), false, ""},
    {"R8Cut", 4, Bytes({5, 0, 0, 0, 0, 0}), false, ""},
    {"OffsetOutside", 4000, "", false, ""},
    {"StoredPointerKind", 4, Bytes({26, 0, 0, 0, 0, 0}), false, ""},
    {"StoredByRef", 4, Bytes({3, 0x40, 1, 0, 0, 0}), false, ""},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ValueTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drevik::typelib::test
