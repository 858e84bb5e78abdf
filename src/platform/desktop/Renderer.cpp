#include "platform/desktop/Renderer.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"
#include "platform/World.h"

namespace eq::desktop {

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->textures_ = std::make_unique<TextureCache>();
    r->batch_ = std::make_unique<SpriteBatch>();
    r->scene_ = std::make_unique<SceneRenderer>();
    r->ui_ = std::make_unique<UiRenderer>();
    if (!r->batch_->Init(error) || !r->scene_->Init(error) || !r->ui_->Init(error)) return nullptr;
    for (GpuResource* owner : std::initializer_list<GpuResource*>{
             r->textures_.get(), r->batch_.get(), r->scene_.get(), r->ui_.get(), &r->target_})
        r->Register(*owner);
    r->batch_->SetCounter(&r->count_);
    r->scene_->SetCounter(&r->count_);
    if (const std::string gl = TakeGlError(); !gl.empty()) {
        error = "OpenGL refused the renderer's set-up: " + gl;
        return nullptr;
    }
    return r;
}

Renderer::~Renderer() = default;

void Renderer::Register(GpuResource& owner) {
    if (std::find(gpu_.begin(), gpu_.end(), &owner) == gpu_.end()) gpu_.push_back(&owner);
}

void Renderer::Unregister(GpuResource& owner) {
    gpu_.erase(std::remove(gpu_.begin(), gpu_.end(), &owner), gpu_.end());
}

void Renderer::ContextLost() {
    for (GpuResource* owner : gpu_) owner->Forget();
    // The pictures are uploaded again as they are drawn; the warm-up goes through them again
    // for the ones not drawn yet.
    warmed_ = 0;
}

bool Renderer::ContextRestored(std::string& error) {
    TakeGlError();  // what the lost context left behind (WebGL's CONTEXT_LOST_WEBGL)
    for (GpuResource* owner : gpu_)
        if (!owner->Rebuild(error)) return false;
    if (const std::string gl = TakeGlError(); !gl.empty()) {
        error = "OpenGL refused the renderer's rebuild: " + gl;
        return false;
    }
    return true;
}

bool Renderer::WarmUp(World& world, double seconds) {
    if (warmSerial_ != world.resources().serial()) {
        warmSerial_ = world.resources().serial();
        toWarm_ = world.resources().PictureNames();
        warmed_ = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    while (warmed_ < toWarm_.size()) {
        textures_->Get(world.resources(), toWarm_[warmed_++]);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= seconds) break;
    }
    return warmed_ >= toWarm_.size();
}

int Renderer::uploads() const {
    return textures_->uploads();
}

void Renderer::DrawFrame(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch_->ResetStats();
    count_.Begin(width, height, countPixels_);
    scene_->Draw(world, *batch_, *textures_);
    ui_->Draw(world, *batch_, *textures_, width, height);
    stats_.meshes = scene_->meshesDrawn();
    stats_.drawCalls = batch_->drawCalls() + stats_.meshes;
    stats_.screens = count_.screens();
}

void Renderer::Blit(int drawableWidth, int drawableHeight) {
    // The offscreen frame stretched over the drawable, with no blending.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    batch_->Begin(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f));
    const glm::vec3 p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch_->Quad(target_.texture(), p, uv, Color::white());
    batch_->End();
    glEnable(GL_BLEND);
}

void Renderer::DrawToWindow(World& world, int drawableWidth, int drawableHeight) {
    const int w = world.device().screenWidth, h = world.device().screenHeight;
    if (w == drawableWidth && h == drawableHeight) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawFrame(world, w, h);
        return;
    }
    if (!target_.Resize(w, h)) {
        // Without an offscreen buffer, draw straight into the window at its own size.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawFrame(world, drawableWidth, drawableHeight);
        return;
    }
    target_.Bind();
    DrawFrame(world, w, h);
    Blit(drawableWidth, drawableHeight);
}

bool Renderer::DrawOffscreen(World& world) {
    if (!target_.Resize(world.device().screenWidth, world.device().screenHeight)) return false;
    target_.Bind();
    DrawFrame(world, target_.width(), target_.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool Renderer::ReadOffscreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!target_) return false;
    width = target_.width();
    height = target_.height();
    const size_t stride = static_cast<size_t>(width) * 4;
    rgba.resize(stride * static_cast<size_t>(height));
    readRows_.resize(rgba.size());
    target_.Bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readRows_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads the bottom row first; pictures are stored from the top.
    for (int y = 0; y < height; ++y)
        std::copy_n(readRows_.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                    rgba.data() + static_cast<size_t>(y) * stride);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (const std::string gl = TakeGlError(); !gl.empty()) Log::Warning("drawing: " + gl);
    return true;
}

}  // namespace eq::desktop
