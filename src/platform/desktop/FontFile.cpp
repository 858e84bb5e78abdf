#include "platform/desktop/FontFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace eq::desktop {

namespace {

std::uint32_t Be16(const unsigned char* p) {
    return std::uint32_t{p[0]} << 8 | p[1];
}

std::uint32_t Be32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& data,
                   std::string& why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    unsigned char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        data.insert(data.end(), buffer, buffer + n);
    if (std::ferror(file.get())) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool CheckFontFile(const std::vector<unsigned char>& d, int& fontStart, std::string& why) {
    const std::size_t size = d.size();
    if (size < 12) {
        why = "not a font (too short)";
        return false;
    }
    const std::uint32_t tag = Be32(d.data());
    std::size_t start = 0;
    if (tag == 0x74746366) {  // "ttcf": a collection; its first font
        if (size < 16) {
            why = "font collection cut short";
            return false;
        }
        start = Be32(d.data() + 12);
    } else if (tag != 0x00010000 && tag != 0x74727565 /* true */ && tag != 0x4F54544F /* OTTO */) {
        why = "not a TrueType or OpenType font";
        return false;
    }
    if (start + 12 > size) {
        why = "font cut short (no table directory)";
        return false;
    }
    const std::size_t tables = Be16(d.data() + start + 4);
    if (start + 12 + 16 * tables > size) {
        why = "font cut short (table directory)";
        return false;
    }
    struct Need {
        std::uint32_t tag;
        std::size_t minLength;
    };
    // head (indexToLocFormat at 50), hhea (numberOfHMetrics at 34), maxp (numGlyphs at 4).
    Need needs[] = {{0x68656164, 54}, {0x68686561, 36}, {0x6D617870, 6}};
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = d.data() + start + 12 + 16 * i;
        const std::uint64_t offset = Be32(record + 8), length = Be32(record + 12);
        if (offset + length > size) {
            why = "font cut short (a table runs past the end of the file)";
            return false;
        }
        for (Need& n : needs)
            if (Be32(record) == n.tag && length >= n.minLength) n.minLength = 0;
    }
    for (const Need& n : needs)
        if (n.minLength != 0) {
            why = "not a usable font (a required table is missing or short)";
            return false;
        }
    fontStart = static_cast<int>(start);
    return true;
}

}  // namespace eq::desktop
