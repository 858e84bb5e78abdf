/*
 * Turns table text into typed level fields through static parsers that the constructor shares with
 * the table loader, so both accept exactly the same text.
 */
#include "data/LevelData.h"

#include <stdexcept>

#include "core/Ultities.h"
#include "platform/NumberText.h"

namespace eq {

// Items starts empty; the loader appends the names afterwards.
LevelData::LevelData(int level, std::string_view gameMode, std::string_view time,
                     std::string_view specialItem, std::string_view turn)
    : Level(level),
      GameMode(ParseGameMode(gameMode)),
      Time(ParseTime(time)),
      SpecialItem(specialItem),
      Move(ParseTurn(turn)) {}

eq::GameMode LevelData::ParseGameMode(std::string_view text) {
    return Ultities::ParseEnum<eq::GameMode>(text);
}

float LevelData::ParseTime(std::string_view text) {
    // An empty result does not say why parsing failed, so a second call tells a number outside the
    // range from text that is no number.
    if (auto value = NumberText::ParseFloat(text)) return *value;
    if (NumberText::FloatOutOfRange(text))
        throw std::invalid_argument("time \"" + std::string(text) + "\" is out of range");
    throw std::invalid_argument("time \"" + std::string(text) + "\" is not a number");
}

int LevelData::ParseTurn(std::string_view text) {
    if (auto value = NumberText::ParseInt(text)) return *value;
    if (NumberText::IntOutOfRange(text))
        throw std::invalid_argument("turn count \"" + std::string(text) + "\" is out of range");
    throw std::invalid_argument("turn count \"" + std::string(text) + "\" is not a whole number");
}

}  // namespace eq
