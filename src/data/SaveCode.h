// SaveCode — the whole player profile as a short text the player can carry to another device or
// keep as a backup, and the way back: a code read, checked whole and written as one unit.
//
// The code, for the player, is "EQ-" and groups of five letters and digits:
//
//     EQ-04G2A-1C0RM-...-7ZK3Q
//
// Under the letters (Crockford's base32: no I, L, O or U, read in any case, I and L as 1 and O
// as 0, dashes and spaces ignored) lie these bytes:
//
//     version | the profile, value by value | CRC-32 of "Equipoise", version and profile
//
// The version byte and the four checksum bytes at the end never change their place, so every
// later game can tell a code of its own, a damaged one and one from a newer game apart. The
// checksum starts from the game's name: a code of another game made the same way is refused.
// Version 1's profile is a row of unsigned LEB128 numbers (one byte below 128):
//
//     MaxLevel Cash Star Magnifier Gift DailyCount Day+1 OnlyChance MagnifierLevel+1
//     flags (1 SoundIsOn, 2 Tutorial_1, 4 Tutorial_2, 8 RatedUs, 16 DailyDue, 32 OnlyChanceDue)
//     n, then n balance skins: videos * 4 + state;  m, then m stands the same way
//     k, then k won challenge levels, each as its distance from the one before less one
//     d, then d daily prizes: 0 none, 1 + 2i balance skin i, 2 + 2i stand i
//
// A code is read whole before anything is written: every value is checked as the profile's
// loading checks it (amounts within 0 and the ceiling, the gift bar in whole steps, flags, the
// day, the level within the table, exactly one skin of each kind worn, videos within what each
// skin needs, prizes that name a skin of the catalogue). One value the game cannot use refuses
// the whole code; a refused code changes nothing. An accepted one replaces the stored profile in
// one write (KeyValueStore::ReplaceAll) and the profile is loaded again from it. The vibration
// switch is the device's preference: no code carries it and a load keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Data.h"
#include "data/UserData.h"

namespace eq {

class SaveCode {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kPrefix = "EQ-";
    static constexpr const char* kGameName = "Equipoise";
    // Letters between two dashes of the code.
    static constexpr std::size_t kGroup = 5;

    // What a code must fit in this game: the level table and the skin catalogue.
    struct Shape {
        int levelCount = 0;
        std::vector<int> scaleVideos;  // the videos each balance skin needs, one per skin
        std::vector<int> rootVideos;   // the same for the stands
        int dailyDays = 7;             // slots of the daily gift calendar

        static Shape Of(const Data& catalogue, int levelCount);
    };

    // Why a code was refused.
    enum class Error {
        None,
        Empty,    // nothing was given
        Foreign,  // not a code of this game
        Damaged,  // a letter wrong, missing or added: the checksum or the layout says so
        Newer,    // made by a newer version of the game
        Unusable  // sound, but holding a profile this game cannot use
    };

    // The profile's stored keys and values, in the order they are written.
    using Entries = std::vector<std::pair<std::string, int>>;

    struct Reading {
        Error error = Error::None;
        Entries entries;  // only when error is None
        bool ok() const { return error == Error::None; }
    };

    // The code of the profile as the game reads it now.
    static std::string Export(const UserData& profile, const Shape& shape);
    // Reads and checks a code; nothing is written.
    static Reading Read(std::string_view text, const Shape& shape);
    // Reads a code and, only when it is sound, replaces the profile's store with it in one
    // write and loads the profile again. Answers what Read answered.
    static Error Import(UserData& profile, std::string_view text, const Shape& shape);

    // The player's sentence for a refusal ("" for None).
    static const char* Message(Error error);

    // The CRC-32 (IEEE) of bytes, continuing from crc; exposed for tests that forge codes.
    static std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
    // Frames raw profile bytes as a code: version first, checksum (from gameName) last, base32
    // in groups. Tests use it to make codes no game of ours would export.
    static std::string Frame(int version, std::string_view profileBytes,
                             std::string_view gameName = kGameName);
};

}  // namespace eq
