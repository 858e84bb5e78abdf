// The screen manager on its own: screens made from templates on first use and kept, opened
// again in place, told apart when closed, destroyed or hidden by a parent, and the back key
// handed to the top of the back stack.
#include <gtest/gtest.h>

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/LogCapture.h"
#include "ui/UI_BlockRaycast.h"
#include "ui/UI_Game.h"

namespace eq {
namespace {

// Counts its steps; its back key closes it when asked to.
class CountingScreen : public UI_Canvas {
public:
    int setups = 0, opens = 0, closes = 0, backs = 0;
    bool closeOnBack = false;

    // The overrides count first and then forward to UI_Canvas, so the real preparing, showing and
    // hiding still take place and the tests watch genuine behaviour.
    void Setup() override {
        ++setups;
        UI_Canvas::Setup();
    }
    void Open() override {
        ++opens;
        UI_Canvas::Open();
    }
    void Close() override {
        ++closes;
        UI_Canvas::Close();
    }
    // Unlike the other overrides this one does not call the base, so a back key changes nothing
    // but the count unless closeOnBack is set. Close() is virtual, so a close made from here is
    // counted in closes too.
    void BackKey() override {
        ++backs;
        if (closeOnBack) Close();
    }
};

class ScreenManagerTest : public ::testing::Test {
protected:
    // Registers the templates before any screen is asked for, since the manager makes a screen
    // from its template on the first request. The names follow the UI_ID values: UI_ID::Shop is
    // looked up as "UI/Popup_Shop".
    void SetUp() override {
        Resources& r = world.resources();
        for (const char* name : {"UI/Popup_Shop", "UI/Popup_Setting", "UI/Popup_RateUs"})
            r.RegisterTemplate(name, [](GameObject& root) { root.AddComponent<CountingScreen>(); });
        // The flag is set inside the template, so every copy made from it is destroyed on closing,
        // not just the first.
        r.RegisterTemplate("UI/Popup_Victory", [](GameObject& root) {
            root.AddComponent<CountingScreen>().IsDestroyOnClose = true;
        });
        r.RegisterTemplate("UI/Popup_BlockRaycast",
                           [](GameObject& root) { root.AddComponent<UI_BlockRaycast>(); });
        // The menu's own widgets need the whole game scene; a plain screen stands in for it.
        r.RegisterTemplate("UI/Canvas_MainMenu",
                           [](GameObject& root) { root.AddComponent<UI_BlockRaycast>(); });
        r.RegisterTemplate("UI/Popup_Fail", [](GameObject&) {});  // carries no screen
        ui = &world.CreateObject("UI_Game").AddComponent<UI_Game>();
        // Screens are parented here when they are made, so this has to be set before the first
        // GetUI or OpenUI.
        ui->CanvasParentTF = &canvas.transform();
    }

    // The cast is unchecked: use it only for ids whose template adds a CountingScreen.
    // BlockRaycast and MainMenu carry another class and must go through ui->OpenUI.
    CountingScreen& Open(UI_ID id) { return *static_cast<CountingScreen*>(ui->OpenUI(id)); }
    // One frame with the back key down.
    void Back() {
        backend.Back();
        backend.Frame();
    }
    // Copies the back stack into plain pointers so it can be compared with a list. The order runs
    // from bottom to top: the last entry is the one BackTopUI answers.
    std::vector<UI_Canvas*> Stack() const {
        std::vector<UI_Canvas*> s;
        for (const Ref<UI_Canvas>& c : ui->backCanvas) s.push_back(c.get());
        return s;
    }

    // Must stay the first member: the backend and the canvas are initialised from it, and members
    // are built in declaration order and destroyed in reverse.
    World world;
    HeadlessBackend backend{world};
    GameObject& canvas = world.CreateObject("Screens");
    UI_Game* ui = nullptr;
};

TEST_F(ScreenManagerTest, ScreensAreMadeOnceUnderTheCanvasAndKept) {
    UI_Canvas* shop = ui->GetUI(UI_ID::Shop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gameObject().name(), "Popup_Shop");
    EXPECT_EQ(shop->transform().parent(), &canvas.transform());
    EXPECT_EQ(static_cast<CountingScreen*>(shop)->setups, 0) << "GetUI only makes it";
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(ui->GetUI(UI_ID::Shop), shop);
    EXPECT_EQ(&Open(UI_ID::Shop), shop);
}

TEST_F(ScreenManagerTest, ATypedOpenAnswersTheScreenAsItsClassAndRefusesAnother) {
    CountingScreen* shop = ui->OpenUI<CountingScreen>(UI_ID::Shop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop, ui->GetUI(UI_ID::Shop));
    EXPECT_EQ(ui->GetUI<CountingScreen>(UI_ID::Shop), shop);
    EXPECT_EQ(shop->opens, 1);

    // Starts after the successful calls and before the refused one, so the text it holds comes
    // from the refusal.
    test::ScopedLogCapture log;
    EXPECT_EQ(ui->GetUI<UI_BlockRaycast>(UI_ID::Shop), nullptr) << "a shop is no overlay";
    EXPECT_TRUE(log.Contains("Shop")) << "the refusal names the screen";
}

// A caller that goes on with the screen at once gets it by reference; another class than the
// table's stops the game there instead of handing back a null it would step on.
TEST_F(ScreenManagerTest, AScreenTakenAsItsClassIsThatClassOrABrokenContract) {
    CountingScreen& shop = ui->OpenScreen<CountingScreen>(UI_ID::Shop);
    EXPECT_EQ(&shop, ui->GetUI(UI_ID::Shop));
    EXPECT_EQ(&ui->Screen<CountingScreen>(UI_ID::Shop), &shop);
    EXPECT_EQ(shop.opens, 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH_IF_SUPPORTED(ui->Screen<UI_BlockRaycast>(UI_ID::Shop),
                              "the screen made for an id is of the class its row names");
}

TEST_F(ScreenManagerTest, OpeningAnOpenScreenPreparesItAgainInItsOldPlace) {
    CountingScreen& shop = Open(UI_ID::Shop);
    CountingScreen& setting = Open(UI_ID::Setting);
    EXPECT_EQ(&Open(UI_ID::Shop), &shop);
    EXPECT_EQ(shop.setups, 2);
    EXPECT_EQ(shop.opens, 2);
    // The shop keeps the bottom place although it was opened last; moving it to the top would give
    // setting, shop.
    EXPECT_EQ(Stack(), (std::vector<UI_Canvas*>{&shop, &setting}));
    EXPECT_EQ(ui->BackTopUI(), &setting);

    // Prepared twice, registered once: the top screen hears the key once a frame.
    setting.Close();
    // With the setting closed the shop is on top. A second registration left by the second Setup
    // would bring backs to 2 in this single frame.
    Back();
    EXPECT_EQ(shop.backs, 1);
}

TEST_F(ScreenManagerTest, AKeptScreenOpenedAgainIsDrawnOverScreensMadeAfterIt) {
    CountingScreen& shop = Open(UI_ID::Shop);
    shop.Close();
    CountingScreen& setting = Open(UI_ID::Setting);
    // Checks the starting point: the newer setting is drawn later, so over the shop. Without this
    // the next expectation could hold even if reopening moved nothing.
    ASSERT_GT(setting.transform().GetSiblingIndex(), shop.transform().GetSiblingIndex());
    Open(UI_ID::Shop);
    EXPECT_GT(shop.transform().GetSiblingIndex(), setting.transform().GetSiblingIndex());
    // Opening the open setting again leaves it where it is, under the shop opened after it.
    Open(UI_ID::Setting);
    EXPECT_GT(shop.transform().GetSiblingIndex(), setting.transform().GetSiblingIndex());
}

TEST_F(ScreenManagerTest, TheBackKeyGoesToTheTopScreenEveryFrameItIsDown) {
    Back();  // an empty stack: nothing to call, nothing breaks

    CountingScreen& shop = Open(UI_ID::Shop);
    CountingScreen& setting = Open(UI_ID::Setting);
    setting.closeOnBack = true;
    backend.Frame();
    EXPECT_EQ(shop.backs + setting.backs, 0) << "only while the key is down";

    Back();
    EXPECT_EQ(setting.backs, 1);
    EXPECT_EQ(setting.closes, 1);
    EXPECT_EQ(shop.backs, 0) << "the key moves on the next frame, not the same one";
    EXPECT_FALSE(ui->IsOpenedUI(UI_ID::Setting));
    // The shop starts at 0, so after three frames with the key down it must read 1, 2 and 3: one
    // call for each frame, not one for each press.
    for (int frame = 1; frame <= 3; ++frame) {
        Back();
        EXPECT_EQ(shop.backs, frame) << "held for " << frame << " frames";
    }
    EXPECT_EQ(setting.backs, 1);
}

TEST_F(ScreenManagerTest, TheBlockingOverlayAndTheMainMenuSwallowTheBackKey) {
    for (UI_ID top : {UI_ID::BlockRaycast, UI_ID::MainMenu}) {
        CountingScreen& shop = Open(UI_ID::Shop);
        // The shop is kept between the two passes and its count carries over, so each pass
        // measures from its own start: 0 to 1 with the overlay, then 1 to 2 with the menu.
        const int backs = shop.backs;
        UI_Canvas* swallow = ui->OpenUI(top);
        ASSERT_EQ(ui->BackTopUI(), swallow);
        Back();
        Back();
        EXPECT_EQ(shop.backs, backs) << static_cast<int>(top);
        swallow->Close();
        Back();
        EXPECT_EQ(shop.backs, backs + 1) << "the shop is on top again";
        shop.Close();
        // The second pass relies on an empty stack, so that the shop is again at the bottom and
        // the swallowing screen right above it.
        ASSERT_TRUE(Stack().empty());
    }
}

TEST_F(ScreenManagerTest, ADestroyOnCloseScreenIsMadeAfreshWithItsOwnBackAction) {
    CountingScreen& first = Open(UI_ID::Victory);
    // The id is copied out while the screen lives, because the reference must not be used once the
    // screen is destroyed. Ids are compared rather than addresses, since a new object may reuse
    // the old one's memory.
    const int firstId = first.GetInstanceID();
    first.Close();
    EXPECT_FALSE(ui->IsOpenedUI(UI_ID::Victory));
    // Lets the frame's end carry out the destruction; the screen must count as closed both before
    // and after it.
    backend.Frame();
    EXPECT_FALSE(ui->IsOpenedUI(UI_ID::Victory));

    CountingScreen& second = Open(UI_ID::Victory);
    EXPECT_NE(second.GetInstanceID(), firstId);
    EXPECT_EQ(second.setups, 1);
    EXPECT_TRUE(ui->IsOpenedUI(UI_ID::Victory));
    Back();
    EXPECT_EQ(second.backs, 1) << "the new copy registered its own back action";
}

TEST_F(ScreenManagerTest, ADestroyOnCloseScreenReopenedInTheSameFrameIsANewOneThatStays) {
    CountingScreen& first = Open(UI_ID::Victory);
    const int firstId = first.GetInstanceID();
    first.Close();
    CountingScreen& again = Open(UI_ID::Victory);  // a button closing and reopening it at once
    EXPECT_NE(again.GetInstanceID(), firstId) << "the closed copy is on its way out";
    // The first copy goes away during this frame. Its removal must not take the new copy's entry
    // or its place on the back stack with it.
    backend.Frame();
    EXPECT_TRUE(ui->IsOpenedUI(UI_ID::Victory));
    EXPECT_EQ(ui->BackTopUI(), ui->GetUI(UI_ID::Victory));
}

TEST_F(ScreenManagerTest, AScreenIsOpenOnlyWhileItAndItsParentsAreActive) {
    EXPECT_FALSE(ui->IsOpenedUI(UI_ID::Shop)) << "never made";
    CountingScreen& shop = Open(UI_ID::Shop);
    EXPECT_TRUE(ui->IsOpenedUI(UI_ID::Shop));
    shop.Close();
    EXPECT_FALSE(ui->IsOpenedUI(UI_ID::Shop)) << "made but hidden";
    EXPECT_EQ(ui->GetUI(UI_ID::Shop), &shop) << "and still kept";

    Open(UI_ID::Shop);
    // Only the parent is switched off; the shop itself is neither closed nor changed, which is why
    // it counts as open again as soon as the parent returns.
    canvas.SetActive(false);
    EXPECT_FALSE(ui->IsOpenedUI(UI_ID::Shop)) << "its parent is hidden";
    canvas.SetActive(true);
    EXPECT_TRUE(ui->IsOpenedUI(UI_ID::Shop));
}

TEST_F(ScreenManagerTest, AMissingTemplateOrOneWithoutAScreenIsAContentError) {
    // Chest has no template in SetUp. Asking repeatedly must fail each time, so a failed attempt
    // may not leave an entry behind that a later call would return.
    EXPECT_THROW(ui->GetUI(UI_ID::Chest), ContentError);
    EXPECT_THROW(ui->OpenUI(UI_ID::Chest), ContentError);
    // Caught by hand because EXPECT_THROW checks the type but gives no access to the message,
    // which has to name the template that was looked for.
    try {
        ui->GetUI(UI_ID::Chest);
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("UI/Popup_Chest"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ui->GetUI(UI_ID::Fail), ContentError);
}

}  // namespace
}  // namespace eq
