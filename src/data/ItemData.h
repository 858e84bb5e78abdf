// ItemData — the common base of the two kinds of skin record (ScaleData, RootData).
#pragma once

namespace eq {

class ItemData {
public:
    virtual ~ItemData() = default;
};

}  // namespace eq
