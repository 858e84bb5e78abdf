#include "app/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "platform/NumberText.h"

namespace eq {

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

void JsonWriter::Open(char c) {
    Separate();
    out_ += c;
    first_.push_back(true);
}

void JsonWriter::Close(char c) {
    out_ += c;
    first_.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    out_ += '"';
    for (const char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += ch;
        } else if (c == '\n') {
            out_ += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_ += buf;
        } else {
            out_ += ch;
        }
    }
    out_ += '"';
}

void JsonWriter::Int(long long value) {
    Separate();
    out_ += std::to_string(value);
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    std::string text = NumberText::Format(static_cast<float>(value), 6);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    out_ += text;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
}

}  // namespace eq
