// The window's clipboard behind the save code: while the desktop backend runs, a copy goes to the
// system clipboard and a paste reads it; once it is gone the game's own clipboard takes over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/LocalTransfer.h"
#include "platform/World.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Renderer.h"

namespace eq {
namespace {

TEST(ClipboardTest, TheSaveCodeUsesTheWindowsClipboardWhileTheWindowRuns) {
    desktop::GlWindow::Options options;
    options.visible = false;
    std::string error;
    auto window = desktop::GlWindow::Open(options, error);
    std::unique_ptr<desktop::Renderer> renderer;
    if (window) renderer = desktop::Renderer::Create(error);
    if (!window || !renderer) {
        if (std::getenv("EQ_REQUIRE_DISPLAY")) FAIL() << "no display: " << error;
        GTEST_SKIP() << "no display: " << error;
    }
    World world;
    SaveTransfer& transfer = world.transfer();
    {
        desktop::DesktopBackend backend(world, *window, *renderer);
        EXPECT_TRUE(transfer.Copy("EQ-DESK1"));
        EXPECT_EQ(window->ClipboardText(), "EQ-DESK1");
        window->SetClipboardText("EQ-FROM-ANOTHER-APP");
        transfer.Request(SaveTransfer::Source::Clipboard);
        const auto answer = transfer.Take();
        ASSERT_TRUE(answer && answer->ok);
        EXPECT_EQ(answer->text, "EQ-FROM-ANOTHER-APP");
    }
    EXPECT_TRUE(transfer.Copy("EQ-MEMORY"));
    EXPECT_EQ(window->ClipboardText(), "EQ-FROM-ANOTHER-APP") << "no window clipboard after it";
}

}  // namespace
}  // namespace eq
