// Ultities — small helpers shared by the game's layers (reading enumerations from table text).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/Enums.h"
#include "core/ParseEnumError.h"
#include "platform/NumberText.h"

namespace eq {

class Ultities {
public:
    // The value of T named by `value`, letter case ignored ("normal", "NORMAL"), or given by its
    // number ("1"). Throws ParseEnumError for any other text; nothing is trimmed.
    template <class T>
    static T ParseEnum(std::string_view value);

    // ASCII-only comparison: table text is ASCII and must not depend on the user's locale.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

private:
    template <class T>
    static std::string AcceptedNames();
};

template <class T>
T Ultities::ParseEnum(std::string_view value) {
    for (const auto& [name, v] : EnumNames<T>::values)
        if (EqualsIgnoreCase(name, value)) return v;
    if (auto number = NumberText::ParseInt(value)) {
        for (const auto& [name, v] : EnumNames<T>::values)
            if (static_cast<long long>(static_cast<std::underlying_type_t<T>>(v)) == *number)
                return v;
    }
    throw ParseEnumError(value, AcceptedNames<T>());
}

template <class T>
std::string Ultities::AcceptedNames() {
    std::string names;
    for (const auto& entry : EnumNames<T>::values) {
        if (!names.empty()) names += ", ";
        names += entry.first;
    }
    return names;
}

}  // namespace eq
