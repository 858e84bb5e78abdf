// TextAsset — a text resource loaded by path ("Data/LevelData"), with the file it came from.
#pragma once

#include <string>

namespace eq {

struct TextAsset {
    std::string path;  // resource path, as the game names it ("Data/ItemData")
    std::string file;  // file it was read from, for messages ("assets/Data/ItemData.csv")
    std::string text;  // whole content
};

}  // namespace eq
