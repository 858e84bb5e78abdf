/*
 * Supplies the local date, either a fixed one or the system clock's, and parses date text
 * strictly. Today reads the clock on each call, so without a fixed date the result changes at
 * local midnight.
 */
#include "platform/Calendar.h"

#include <charconv>
#include <ctime>

#include "platform/World.h"

namespace eq {

Calendar::Calendar() = default;
Calendar::Calendar(LocalDate fixed) : fixed_(fixed) {}

LocalDate Calendar::Today() const {
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<LocalDate> Calendar::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    LocalDate d;
    auto num = [&](size_t at, size_t len, int& out) {
        const char* b = text.data() + at;
        auto [p, ec] = std::from_chars(b, b + len, out);
        // The whole field must be consumed, so a month written as "1x" fails although from_chars
        // reads the 1.
        return ec == std::errc() && p == b + len;
    };
    if (!num(0, 4, d.year) || !num(5, 2, d.month) || !num(8, 2, d.day)) return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not.
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int days = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    if (d.day > days) return std::nullopt;
    return d;
}

LocalDate DateTime::Now() {
    return World::Current().calendar().Today();
}

}  // namespace eq
