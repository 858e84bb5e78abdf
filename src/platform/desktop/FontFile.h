// FontFile — the font file before stb_truetype sees it: read whole, and its table directory and
// the few tables read at load checked against the file's size.
//
// NOTE: the check stops garbage and truncated files; it does not make a hostile font safe
// (stb_truetype trusts the tables' insides), which is why only fonts we ship are loaded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eq::desktop {

// Reads the whole file into data; false and the system's reason in why when it cannot.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& data,
                   std::string& why);

// Finds where the first font of the file starts and checks that its table directory, and the
// few fixed-size tables stb_truetype reads at load, lie inside the file. stb_truetype reads
// wherever the file's offsets point, so a truncated or foreign file must stop here.
bool CheckFontFile(const std::vector<unsigned char>& d, int& fontStart, std::string& why);

}  // namespace eq::desktop
