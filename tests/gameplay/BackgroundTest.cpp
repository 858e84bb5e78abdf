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
        LevelManager& l = level();
        Look look{l.skySpr->color, l.bgSpr->sprite, l.bgSpr->transform().position(), {}};
        const std::vector<SpriteRenderer*>* groups[4] = {&l.cloud_1Sprs, &l.cloud_2Sprs,
                                                         &l.cloud_3Sprs, &l.cloud_4Sprs};
        for (int g = 0; g < 4; ++g)
            for (const SpriteRenderer* s : *groups[g]) look.clouds[g].push_back(s->sprite);
        return look;
    }
    // The look theme i should give.
    Look Theme(size_t i) {
        LevelManager& l = level();
        const BGData& t = l.bgDatas.at(i);
        Look look{t.bgColor, t.bgSpr, t.bgPoint, {}};
        const std::string* pictures[4] = {&t.cloud_1Spr, &t.cloud_2Spr, &t.cloud_3Spr,
                                          &t.cloud_4Spr};
        const size_t sizes[4] = {l.cloud_1Sprs.size(), l.cloud_2Sprs.size(), l.cloud_3Sprs.size(),
                                 l.cloud_4Sprs.size()};
        for (int g = 0; g < 4; ++g) look.clouds[g].assign(sizes[g], *pictures[g]);
        return look;
    }
    // What the main menu does when it opens.
    void OpenMenuAt(int playingLevel) {
        profile().PlayingLevel = playingLevel;
        level().ChangeBG(profile().PlayingLevel / 10);
    }
};

TEST_F(BackgroundTest, TheSceneStartsShowingThemeZero) {
    ASSERT_GE(level().bgDatas.size(), 2u);
    EXPECT_EQ(level().bgIndex, 0);
    for (int g = 0; g < 4; ++g) EXPECT_FALSE(Seen().clouds[g].empty()) << "cloud group " << g;
    EXPECT_TRUE(Seen() == Theme(0));
    // Every level, the one after the last included, has a theme.
    EXPECT_GT(static_cast<int>(level().bgDatas.size()), level().LevelCount() / 10);
}

TEST_F(BackgroundTest, EveryTenLevelsBringTheNextTheme) {
    // Neighbouring themes may share a cloud picture; give theme 1 its own so that every group
    // is seen to change.
    BGData& next = level().bgDatas[1];
    next.cloud_1Spr = "Cloud/Own_1";
    next.cloud_2Spr = "Cloud/Own_2";
    next.cloud_3Spr = "Cloud/Own_3";
    next.cloud_4Spr = "Cloud/Own_4";
    const Look zero = Theme(0), one = Theme(1);
    // Each part of the look differs between the two, so each part is seen to change.
    ASSERT_NE(zero.sky, one.sky);
    ASSERT_NE(zero.picture, one.picture);
    ASSERT_NE(zero.at, one.at);
    for (int g = 0; g < 4; ++g) ASSERT_NE(zero.clouds[g], one.clouds[g]) << g;

    OpenMenuAt(9);
    EXPECT_TRUE(Seen() == zero);
    OpenMenuAt(10);
    EXPECT_EQ(level().bgIndex, 1);
    EXPECT_TRUE(Seen() == one);
    OpenMenuAt(19);
    EXPECT_TRUE(Seen() == one);
    OpenMenuAt(3);
    EXPECT_EQ(level().bgIndex, 0);
    EXPECT_TRUE(Seen() == zero) << "a lower level switches back";
}

TEST_F(BackgroundTest, TheThemeAlreadyShownIsNotAppliedAgain) {
    level().ChangeBG(1);
    // Tint the sky by hand: a second application would put the theme's colour back.
    level().skySpr->color = Color{0.1f, 0.2f, 0.3f, 1};
    level().bgSpr->sprite = "BG/Other";
    level().ChangeBG(1);
    EXPECT_EQ(level().skySpr->color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(level().bgSpr->sprite, "BG/Other");
    level().ChangeBG(0);
    EXPECT_TRUE(Seen() == Theme(0));
}

}  // namespace
}  // namespace eq
