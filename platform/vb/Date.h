#pragma once
// The language's Date: days since 1899-12-30 with the time of day as the
// fraction. Dates before that day count backwards, the fraction still
// running forwards through the day (-1.25 is 1899-12-29 06:00).

#include "platform/vb/Error.h"

class QDateTime;

namespace vb {

struct Date {
    double value = 0;
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

Date MakeDate(const DateParts& parts);
// The calendar parts, rounded to the nearest second.
DateParts SplitDate(Date date);

Date FromDateTime(const QDateTime& local);
QDateTime ToDateTime(Date date);

// The language's Format for dates: the named formats "Medium Date"
// ("14-Dec-26") and "Short Time" ("09:48"), or a pattern of the tokens
// yyyy, yy, mmm, mm, m, dd, d, hh, h, nn, n, ss, s (any case); "m" and "mm"
// right after an hour token stand for minutes. "/" and ":" are the date and
// time separators; anything else is copied.
String Format(Date date, const String& pattern);

} // namespace vb
