// Calendar — the local date the game sees (the daily gift compares its day of the month).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace eq {

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

class Calendar {
public:
    // The system's local date.
    Calendar();
    // A fixed date (the executable's --date, tests).
    explicit Calendar(LocalDate fixed);

    LocalDate Today() const;
    void SetFixed(LocalDate date) { fixed_ = date; }

    // Parses YYYY-MM-DD (a real calendar day); nothing for anything else.
    static std::optional<LocalDate> Parse(std::string_view text);

private:
    std::optional<LocalDate> fixed_;
};

// Static access to the running World's calendar.
class DateTime {
public:
    static LocalDate Now();
};

}  // namespace eq
