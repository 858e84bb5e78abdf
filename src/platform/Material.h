// Material — how a mesh looks: a named colour, lit or flat.
//
// Materials are plain values set up with the scene (a stack marker swaps between two of them);
// the renderer of the desktop backend reads them.
#pragma once

#include <string>

#include "platform/Color.h"

namespace eq {

struct Material {
    std::string name;
    Color color;
    bool unlit = false;  // drawn in its flat colour, without light and shade

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace eq
