// DontDestroy — marks an object that survives scene loads; only the first copy is kept, and a
// later copy (arriving with another scene) disappears before it runs any start step.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eq {

class DontDestroy : public Component {
public:
    // The first marker that initialised in this run, or nullptr.
    static DontDestroy* Instance();

protected:
    void Awake() override;
};

}  // namespace eq
