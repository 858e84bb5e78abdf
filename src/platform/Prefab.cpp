/*
 * Builds message text from a template's name and id, accepting null.
 */
#include "platform/Prefab.h"

namespace eq {

std::string DescribeTemplate(const Prefab* prefab) {
    if (!prefab) return "(no template)";
    return "'" + prefab->name() + "' (id " + std::to_string(prefab->GetInstanceID()) + ")";
}

}  // namespace eq
