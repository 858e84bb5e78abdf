#include "platform/Contract.h"

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace eq {

void ContractBroken(const char* message, const char* file, int line) {
    // Back to standard error first: a sink may be keeping the errors to itself (the explorer
    // does), and nothing runs after this line to read them.
    Log::SetSink({});
    Log::Error(std::string("broken contract: ") + message + " (" + file + ":" +
               std::to_string(line) + ")");
    std::abort();
}

}  // namespace eq
