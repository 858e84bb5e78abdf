#include "platform/ContentError.h"

#include <utility>

namespace eq {

namespace {

// "file:line:column: message", the form editors and terminals turn into a jump to the spot.
std::string Describe(const std::string& file, int line, int column, const std::string& message) {
    std::string out = file;
    if (line > 0) {
        out += ':' + std::to_string(line);
        if (column > 0) out += ':' + std::to_string(column);
    }
    out += ": ";
    out += message;
    return out;
}

}  // namespace

ContentError::ContentError(std::string file, int line, int column, std::string message)
    : std::runtime_error(Describe(file, line, column, message)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      message_(std::move(message)) {}

}  // namespace eq
