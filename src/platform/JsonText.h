// JsonText — a JSON string literal written into text: quotes, backslashes and control
// characters escaped, everything else (UTF-8 included) kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace eq {

// Appends value to out as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view value);

// One analytics event as the JSON line the game keeps (no newline):
// {"time":…,"name":…,"parameter":…,"value":…}.
std::string AnalyticsEventLine(std::string_view time, std::string_view name,
                               std::string_view parameter, std::string_view value);

}  // namespace eq
