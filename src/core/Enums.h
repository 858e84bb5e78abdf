// Shared enumerations of the game, with the names the tables and the log use.
#pragma once

#include <array>
#include <string_view>

namespace eq {

// The kind of a level.
enum class GameMode { Normal = 0, Challenge = 1 };
// The application state held by GameManager; items are picked up only in GamePlay.
enum class GameState { MainMenu = 0, Pause = 1, GamePlay = 2 };
enum class GameResult { Win = 0, Lose = 1 };
// Where an item is, and where a drop sends it.
enum class Area { StackRight = 0, StackLeft = 1, Inventory = 2 };
// A skin's stored ownership state.
enum class ItemState { Lock = 0, Unlock = 1, Selected = 2 };
enum class ScaleItem { Wood = 0, Silver = 1, Gold = 2 };
enum class RootItem { Wood = 0, Woody = 1 };
enum class SoundID {
    Balance = 0,
    Click = 1,
    GetGold = 2,
    ItemMove_1 = 3,
    ItemMove_2 = 4,
    ItemMove_3 = 5,
    ItemSelect = 6,
    Win = 7,
    Star = 8,
    // The answer to a tap or a drop that does nothing (a card the stars do not pay for, a full
    // board that does not balance): low and short, so it says "not yet" without scolding.
    Nope = 9
};

// Names of an enumeration's values, for Ultities::ParseEnum and for diagnostics. Each enumeration
// that is read from text specialises this with its values in declaration order.
template <class T>
struct EnumNames;

template <>
struct EnumNames<GameMode> {
    static constexpr std::array<std::pair<std::string_view, GameMode>, 2> values{
        {{"Normal", GameMode::Normal}, {"Challenge", GameMode::Challenge}}};
};
template <>
struct EnumNames<GameState> {
    static constexpr std::array<std::pair<std::string_view, GameState>, 3> values{
        {{"MainMenu", GameState::MainMenu},
         {"Pause", GameState::Pause},
         {"GamePlay", GameState::GamePlay}}};
};
template <>
struct EnumNames<GameResult> {
    static constexpr std::array<std::pair<std::string_view, GameResult>, 2> values{
        {{"Win", GameResult::Win}, {"Lose", GameResult::Lose}}};
};
template <>
struct EnumNames<Area> {
    static constexpr std::array<std::pair<std::string_view, Area>, 3> values{
        {{"StackRight", Area::StackRight},
         {"StackLeft", Area::StackLeft},
         {"Inventory", Area::Inventory}}};
};

// Name of a value, or "?" for a value the enumeration does not name.
template <class T>
constexpr std::string_view EnumName(T value) {
    for (const auto& [name, v] : EnumNames<T>::values)
        if (v == value) return name;
    return "?";
}

}  // namespace eq
