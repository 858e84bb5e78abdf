// MeshRenderer — draws one primitive shape with a material, placed by its object's transform.
//
// Models are trees of objects, each with one renderer: an apple is a red sphere with a brown
// cylinder stem and a green flattened sphere for a leaf. Disabling the renderer hides the shape.
// Every primitive fits the unit cube at scale 1 (a sphere of diameter 1, a cylinder of height 1
// and diameter 1, and so on), centred on the object's origin.
#pragma once

#include "platform/Component.h"
#include "platform/Material.h"

namespace eq {

enum class PrimitiveMesh {
    Cube,
    Sphere,
    Cylinder,  // axis along y
    Cone,      // axis along y, tip up
    Capsule,   // axis along y
    Torus,     // ring in the x-z plane, tube thickness a fifth of the size
    Quad,      // in the x-y plane, facing -z (toward a camera that looks along +z)
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(PrimitiveMesh shape, Material look) : mesh(shape), material(std::move(look)) {}

    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Material material;
};

}  // namespace eq
