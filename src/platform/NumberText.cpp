#include "platform/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <system_error>

// Where the standard library has floating-point to_chars/from_chars (libstdc++), the game uses
// them; the browser build's library has only the integer ones and uses the portable forms below.
#if defined(__cpp_lib_to_chars)
#define EQ_FLOAT_CHARCONV 1
#else
#define EQ_FLOAT_CHARCONV 0
#endif

namespace eq {

namespace {

// std::from_chars takes a leading '-' but not '+'; we take either, once.
std::string_view StripPlus(std::string_view text, bool& ok) {
    ok = true;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') ok = false;
    }
    return text;
}

}  // namespace

std::optional<float> NumberText::ParseFloat(std::string_view text) {
#if !EQ_FLOAT_CHARCONV
    return Portable::ParseFloat(text);
#else
    bool ok = false;
    text = StripPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
#endif
}

std::optional<int> NumberText::ParseInt(std::string_view text) {
    bool ok = false;
    text = StripPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool NumberText::FloatOutOfRange(std::string_view text) {
    bool ok = false;
    text = StripPlus(text, ok);
    if (!ok || text.empty()) return false;
#if !EQ_FLOAT_CHARCONV
    // A whole decimal number that strtof can only give as zero or infinity (an infinity spelled
    // out is not a number at all, as above).
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (Portable::ParseFloat(text)) return false;
    if (lower.find_first_not_of("0123456789.-+e") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(lower.c_str(), &end);
    return end == lower.c_str() + lower.size() && errno == ERANGE &&
           (v == 0.0f || !std::isfinite(v));
#else
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return ptr == end && (ec == std::errc::result_out_of_range ||
                          (ec == std::errc() && !std::isfinite(value) &&
                           text.find_first_of("nN") == std::string_view::npos));
#endif
}

bool NumberText::IntOutOfRange(std::string_view text) {
    bool ok = false;
    text = StripPlus(text, ok);
    if (!ok || text.empty()) return false;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    return ptr == end && ec == std::errc::result_out_of_range;
}

std::string NumberText::Format(float value, int decimals) {
#if !EQ_FLOAT_CHARCONV
    return Portable::Format(value, decimals);
#else
    decimals = std::max(decimals, 0);
    // The largest float has 39 integer digits; add room for sign, point and the decimals.
    std::string out(48 + static_cast<std::size_t>(decimals), '\0');
    auto [ptr, ec] = std::to_chars(out.data(), out.data() + out.size(), value,
                                   std::chars_format::fixed, decimals);
    out.resize(ec == std::errc() ? static_cast<std::size_t>(ptr - out.data()) : 0);
    return out;
#endif
}

std::string NumberText::Format(int value) {
    char buffer[16];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

void NumberText::UseClassicLocale() {
    std::locale::global(std::locale::classic());
    // locale::global only touches the C library when the locale has a name; say it outright.
    std::setlocale(LC_ALL, "C");
}

std::string NumberText::FormatGeneral(float value) {
#if !EQ_FLOAT_CHARCONV
    return Portable::FormatGeneral(value);
#else
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
#endif
}

// ---- The portable forms: the same grammar, through the C library in the "C" locale ----

std::optional<float> NumberText::Portable::ParseFloat(std::string_view text) {
    bool ok = false;
    text = StripPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    // What from_chars takes in its general format: [-] digits [. digits] [(e|E) [+|-] digits],
    // with at least one digit before the exponent; no spaces, no hexadecimal, no inf or nan
    // (those are not finite numbers anyway).
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (text[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Out of range either way (too large, or too small to be anything but zero) is refused, as
    // from_chars refuses it; a subnormal result is a number like any other.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) ||
        (errno == ERANGE && value == 0.0f))
        return std::nullopt;
    return value;
}

std::string NumberText::Portable::Format(float value, int decimals) {
    decimals = std::max(decimals, 0);
    std::string out(48 + static_cast<std::size_t>(decimals), '\0');
    const int n = std::snprintf(out.data(), out.size(), "%.*f", decimals,
                                static_cast<double>(value));
    out.resize(n > 0 && static_cast<std::size_t>(n) < out.size() ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string NumberText::Portable::FormatGeneral(float value) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return n > 0 && static_cast<std::size_t>(n) < sizeof buf ? std::string(buf, n) : std::string();
}

}  // namespace eq
