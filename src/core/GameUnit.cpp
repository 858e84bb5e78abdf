/*
 * Keeps a transform set beforehand, else takes the object's own.
 */
#include "core/GameUnit.h"

namespace eq {

void GameUnit::Awake() {
    if (!m_tf) m_tf = &transform();
}

}  // namespace eq
