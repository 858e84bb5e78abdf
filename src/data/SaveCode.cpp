#include "data/SaveCode.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "core/Enums.h"

namespace eq {

namespace {

// ---- Letters ----

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value of one letter of the code, or -1. Lower case reads as upper, and the letters a
// person copying by hand mistakes for digits read as those digits.
int LetterValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string ToLetters(std::string_view bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out += kAlphabet[(buffer >> bits) & 31u];
        }
    }
    if (bits > 0) out += kAlphabet[(buffer << (5 - bits)) & 31u];
    return out;
}

// The bytes under the letters, or nothing when a letter is not one of ours or the letters end
// where no whole byte can (a letter lost or added).
std::optional<std::string> FromLetters(std::string_view letters) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : letters) {
        const int v = LetterValue(c);
        if (v < 0) return std::nullopt;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(v);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFFu);
        }
    }
    // What is left is the padding of the last letter: fewer than five bits, all zero.
    if (bits >= 5 || (buffer & ((1u << bits) - 1u)) != 0) return std::nullopt;
    return out;
}

// ---- Numbers ----

void PutNumber(std::string& out, std::uint32_t value) {
    while (value >= 0x80u) {
        out += static_cast<char>((value & 0x7Fu) | 0x80u);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Reads the profile's numbers in order; any read past the end or a number longer than an int
// marks the code damaged, and later reads answer 0.
class NumberReader {
public:
    explicit NumberReader(std::string_view bytes) : bytes_(bytes) {}
    int Next() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_ >= bytes_.size()) return Broken();
            const auto b = static_cast<unsigned char>(bytes_[at_++]);
            value |= static_cast<std::uint64_t>(b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0) {
                if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    return Broken();
                return static_cast<int>(value);
            }
        }
        return Broken();
    }
    bool damaged() const { return damaged_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    int Broken() {
        damaged_ = true;
        at_ = bytes_.size();
        return 0;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool damaged_ = false;
};

std::string Key(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

constexpr int kSound = 1, kTutorial1 = 2, kTutorial2 = 4, kRated = 8, kDailyDue = 16,
              kOfferDue = 32;
constexpr int kAllFlags = kSound | kTutorial1 | kTutorial2 | kRated | kDailyDue | kOfferDue;
constexpr int kStateBits = 2;

// A daily prize as its number in the code (0 none) and back, over the catalogue's sizes.
int PrizeNumber(int catalogueId, const SaveCode::Shape& shape) {
    const int scales = static_cast<int>(shape.scaleVideos.size());
    const int roots = static_cast<int>(shape.rootVideos.size());
    if (catalogueId >= 1000 && catalogueId < 1000 + scales) return 1 + 2 * (catalogueId - 1000);
    if (catalogueId >= 2000 && catalogueId < 2000 + roots) return 2 + 2 * (catalogueId - 2000);
    return 0;  // none, or a record no skin of the catalogue answers to: shown as none anyway
}

std::optional<int> PrizeId(int number, const SaveCode::Shape& shape) {
    if (number == 0) return -1;
    const int index = (number - 1) / 2;
    const bool scale = number % 2 == 1;
    const auto& family = scale ? shape.scaleVideos : shape.rootVideos;
    if (index >= static_cast<int>(family.size())) return std::nullopt;
    return (scale ? 1000 : 2000) + index;
}

// Every profile value the code carries is checked as the profile's loading checks it.
bool Within(int value, int lo, int hi) {
    return value >= lo && value <= hi;
}

// One skin family: the count, then each skin's videos and state.
void PutSkins(std::string& out, const UserData& profile, const char* stateKey, const char* adsKey,
              const std::vector<int>& videos) {
    PutNumber(out, static_cast<std::uint32_t>(videos.size()));
    for (int id = 0; id < static_cast<int>(videos.size()); ++id) {
        const int state = std::clamp(profile.GetItemState(stateKey, id), 0, 2);
        const int watched = std::clamp(profile.GetAdsItem(adsKey, id), 0,
                                       std::max(videos[static_cast<size_t>(id)], 0));
        PutNumber(out, static_cast<std::uint32_t>(watched << kStateBits | state));
    }
}

// Reads one skin family into entries; false when a value cannot be used.
bool ReadSkins(NumberReader& in, SaveCode::Entries& entries, const char* stateKey,
               const char* adsKey, const std::vector<int>& videos) {
    const int count = in.Next();
    if (in.damaged()) return true;  // the caller says damaged
    if (count > static_cast<int>(videos.size())) return false;
    int worn = 0;
    for (int id = 0; id < count && !in.damaged(); ++id) {
        const int packed = in.Next();
        const int state = packed & ((1 << kStateBits) - 1);
        const int watched = packed >> kStateBits;
        if (state > static_cast<int>(ItemState::Selected)) return false;
        if (!Within(watched, 0, std::max(videos[static_cast<size_t>(id)], 0))) return false;
        if (state == static_cast<int>(ItemState::Selected)) ++worn;
        if (state != 0) entries.emplace_back(Key(stateKey, id), state);
        if (watched != 0) entries.emplace_back(Key(adsKey, id), watched);
    }
    // The balance wears exactly one skin of each kind.
    return in.damaged() || worn == 1;
}

}  // namespace

SaveCode::Shape SaveCode::Shape::Of(const Data& catalogue, int levelCount) {
    Shape shape;
    shape.levelCount = levelCount;
    for (const ScaleData& s : catalogue.scaleDatas) shape.scaleVideos.push_back(s.ads);
    for (const RootData& r : catalogue.rootDatas) shape.rootVideos.push_back(r.ads);
    return shape;
}

std::uint32_t SaveCode::Crc32(std::string_view bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::string SaveCode::Frame(int version, std::string_view profileBytes, std::string_view gameName) {
    std::string bytes;
    bytes += static_cast<char>(version);
    bytes += profileBytes;
    const std::uint32_t crc = Crc32(bytes, Crc32(gameName));
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFFu);
    const std::string letters = ToLetters(bytes);
    std::string code = kPrefix;
    for (std::size_t i = 0; i < letters.size(); i += kGroup) {
        if (i > 0) code += '-';
        code += letters.substr(i, kGroup);
    }
    return code;
}

std::string SaveCode::Export(const UserData& profile, const Shape& shape) {
    std::string out;
    auto put = [&out](int value) {
        PutNumber(out, static_cast<std::uint32_t>(std::max(value, 0)));
    };
    put(std::clamp(profile.maxLevel, 0, shape.levelCount));
    put(profile.Cash());
    put(profile.star);
    put(profile.Magnifier());
    put(profile.progressGift);
    put(profile.DailyCount());
    put(profile.day + 1);
    // The offer's record is read by no loading check; a value outside the table is no level.
    put(std::clamp(profile.store().GetInt(UserData::Key_OnlyChance, 0), 0, shape.levelCount));
    // The level a magnifier was paid for keeps its weights shown; any other value is none.
    const int magnified = profile.MagnifierLevel();
    put(magnified >= 0 && magnified < shape.levelCount ? magnified + 1 : 0);
    put((profile.soundIsOn ? kSound : 0) | (profile.tutorialed_1 ? kTutorial1 : 0) |
        (profile.tutorialed_2 ? kTutorial2 : 0) | (profile.ratedUs ? kRated : 0) |
        (profile.IsOffered(UserData::Key_DailyDue) ? kDailyDue : 0) |
        (profile.IsOffered(UserData::Key_OnlyChanceDue) ? kOfferDue : 0));
    PutSkins(out, profile, UserData::Key_ShopScale_, UserData::Key_Ads_Scale_, shape.scaleVideos);
    PutSkins(out, profile, UserData::Key_ShopRoot_, UserData::Key_Ads_Root_, shape.rootVideos);

    std::vector<int> won;
    for (int level = 0; level < shape.levelCount; ++level)
        if (profile.GetChallengeDone(level)) won.push_back(level);
    put(static_cast<int>(won.size()));
    for (std::size_t i = 0; i < won.size(); ++i) put(i == 0 ? won[0] : won[i] - won[i - 1] - 1);

    std::vector<int> prizes;
    for (int d = 0; d < shape.dailyDays; ++d)
        prizes.push_back(PrizeNumber(profile.GetDailyID(d), shape));
    while (!prizes.empty() && prizes.back() == 0) prizes.pop_back();
    put(static_cast<int>(prizes.size()));
    for (int p : prizes) put(p);
    return Frame(kVersion, out);
}

SaveCode::Reading SaveCode::Read(std::string_view text, const Shape& shape) {
    Reading reading;
    std::string plain;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') plain += c;
    if (plain.empty()) return {Error::Empty, {}};
    const std::string_view prefix = kPrefix;
    if (plain.size() < prefix.size() ||
        !std::equal(prefix.begin(), prefix.end(), plain.begin(),
                    [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? b - 32 : b); }))
        return {Error::Foreign, {}};
    std::string letters;
    for (char c : plain.substr(prefix.size()))
        if (c != '-') letters += c;
    const std::optional<std::string> bytes = FromLetters(letters);
    if (!bytes || bytes->size() < 1 + 4) return {Error::Damaged, {}};
    const std::string_view body(bytes->data(), bytes->size() - 4);
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[body.size() + i]))
                  << (8 * i);
    if (stored != Crc32(body, Crc32(kGameName))) return {Error::Damaged, {}};
    const int version = static_cast<unsigned char>(body[0]);
    if (version == 0) return {Error::Damaged, {}};
    if (version > kVersion) return {Error::Newer, {}};

    NumberReader in(body.substr(1));
    Entries& e = reading.entries;
    bool usable = true;
    auto single = [&](const char* key, int lo, int hi) {
        const int value = in.Next();
        if (!Within(value, lo, hi)) usable = false;
        e.emplace_back(key, value);
        return value;
    };
    const int ceiling = UserData::kAmountCeiling;
    const int maxInt = std::numeric_limits<int>::max();
    single(UserData::Key_MaxLevel, 0, shape.levelCount);
    single(UserData::Key_Cash, 0, ceiling);
    single(UserData::Key_Star, 0, ceiling);
    single(UserData::Key_Magnifier, 0, ceiling);
    if (single(UserData::Key_ProgressGift, 0, UserData::kGiftFull) % UserData::kGiftStep != 0)
        usable = false;
    single(UserData::Key_DailyCount, 0, maxInt);
    const int day = in.Next() - 1;
    if (day != -1 && !Within(day, 1, 31)) usable = false;
    e.emplace_back(UserData::Key_Day, day);
    single(UserData::Key_OnlyChance, 0, shape.levelCount);
    if (const int magnified = in.Next() - 1; magnified != -1) {
        if (!Within(magnified, 0, shape.levelCount - 1)) usable = false;
        e.emplace_back(UserData::Key_MagnifierLevel, magnified);
    }
    const int flags = in.Next();
    if ((flags & ~kAllFlags) != 0) usable = false;
    e.emplace_back(UserData::Key_SoundIsOn, (flags & kSound) ? 1 : 0);
    e.emplace_back(UserData::Key_Tutorial_1, (flags & kTutorial1) ? 1 : 0);
    e.emplace_back(UserData::Key_Tutorial_2, (flags & kTutorial2) ? 1 : 0);
    e.emplace_back(UserData::Key_RatedUs, (flags & kRated) ? 1 : 0);
    // An offer left unanswered is offered again; absent means none, as the profile stores it.
    if (flags & kDailyDue) e.emplace_back(UserData::Key_DailyDue, 1);
    if (flags & kOfferDue) e.emplace_back(UserData::Key_OnlyChanceDue, 1);
    if (!ReadSkins(in, e, UserData::Key_ShopScale_, UserData::Key_Ads_Scale_, shape.scaleVideos))
        usable = false;
    if (!ReadSkins(in, e, UserData::Key_ShopRoot_, UserData::Key_Ads_Root_, shape.rootVideos))
        usable = false;

    const int won = in.Next();
    if (!Within(won, 0, shape.levelCount)) usable = false;
    for (int i = 0, level = -1; usable && i < won && !in.damaged(); ++i) {
        const std::int64_t next = static_cast<std::int64_t>(level) + 1 + in.Next();
        if (next >= shape.levelCount) {
            usable = false;
            break;
        }
        level = static_cast<int>(next);
        e.emplace_back(Key(UserData::Key_ChallengeDone_, level), 1);
    }

    const int days = usable ? in.Next() : 0;
    if (!Within(days, 0, shape.dailyDays)) usable = false;
    for (int d = 0; usable && d < days && !in.damaged(); ++d) {
        const std::optional<int> id = PrizeId(in.Next(), shape);
        if (!id)
            usable = false;
        else if (*id != -1)
            e.emplace_back(Key(UserData::Key_DailyItem, d), *id);
    }
    // A sound checksum over a layout that does not add up is a code no game of ours made.
    if (in.damaged() || (usable && !in.AtEnd())) return {Error::Damaged, {}};
    if (!usable) return {Error::Unusable, {}};
    return reading;
}

SaveCode::Error SaveCode::Import(UserData& profile, std::string_view text, const Shape& shape) {
    Reading reading = Read(text, shape);
    if (!reading.ok()) return reading.error;
    // The device's own preferences are no part of a profile that travels: they stay.
    KeyValueStore& store = profile.store();
    for (const char* kept : {UserData::Key_HapticsOn})
        if (store.HasKey(kept)) reading.entries.emplace_back(kept, store.GetInt(kept, 0));
    store.ReplaceAll(reading.entries);
    profile.OnInitData();
    return Error::None;
}

const char* SaveCode::Message(Error error) {
    switch (error) {
        case Error::None:
            return "";
        case Error::Empty:
            return "There is no save code to load.";
        case Error::Foreign:
            return "That is not an Equipoise save code.";
        case Error::Damaged:
            return "This save code is damaged. Check it letter by letter.";
        case Error::Newer:
            return "This save code is from a newer version of the game.";
        case Error::Unusable:
            return "This save code holds a profile the game cannot use.";
    }
    return "";
}

}  // namespace eq
