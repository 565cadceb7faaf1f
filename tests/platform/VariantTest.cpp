/*
 * Tests the VARIANT and BSTR layer. It covers VariantChangeType to VT_BSTR for each value type,
 * conversions that fail, VariantCopy, BSTR lengths, the reuse of freed string blocks across
 * threads, and _com_error. The parameterized suite builds each VARIANT through a fill lambda,
 * converts it with the case's flags and compares the UTF-8 of the result, so one test body checks
 * every kind.
 */
#include "ComBase.h"
#include "DateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// One conversion case: fill sets vt and the matching union member, flags go to VariantChangeType,
// and expected is the UTF-8 text of the result.
struct TextCase {
    const char* name;
    // For the Bstr case, fill allocates a string that the test's VariantClear frees.
    std::function<void(VARIANT&)> fill;
    USHORT flags;
    const char* expected;
};

class VariantToText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(VariantToText, ConvertsWithInvariantFormatting)
{
    // VariantInit sets VT_EMPTY, so the Empty case needs a fill that does nothing.
    VARIANT v;
    VariantInit(&v);
    GetParam().fill(v);
    VARIANT text;
    VariantInit(&text);
    // With flags 0 a boolean prints as a number, while VARIANT_ALPHABOOL spells it out.
    ASSERT_EQ(VariantChangeType(&text, &v, GetParam().flags, VT_BSTR), S_OK);
    ASSERT_EQ(text.vt, VT_BSTR);
    EXPECT_EQ(BstrToUtf8(text.bstrVal), GetParam().expected);
    // Both are cleared: text owns the new BSTR, and v owns the Bstr case's string.
    VariantClear(&text);
    VariantClear(&v);
}

// Builds a DECIMAL whose value is the 96-bit integer hi:mid:lo divided by 10 to the power scale,
// negated when negative; for example, (true, 2, 0, 0, 12345) is -123.45.
DECIMAL MakeDecimal(bool negative, BYTE scale, ULONG hi, ULONG mid, ULONG lo)
{
    DECIMAL d{};
    d.sign = negative ? DECIMAL_NEG : 0;
    d.scale = scale;
    d.Hi32 = hi;
    d.Mid32 = mid;
    d.Lo32 = lo;
    return d;
}

INSTANTIATE_TEST_SUITE_P(AllConstantKinds, VariantToText,
                         ::testing::Values(TextCase{"Empty", [](VARIANT&) {}, 0, ""},
                                           TextCase{"Null", [](VARIANT& v) { v.vt = VT_NULL; }, 0, ""},
                                           TextCase{"I1",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_I1;
                                                        // A negative signed byte must print as -5, which
                                                        // shows it is read as signed.
                                                        v.cVal = -5;
                                                    },
                                                    0, "-5"},
                                           TextCase{"UI1",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_UI1;
                                                        v.bVal = 200;
                                                    },
                                                    0, "200"},
                                           TextCase{"I2",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_I2;
                                                        v.iVal = -32768;
                                                    },
                                                    0, "-32768"},
                                           TextCase{"UI2",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_UI2;
                                                        v.uiVal = 65535;
                                                    },
                                                    0, "65535"},
                                           TextCase{"I4",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_I4;
                                                        // It is written as -2147483647 - 1 because
                                                        // 2147483648 does not fit an int literal, so
                                                        // negating it would not give an int.
                                                        v.lVal = -2147483647 - 1;
                                                    },
                                                    0, "-2147483648"},
                                           TextCase{"UI4",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_UI4;
                                                        v.ulVal = 4294967295u;
                                                    },
                                                    0, "4294967295"},
                                           TextCase{"I8",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_I8;
                                                        v.llVal = -9223372036854775807LL - 1;
                                                    },
                                                    0, "-9223372036854775808"},
                                           TextCase{"UI8",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_UI8;
                                                        v.ullVal = 18446744073709551615ULL;
                                                    },
                                                    0, "18446744073709551615"},
                                           TextCase{"INT",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_INT;
                                                        v.intVal = 7;
                                                    },
                                                    0, "7"},
                                           TextCase{"UINT",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_UINT;
                                                        v.uintVal = 8;
                                                    },
                                                    0, "8"},
                                           TextCase{"ERROR",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_ERROR;
                                                        // VT_ERROR prints the SCODE as a signed 32-bit
                                                        // decimal, so this code, with its top bit set, comes
                                                        // out negative.
                                                        v.scode = DISP_E_PARAMNOTFOUND;
                                                    },
                                                    0, "-2147352572"},
                                           TextCase{"R4",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_R4;
                                                        v.fltVal = 1.5f;
                                                    },
                                                    0, "1.5"},
                                           TextCase{"R4Rounded",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_R4;
                                                        // 0.1f is not exact in binary, and the expected
                                                        // "0.1" shows that an R4 is printed at float
                                                        // precision rather than as a widened double.
                                                        v.fltVal = 0.1f;
                                                    },
                                                    0, "0.1"},
                                           TextCase{"R8",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_R8;
                                                        v.dblVal = -0.25;
                                                    },
                                                    0, "-0.25"},
                                           TextCase{"R8Large",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_R8;
                                                        // Large and small magnitudes switch to exponent form
                                                        // with an upper-case E, a sign and two exponent
                                                        // digits: 1e20 gives "1E+20" and 1.5e-7 gives
                                                        // "1.5E-07".
                                                        v.dblVal = 1e20;
                                                    },
                                                    0, "1E+20"},
                                           TextCase{"R8Small",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_R8;
                                                        v.dblVal = 1.5e-7;
                                                    },
                                                    0, "1.5E-07"},
                                           TextCase{"BoolTrue",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_BOOL;
                                                        // Without VARIANT_ALPHABOOL, VARIANT_TRUE prints as
                                                        // its numeric value, -1.
                                                        v.boolVal = VARIANT_TRUE;
                                                    },
                                                    0, "-1"},
                                           TextCase{"BoolFalseAlpha",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_BOOL;
                                                        v.boolVal = VARIANT_FALSE;
                                                    },
                                                    VARIANT_ALPHABOOL, "False"},
                                           TextCase{"CY",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_CY;
                                                        // CY is an integer scaled by 10000: 12345000 / 10000
                                                        // = 1234.5, with the trailing zeros dropped.
                                                        v.cyVal.int64 = 12345000;
                                                    },
                                                    0, "1234.5"},
                                           TextCase{"CYNegative",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_CY;
                                                        // -1 is the smallest negative step, so the text
                                                        // keeps both the sign and the leading zero: -0.0001.
                                                        v.cyVal.int64 = -1;
                                                    },
                                                    0, "-0.0001"},
                                           TextCase{"Decimal",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_DECIMAL;
                                                        v.decVal = MakeDecimal(true, 2, 0, 0, 12345);
                                                    },
                                                    0, "-123.45"},
                                           TextCase{"DecimalWide",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_DECIMAL;
                                                        // Hi32 = 1 with the other words zero is 2^64 =
                                                        // 18446744073709551616, which no 64-bit integer can
                                                        // hold, so the conversion must use all 96 bits.
                                                        v.decVal = MakeDecimal(false, 0, 1, 0, 0);
                                                    },
                                                    0, "18446744073709551616"},
                                           TextCase{"DecimalFraction",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_DECIMAL;
                                                        // 50 at scale 3 is 0.050, and the trailing zero is
                                                        // dropped to give "0.05".
                                                        v.decVal = MakeDecimal(false, 3, 0, 0, 50);
                                                    },
                                                    0, "0.05"},
                                           TextCase{"Date",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_DATE;
                                                        // The fraction 0.5 of a day becomes 12:00:00 PM on a
                                                        // 12-hour clock, while the integer part picks the
                                                        // day.
                                                        v.date = 45244.0 + 0.5;
                                                    },
                                                    0, "11/14/2023 12:00:00 PM"},
                                           TextCase{"Bstr",
                                                    [](VARIANT& v) {
                                                        v.vt = VT_BSTR;
                                                        // The UTF-8 text goes in through
                                                        // SysAllocStringFromUtf8 and must come back byte for
                                                        // byte, so both directions keep non-ASCII
                                                        // characters.
                                                        v.bstrVal = SysAllocStringFromUtf8("caf\xC3\xA9");
                                                    },
                                                    0, "caf\xC3\xA9"}),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             // Each case's name becomes its test name, so the names must be unique
                             // and valid as identifiers.
                             return std::string(info.param.name);
                         });

TEST(VariantToTextFailures, NonValueTypesAreRefused)
{
    VARIANT v;
    VariantInit(&v);
    VARIANT out;
    VariantInit(&out);
    // VT_UNKNOWN holds an interface rather than a value, so converting it to text fails.
    v.vt = VT_UNKNOWN;
    EXPECT_TRUE(FAILED(VariantChangeType(&out, &v, 0, VT_BSTR)));
    // A by-reference VT_I4 is refused as well, even though a VT_I4 held by value converts.
    v.vt = VT_I4 | VT_BYREF;
    EXPECT_TRUE(FAILED(VariantChangeType(&out, &v, 0, VT_BSTR)));
    EXPECT_EQ(out.vt, VT_EMPTY);  // a failed conversion leaves the destination alone
}

TEST(VariantCopyTest, CopiesTextDeeplyAndConvertsInPlace)
{
    VARIANT src;
    VariantInit(&src);
    src.vt = VT_BSTR;
    src.bstrVal = SysAllocStringFromUtf8("abc");
    VARIANT copy;
    VariantInit(&copy);
    // VariantCopy allocates a new BSTR: the pointers differ, and the copy still reads "abc" after
    // the source is cleared.
    ASSERT_EQ(VariantCopy(&copy, &src), S_OK);
    EXPECT_NE(copy.bstrVal, src.bstrVal);
    VariantClear(&src);
    EXPECT_EQ(BstrToUtf8(copy.bstrVal), "abc");
    VariantClear(&copy);

    VARIANT n;
    VariantInit(&n);
    n.vt = VT_I2;
    n.iVal = 12;
    // The source and destination are the same VARIANT, so the I2 must be read before its slot is
    // overwritten with the BSTR.
    ASSERT_EQ(VariantChangeType(&n, &n, 0, VT_BSTR), S_OK);
    EXPECT_EQ(BstrToUtf8(n.bstrVal), "12");
    VariantClear(&n);
}

TEST(BstrTest, KeepsEmbeddedZerosAndLength)
{
    const OLECHAR text[] = {u'a', 0, u'b'};
    // The 3 units are copied including the embedded zero: SysStringLen gives 3, SysStringByteLen
    // gives 6 bytes (2 per unit), and one more zero follows at b[3].
    BSTR b = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(SysStringByteLen(b), 6u);
    EXPECT_EQ(b[3], 0);
    SysFreeString(b);
    // A null BSTR counts as an empty string, with length 0 and empty UTF-8.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(BstrToUtf8(nullptr), "");
}

TEST(BstrTest, StringsMadeFromFreedBlocksHoldOnlyTheirOwnText)
{
    // Strings of many lengths are made and freed, then made again from the freed blocks on
    // this thread and on another: each has its own length, text and terminating zero.
    const auto make = [](std::size_t length, char16_t fill) {
        const std::u16string text(length, fill);
        // For length 0 a null source is passed, and check still requires a non-null empty string
        // back.
        return SysAllocStringLen(length ? text.data() : nullptr, static_cast<UINT>(length));
    };
    const auto check = [](BSTR b, std::size_t length, char16_t fill) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SysStringLen(b), length);
        for (std::size_t i = 0; i < length; ++i)
            ASSERT_EQ(b[i], fill) << length;
        // The zero at b[length] shows that a reused block holds no leftover text past the new
        // length.
        EXPECT_EQ(b[length], 0) << length;
    };
    const std::size_t lengths[] = {0, 1, 11, 12, 27, 28, 100, 251, 252, 300};
    for (int round = 0; round < 3; ++round) {
        std::vector<BSTR> made;
        for (std::size_t length : lengths)
            made.push_back(make(length, static_cast<char16_t>(u'a' + round)));
        for (std::size_t i = 0; i < made.size(); ++i)
            check(made[i], lengths[i], static_cast<char16_t>(u'a' + round));
        // Freed in the other order, so that blocks go back to other sizes' strings too.
        for (auto b = made.rbegin(); b != made.rend(); ++b)
            SysFreeString(*b);
    }
    BSTR fromHere = make(40, u'x');
    std::thread([&] {
        check(fromHere, 40, u'x');
        // Freeing must work on a thread that did not allocate the string, and a string made there
        // afterwards is checked the same way.
        SysFreeString(fromHere);  // freed on a thread that did not make it
        BSTR there = make(40, u'y');
        check(there, 40, u'y');
        SysFreeString(there);
    }).join();
    // SysAllocString measures the zero-terminated text itself, after the blocks have been freed on
    // both threads.
    BSTR text = SysAllocString(u"reused");
    EXPECT_EQ(BstrToUtf8(text), "reused");
    SysFreeString(text);
}

TEST(ComErrorTest, CarriesItsHresult)
{
    try {
        // _com_issue_error throws a _com_error, so FAIL is reached only if the call returns.
        _com_issue_error(static_cast<HRESULT>(0x80022222u));
        FAIL();
    } catch (const _com_error& e) {
        // Error() returns the HRESULT unchanged, and the cast to unsigned compares the bit
        // pattern.
        EXPECT_EQ(static_cast<unsigned>(e.Error()), 0x80022222u);
    }
}

}  // namespace
