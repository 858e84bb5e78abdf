// ContentError — shipped content (a table, a level) is broken; start-up stops with a message that
// points at the file, line and column to fix.
#pragma once

#include <stdexcept>
#include <string>

namespace eq {

class ContentError : public std::runtime_error {
public:
    // line and column are 1-based; 0 means "not applicable" and is left out of what().
    ContentError(std::string file, int line, int column, std::string message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string message_;
};

}  // namespace eq
