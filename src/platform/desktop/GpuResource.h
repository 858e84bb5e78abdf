// GpuResource — what every owner of GL objects (programs, buffers, textures, the font atlas,
// render targets) implements, so that a lost context can be given back: a browser drops the
// WebGL context of a background tab, or of any tab under memory pressure, and every GL object
// dies with it. The owner keeps what it needs to make its objects again (sources, vertex data,
// pictures, atlas pixels) on the CPU side.
//
// The contract: an owner registers with the Renderer (`Renderer::Register`) for as long as it
// holds GL objects (the renderer's own parts do in `Renderer::Create`). On loss the renderer
// calls Forget on each: the names are dead, so the owner drops them without deleting them and
// never uses them again. On restore, with the new context current, it calls Rebuild: the owner
// makes its objects again at once, or marks them to be made when next used. An owner that does
// not register keeps dead names and draws nothing (or garbage) after a restore.
#pragma once

#include <string>

namespace eq::desktop {

class GpuResource {
public:
    virtual ~GpuResource() = default;
    // The context is gone: forget every GL name held (nothing to delete, nothing to draw with).
    virtual void Forget() = 0;
    // A new context is current: make the objects again; false with a reason when it refuses.
    virtual bool Rebuild(std::string& error) = 0;
};

}  // namespace eq::desktop
