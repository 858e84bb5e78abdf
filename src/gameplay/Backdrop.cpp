#include "gameplay/Backdrop.h"

#include <algorithm>

namespace eq {

void Backdrop::ChangeBG(int index) {
    if (bgDatas.empty()) return;
    // Past the last theme the last one stays (the level table may outgrow the themes).
    index = std::clamp(index, 0, static_cast<int>(bgDatas.size()) - 1);
    if (index == bgIndex) return;
    bgIndex = index;
    const BGData& theme = bgDatas[static_cast<size_t>(index)];
    if (skySpr) skySpr->color = theme.bgColor;
    if (bgSpr) {
        bgSpr->sprite = theme.bgSpr;
        bgSpr->transform().SetPosition(theme.bgPoint);
    }
    for (size_t g = 0; g < clouds.size(); ++g) SetCloud(clouds[g], theme.cloudSprs[g]);
}

void Backdrop::SetCloud(const CloudGroup& sprites, const std::string& picture) {
    for (SpriteRenderer* s : sprites) s->sprite = picture;
}

}  // namespace eq
