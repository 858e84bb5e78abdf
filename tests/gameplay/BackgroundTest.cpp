// The background themes on the real scene: the scene starts showing theme 0, every ten levels
// bring the next theme, and applying the theme already shown changes nothing.
#include "support/GameFixture.h"

namespace eq {
namespace {

class BackgroundTest : public test::GameFixture {
protected:
    // What the player sees of the background.
    struct Look {
        Color sky;
        std::string picture;
        Vector3 at;
        std::vector<std::string> clouds[4];
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look Seen() {
        Backdrop& b = backdrop();
        Look look{b.skySpr->color, b.bgSpr->sprite, b.bgSpr->transform().position(), {}};
        for (int g = 0; g < 4; ++g)
            for (const SpriteRenderer* s : b.clouds[g]) look.clouds[g].push_back(s->sprite);
        return look;
    }
    // The look theme i should give.
    Look Theme(size_t i) {
        Backdrop& b = backdrop();
        const BGData& t = b.bgDatas.at(i);
        Look look{t.bgColor, t.bgSpr, t.bgPoint, {}};
        for (int g = 0; g < 4; ++g) look.clouds[g].assign(b.clouds[g].size(), t.cloudSprs[g]);
        return look;
    }
    // What the main menu does when it opens.
    void OpenMenuAt(int playingLevel) {
        profile().PlayingLevel = playingLevel;
        backdrop().ChangeBG(profile().PlayingLevel / 10);
    }
};

TEST_F(BackgroundTest, TheSceneStartsShowingThemeZero) {
    ASSERT_GE(backdrop().bgDatas.size(), 2u);
    EXPECT_EQ(backdrop().bgIndex, 0);
    for (int g = 0; g < 4; ++g) EXPECT_FALSE(Seen().clouds[g].empty()) << "cloud group " << g;
    EXPECT_TRUE(Seen() == Theme(0));
    // Every level, the one after the last included, has a theme.
    EXPECT_GT(static_cast<int>(backdrop().bgDatas.size()), level().LevelCount() / 10);
}

TEST_F(BackgroundTest, EveryTenLevelsBringTheNextTheme) {
    // Neighbouring themes may share a cloud picture; give theme 1 its own so that every group
    // is seen to change.
    BGData& next = backdrop().bgDatas[1];
    next.cloudSprs = {"Cloud/Own_1", "Cloud/Own_2", "Cloud/Own_3", "Cloud/Own_4"};
    const Look zero = Theme(0), one = Theme(1);
    // Each part of the look differs between the two, so each part is seen to change.
    ASSERT_NE(zero.sky, one.sky);
    ASSERT_NE(zero.picture, one.picture);
    ASSERT_NE(zero.at, one.at);
    for (int g = 0; g < 4; ++g) ASSERT_NE(zero.clouds[g], one.clouds[g]) << g;

    OpenMenuAt(9);
    EXPECT_TRUE(Seen() == zero);
    OpenMenuAt(10);
    EXPECT_EQ(backdrop().bgIndex, 1);
    EXPECT_TRUE(Seen() == one);
    OpenMenuAt(19);
    EXPECT_TRUE(Seen() == one);
    OpenMenuAt(3);
    EXPECT_EQ(backdrop().bgIndex, 0);
    EXPECT_TRUE(Seen() == zero) << "a lower level switches back";
}

TEST_F(BackgroundTest, TheThemeAlreadyShownIsNotAppliedAgain) {
    backdrop().ChangeBG(1);
    // Tint the sky by hand: a second application would put the theme's colour back.
    backdrop().skySpr->color = Color{0.1f, 0.2f, 0.3f, 1};
    backdrop().bgSpr->sprite = "BG/Other";
    backdrop().ChangeBG(1);
    EXPECT_EQ(backdrop().skySpr->color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(backdrop().bgSpr->sprite, "BG/Other");
    backdrop().ChangeBG(0);
    EXPECT_TRUE(Seen() == Theme(0));
}

}  // namespace
}  // namespace eq
