// ScopedTempDir — a fresh folder under the test temp folder, removed again when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace eq::test {

class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::string& prefix = "eq") {
        static int counter = 0;
        // The process id keeps parallel test processes apart, the counter the folders within one:
        // with id 70, eq-70-1, then eq-70-2.
        path_ = std::filesystem::path(testing::TempDir()) /
                (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // An earlier process with the same id may have left files here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScopedTempDir() {
        // With an error code the removal reports failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace eq::test
