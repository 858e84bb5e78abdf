// ShippedTables — reads a table the game ships ("ItemData", "LevelData") straight from the
// source tree's assets, as the game's loaders expect it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/TextAsset.h"

namespace eq::test {

inline TextAsset ReadShipped(const std::string& name) {
    const std::string file = std::string(EQ_SOURCE_DIR) + "/assets/Data/" + name + ".csv";
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << file;
    std::ostringstream text;
    text << in.rdbuf();
    return TextAsset{"Data/" + name, file, text.str()};
}

}  // namespace eq::test
