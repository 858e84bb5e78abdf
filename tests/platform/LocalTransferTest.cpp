// The native save code transfer: the file written whole over the last one and read back, paths
// that are no save file (a pipe, a folder, a huge file) answered as nothing without blocking,
// and the in-memory clipboard.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/LocalTransfer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace eq {
namespace {

namespace fs = std::filesystem;
using Source = SaveTransfer::Source;

SaveTransfer::Received Ask(LocalTransfer& t, Source source) {
    t.Request(source);
    auto answer = t.Take();
    EXPECT_TRUE(answer.has_value()) << "answered at once";
    EXPECT_FALSE(t.Take().has_value()) << "one answer a request";
    return answer.value_or(SaveTransfer::Received{});
}

TEST(LocalTransferTest, TheFileIsWrittenWholeOverTheLastAndReadBack) {
    test::ScopedTempDir dir{"eq-transfer"};
    const fs::path file = dir.path() / "sub" / LocalTransfer::kFileName;
    LocalTransfer t(file);
    EXPECT_FALSE(Ask(t, Source::File).ok) << "no file yet";
    EXPECT_EQ(t.Save("EQ-FIRST-LONGER-CODE"), file.string());
    EXPECT_EQ(t.Save("EQ-2ND"), file.string());
    const auto answer = Ask(t, Source::File);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.source, Source::File);
    EXPECT_EQ(answer.text, "EQ-2ND\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1)
        << "nothing left beside it";
}

TEST(LocalTransferTest, PathsThatAreNoSaveFileAnswerNothingWithoutBlocking) {
    test::ScopedTempDir dir{"eq-transfer"};
    test::ScopedLogCapture log;
    const fs::path pipe = dir.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    const fs::path huge = dir.path() / "huge.txt";
    std::ofstream(huge) << std::string(100 * 1024, 'A');
    for (const fs::path& path : {pipe, folder, huge}) {
        LocalTransfer t(path);
        EXPECT_FALSE(Ask(t, Source::File).ok) << path;
    }
    LocalTransfer onFolder(folder);
    EXPECT_EQ(onFolder.Save("EQ-X"), "") << "a folder is not written over";
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(LocalTransferTest, TheClipboardInMemoryOrTheWindows) {
    LocalTransfer t;
    EXPECT_FALSE(Ask(t, Source::Clipboard).ok) << "nothing copied yet";
    EXPECT_TRUE(t.Copy("EQ-ABC"));
    EXPECT_EQ(Ask(t, Source::Clipboard).text, "EQ-ABC");
    EXPECT_EQ(t.Save("EQ-F"), LocalTransfer::kFileName);
    EXPECT_EQ(Ask(t, Source::File).text, "EQ-F\n");

    std::string system;
    t.writeClipboard = [&](const std::string& text) {
        system = text;
        return true;
    };
    t.readClipboard = [&]() -> std::optional<std::string> { return system; };
    EXPECT_TRUE(t.Copy("EQ-WIN"));
    EXPECT_EQ(system, "EQ-WIN");
    EXPECT_EQ(Ask(t, Source::Clipboard).text, "EQ-WIN");
}

}  // namespace
}  // namespace eq
