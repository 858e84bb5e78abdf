// RenderTarget — an offscreen colour and depth buffer the renderer draws into when the game's
// resolution differs from the window's drawable (the height cap), and for screenshots.
#pragma once

#include <GLES2/gl2.h>

#include "platform/desktop/GpuResource.h"

namespace eq::desktop {

class RenderTarget : public GpuResource {
public:
    RenderTarget() = default;
    ~RenderTarget() override { Release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes) the buffers at that size; false when the driver cannot.
    bool Resize(int width, int height);
    void Bind() const;
    GLuint texture() const { return color_; }
    // How the colour texture is sampled when stretched: each pixel repeated (nearest) or
    // neighbours blended (linear, as made).
    void SampleNearest(bool nearest);
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return framebuffer_ != 0; }
    // The buffers are made again at the next Resize.
    void Forget() override;
    bool Rebuild(std::string&) override { return true; }

private:
    void Release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool nearest_ = false;
};

}  // namespace eq::desktop
