/*
 * Escapes byte by byte straight into the caller's string; AnalyticsEventLine runs its four values
 * through AppendJsonString, so only the fixed keys are written raw.
 */
#include "platform/JsonText.h"

#include <cstdio>

namespace eq {

void AppendJsonString(std::string& out, std::string_view value) {
    out += '"';
    for (const char ch : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the
        // control-character test below.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string AnalyticsEventLine(std::string_view time, std::string_view name,
                               std::string_view parameter, std::string_view value) {
    std::string line = "{\"time\":";
    AppendJsonString(line, time);
    line += ",\"name\":";
    AppendJsonString(line, name);
    line += ",\"parameter\":";
    AppendJsonString(line, parameter);
    line += ",\"value\":";
    AppendJsonString(line, value);
    line += "}";
    return line;
}

}  // namespace eq
