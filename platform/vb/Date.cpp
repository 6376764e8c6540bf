/*
 * Converts between the language's Date number, calendar parts, Qt date-times and formatted text.
 * MakeDate and SplitDate do the arithmetic over Qt's Julian day numbers. FromDateTime, ToDateTime
 * and Format all go through them, so every conversion follows one sign rule for dates before day
 * 0.
 */
#include "platform/vb/Date.h"

#include <QDateTime>
#include <cctype>
#include <cmath>
#include <string_view>

namespace vb {

namespace {

// Julian day of day 0 (1899-12-30).
constexpr qint64 kEpochJulianDay = 2415019;
constexpr int kSecondsPerDay = 86400;

// Pads with leading zeros up to minDigits: 5 with 2 gives "05"; a longer number is kept whole.
void appendNumber(String& out, int value, int minDigits) {
    String digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The next run of one repeated letter, or a single other character.
std::string_view nextToken(std::string_view pattern, size_t pos) {
    // Letters group without regard to case, so "Mm" is one token; any non-letter is a token of one
    // character.
    size_t end = pos + 1;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[pos])));
    if (std::isalpha(static_cast<unsigned char>(c)))
        while (end < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[end])) == c)
            ++end;
    return pattern.substr(pos, end - pos);
}

String lower(std::string_view s) {
    String out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

Date MakeDate(const DateParts& p) {
    const qint64 day = QDate(p.year, p.month, p.day).toJulianDay() - kEpochJulianDay;
    const double time =
        (p.hour * 3600.0 + p.minute * 60.0 + p.second) / static_cast<double>(kSecondsPerDay);
    // For negative days the time is subtracted so the fraction still runs forward: 1899-12-29
    // 06:00 is day -1 and 0.25, giving -1.25.
    return Date{day >= 0 ? day + time : day - time};
}

DateParts SplitDate(Date date) {
    // trunc moves toward zero, so -1.25 splits into day -1 and a fraction whose size, 0.25, gives
    // 21600 seconds, that is 06:00.
    qint64 day = static_cast<qint64>(std::trunc(date.value));
    qint64 seconds = std::llround(std::fabs(date.value - day) * kSecondsPerDay);
    // For example 0.9999999 rounds to 86400 seconds and becomes 00:00:00 of day 1.
    if (seconds >= kSecondsPerDay) { // rounded up into the next calendar day
        seconds -= kSecondsPerDay;
        ++day;
    }
    const QDate d = QDate::fromJulianDay(day + kEpochJulianDay);
    return DateParts{d.year(),
                     d.month(),
                     d.day(),
                     static_cast<int>(seconds / 3600),
                     static_cast<int>(seconds / 60 % 60),
                     static_cast<int>(seconds % 60)};
}

Date FromDateTime(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    Date date = MakeDate({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
    // Milliseconds are added away from zero, following MakeDate's sign rule.
    const double ms = t.msec() / (1000.0 * kSecondsPerDay);
    date.value += date.value >= 0 ? ms : -ms;
    return date;
}

QDateTime ToDateTime(Date date) {
    // Milliseconds are lost, since SplitDate rounds to whole seconds.
    const DateParts p = SplitDate(date);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

String Format(Date date, const String& pattern) {
    const String named = lower(pattern);
    if (named == "medium date") return Format(date, "dd-mmm-yy");
    if (named == "short time") return Format(date, "hh:nn");

    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const DateParts p = SplitDate(date);
    const std::string_view text = pattern;
    String out;
    String previous; // the last date or time token, for telling minutes from months
    for (size_t pos = 0; pos < text.size();) {
        const std::string_view raw = nextToken(text, pos);
        pos += raw.size();
        const String token = lower(raw);
        // Only a recognized token updates previous, so separators between tokens do not count: in
        // "hh:mm" the mm gives minutes, in "mm/dd" the month.
        const bool afterHour = previous == "h" || previous == "hh";
        if (token == "yyyy")
            appendNumber(out, p.year, 4);
        else if (token == "yy")
            appendNumber(out, p.year % 100, 2);
        else if (token == "mmm")
            out += months[p.month - 1];
        else if (token == "n" || token == "nn" || (afterHour && (token == "m" || token == "mm")))
            appendNumber(out, p.minute, token.size());
        else if (token == "m" || token == "mm")
            appendNumber(out, p.month, token.size());
        else if (token == "d" || token == "dd")
            appendNumber(out, p.day, token.size());
        else if (token == "h" || token == "hh")
            appendNumber(out, p.hour, token.size());
        else if (token == "s" || token == "ss")
            appendNumber(out, p.second, token.size());
        else {
            // Separators and unknown runs such as "mmmm" or "yyy" are copied as written and leave
            // previous unchanged.
            out += raw;
            continue;
        }
        previous = token;
    }
    return out;
}

} // namespace vb
