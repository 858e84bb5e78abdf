// ParseEnumError — a text names no value of the enumeration it was read as.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace eq {

class ParseEnumError : public std::runtime_error {
public:
    // accepted lists the names the enumeration does take ("Normal, Challenge"), for messages.
    ParseEnumError(std::string_view value, std::string_view accepted)
        : std::runtime_error("\"" + std::string(value) + "\" is not one of " +
                             std::string(accepted) + " (or their numbers)"),
          value_(value),
          accepted_(accepted) {}

    const std::string& value() const { return value_; }
    const std::string& accepted() const { return accepted_; }

private:
    std::string value_;
    std::string accepted_;
};

}  // namespace eq
