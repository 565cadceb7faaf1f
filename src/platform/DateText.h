// Dates as OLE Automation DATE values (days since 30 December 1899, the fraction being the
// time of day) and their text in the en-US short form "M/D/YYYY h:mm:ss AM".
#pragma once

#include "CString.h"

#include <ctime>

namespace drevik {

// Now as local time, or the instant in $SOURCE_DATE_EPOCH (taken as UTC) when that is set to
// a whole number of seconds.
DATE GetGenerationDate();

// "M/D/YYYY h:mm:ss AM"; the time is left out when it is exactly midnight, the date when it
// is 12/30/1899 (day 0).
CString FormatDateText(DATE date);

// Calendar conversions (whole seconds).
DATE DateFromTm(const std::tm& tm);
bool TmFromDate(DATE date, std::tm& tm);

}  // namespace drevik
