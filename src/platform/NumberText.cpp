#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <locale>
#include <system_error>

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
    bool ok = false;
    text = StripPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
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
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return ptr == end && (ec == std::errc::result_out_of_range ||
                          (ec == std::errc() && !std::isfinite(value) &&
                           text.find_first_of("nN") == std::string_view::npos));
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
    decimals = std::max(decimals, 0);
    // The largest float has 39 integer digits; add room for sign, point and the decimals.
    std::string out(48 + static_cast<std::size_t>(decimals), '\0');
    auto [ptr, ec] = std::to_chars(out.data(), out.data() + out.size(), value,
                                   std::chars_format::fixed, decimals);
    out.resize(ec == std::errc() ? static_cast<std::size_t>(ptr - out.data()) : 0);
    return out;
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
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}

}  // namespace eq
