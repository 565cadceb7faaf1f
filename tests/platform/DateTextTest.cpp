#include "DateText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, UsesTheUsShortForm)
{
    struct Case {
        DATE date;
        const char* text;
    } cases[] = {
        {45244.0 + (22 * 3600 + 13 * 60 + 20) / 86400.0, "11/14/2023 10:13:20 PM"},
        {45244.0, "11/14/2023"},                             // midnight: date alone
        {45244.0 + 0.5, "11/14/2023 12:00:00 PM"},           // noon
        {45244.0 + 59 / 86400.0, "11/14/2023 12:00:59 AM"},  // just after midnight
        {36585.0 + 9.5 / 24, "2/29/2000 9:30:00 AM"},
        {0.0, "12:00:00 AM"},  // day zero: time alone
        {0.25, "6:00:00 AM"},
        {-1.25, "12/29/1899 6:00:00 AM"},  // before day zero the time still counts forward
        {45244.99999999, "11/15/2023"},    // rounds to the next midnight
    };
    for (const Case& c : cases)
        EXPECT_EQ(drevik::FormatDateText(c.date), c.text) << c.date;
}

TEST(DateText, SourceDateEpochFixesTheGenerationDate)
{
    drevik::test::ScopedEnv epoch("SOURCE_DATE_EPOCH", std::to_string(drevik::test::kTestEpoch));
    EXPECT_EQ(drevik::FormatDateText(drevik::GetGenerationDate()), "11/14/2023 10:13:20 PM");
}

TEST(DateText, MalformedSourceDateEpochFallsBackToNow)
{
    drevik::test::ScopedEnv epoch("SOURCE_DATE_EPOCH", std::string("17000x"));
    DATE now = drevik::GetGenerationDate();
    EXPECT_GT(now, 45244.0);  // later than the fixed test date
}

TEST(DateText, CalendarRoundTrip)
{
    std::tm tm{};
    tm.tm_year = 9999 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 31;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 59;
    std::tm back{};
    ASSERT_TRUE(drevik::TmFromDate(drevik::DateFromTm(tm), back));
    EXPECT_EQ(back.tm_year, tm.tm_year);
    EXPECT_EQ(back.tm_mday, 31);
    EXPECT_EQ(back.tm_sec, 59);
    EXPECT_EQ(drevik::FormatDateText(1e300), "");  // out of range: no text
}

}  // namespace
