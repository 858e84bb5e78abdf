// NumberText — numbers to and from text in the classic "C" form, whatever the user's locale, so
// "0.25" in a table means a quarter on every machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eq {

class NumberText {
public:
    // The whole text must be a finite decimal number with '.' as the decimal point (an optional
    // sign and exponent allowed); anything else, surrounding spaces included, gives nullopt.
    static std::optional<float> ParseFloat(std::string_view text);
    // The whole text must be a decimal integer with an optional sign that fits in an int.
    static std::optional<int> ParseInt(std::string_view text);
    // Whether the text is written as a number that ParseFloat (ParseInt) refuses only because
    // its value lies beyond what a float (an int) holds: "1e308", "99999999999".
    static bool FloatOutOfRange(std::string_view text);
    static bool IntOutOfRange(std::string_view text);

    // Fixed notation with exactly `decimals` digits after the point (none when decimals <= 0).
    static std::string Format(float value, int decimals);
    static std::string Format(int value);
    // General format: the shortest form with at most 7 significant digits, no trailing zeros
    // ("0.25", "1.2", "3").
    static std::string FormatGeneral(float value);

    // Makes the classic locale the process-wide one, for the C library and for C++ streams, so
    // that code outside our parsers (printf, iostreams, libraries) also reads and writes '.'.
    static void UseClassicLocale();

    // The same grammar and results through the C library, for a standard library without
    // floating-point to_chars/from_chars (the browser build's); called by the functions above
    // there, and tested against them everywhere. The C library must be in the "C" locale (the
    // browser's always is; UseClassicLocale makes it so elsewhere).
    struct Portable {
        static std::optional<float> ParseFloat(std::string_view text);
        static std::string Format(float value, int decimals);
        static std::string FormatGeneral(float value);
    };
};

}  // namespace eq
