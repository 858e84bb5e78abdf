/*
 * Recolours the ground once per sprite change; a picture with no theme leaves the previous colour
 * standing.
 */
#include "scenes/GroundTint.h"

#include "scenes/content/Themes.h"

namespace eq {

void GroundTint::Follow() {
    if (!picture || !ground || picture->sprite == shown_) return;
    shown_ = picture->sprite;
    if (const content::ThemeInfo* theme = content::ThemeOfPicture(shown_))
        ground->material.color = theme->ground;
}

}  // namespace eq
