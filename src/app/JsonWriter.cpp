/*
 * Appends JSON text straight to one string, with Separate putting in the commas. A value calls it
 * before writing, and first_ holds one flag per open container, so Begin and End calls must pair
 * up.
 */
#include "app/JsonWriter.h"

#include <cmath>

#include "platform/JsonText.h"
#include "platform/NumberText.h"

namespace eq {

void JsonWriter::Separate() {
    // The value after a key follows its colon, so it takes no comma; the key already placed one if
    // needed.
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
    AppendJsonString(out_, value);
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
    // With a point, 2.500000 becomes 2.5 and 3.000000 becomes 3. Without one, the zeros are digits
    // that count: 100 must not shrink to 1.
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
