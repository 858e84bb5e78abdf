#include "platform/desktop/Renderer.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/desktop/ScreenFit.h"

namespace eq::desktop {

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->textures_ = std::make_unique<TextureCache>();
    r->batch_ = std::make_unique<SpriteBatch>();
    r->scene_ = std::make_unique<SceneRenderer>();
    r->ui_ = std::make_unique<UiRenderer>();
    if (!r->batch_->Init(error) || !r->scene_->Init(error) || !r->ui_->Init(error)) return nullptr;
    for (GpuResource* owner :
         std::initializer_list<GpuResource*>{r->textures_.get(), r->batch_.get(), r->scene_.get(),
                                             r->ui_.get(), &r->target_, &r->behind_})
        r->Register(*owner);
    r->batch_->SetCounter(&r->count_);
    r->scene_->SetCounter(&r->count_);
    // Room for every node of the busiest screens, so a frame never grows them.
    r->nodes_.reserve(2048);
    r->behindNodes_.reserve(2048);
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
    behindValid_ = false;  // the kept picture is gone with its texture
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
    // A new serial means other resources, so the list is taken again and counted from zero.
    if (warmSerial_ != world.resources().serial()) {
        warmSerial_ = world.resources().serial();
        toWarm_ = world.resources().PictureNames();
        warmed_ = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    while (warmed_ < toWarm_.size()) {
        textures_->Get(world.resources(), toWarm_[warmed_++]);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // Checked after the picture, so a call with work left makes progress: with 4 ms allowed
        // and 3 ms a picture, two are done and 6 ms spent.
        if (spent.count() >= seconds) break;
    }
    return warmed_ >= toWarm_.size();
}

int Renderer::uploads() const {
    return textures_->uploads();
}

void Renderer::DrawBehind(World& world, int width, int height, int last) {
    scene_->Draw(world, *batch_, *textures_);
    ui_->Draw(world, *batch_, *textures_, width, height, 0, last + 1);
}

void Renderer::DrawWhole(GLuint texture) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    batch_->Begin(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f));
    const glm::vec3 p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch_->Quad(texture, p, uv, Color::white());
    batch_->End();
    glEnable(GL_BLEND);
}

void Renderer::DrawFrame(World& world, int width, int height, const RenderTarget* into) {
    glViewport(0, 0, width, height);
    // The main camera is looked up again only once the one found has gone (a scene change),
    // so a frame does not search the scene for it; without one the default background shows.
    if (!clearCamera_.alive()) clearCamera_ = Camera::main();
    const Camera* camera = clearCamera_.get();
    const Color back = camera ? camera->backgroundColor : Camera::kDefaultBackground;
    glClearColor(back.r, back.g, back.b, 1.0f);
    glDepthMask(GL_TRUE);
    batch_->ResetStats();
    count_.Begin(width, height, countPixels_);
    const int cover = keepBehind_ ? ui_->FindCover(world, width, height) : -1;
    if (cover < 0 || !DrawOverKept(world, width, height, cover, into)) {
        behindValid_ = behindValid_ && cover >= 0;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene_->Draw(world, *batch_, *textures_);
        ui_->Draw(world, *batch_, *textures_, width, height);
    }
    stats_.meshes = scene_->meshesDrawn();
    stats_.drawCalls = batch_->drawCalls() + scene_->drawCalls();
    stats_.screens = count_.screens();
}

bool Renderer::DrawOverKept(World& world, int width, int height, int cover,
                            const RenderTarget* into) {
    // What would be drawn behind the cover, taken in without drawing it, part by part with the
    // box each covers: the scene's shapes and sprites, then the user interface's nodes.
    Fingerprint scenePrint;
    scenePrint.Add(width);
    scenePrint.Add(height);
    nodes_.clear();
    scene_->Record(&scenePrint, &nodes_);
    scene_->Draw(world, *batch_, *textures_);
    scene_->Record(nullptr, nullptr);
    ui_->Draw(world, *batch_, *textures_, width, height, 0, cover + 1, &nodes_);
    // A picture painted again keeps its texture's name: the uploads tell.
    scenePrint.Add(textures_->uploads());
    // A moving camera changes every pixel: drawn straight, as keeping it would cost a copy
    // every frame. Kept once two frames in a row see the same.
    const bool still = scenePrint.value() == lastView_;
    lastView_ = scenePrint.value();
    if (!still) return false;

    // What changed (an item's idle bob, a hint's pulse, a hand's motion) is drawn again in the
    // kept picture inside the box it covered before and covers now.
    bool whole =
        !behindValid_ || behindScene_ != scenePrint.value() || behindNodes_.size() != nodes_.size();
    glm::vec4 dirty{1e30f, 1e30f, -1e30f, -1e30f};
    auto add = [&dirty](const glm::vec4& b) {
        if (b.x > b.z) return;
        dirty = {std::min(dirty.x, b.x), std::min(dirty.y, b.y), std::max(dirty.z, b.z),
                 std::max(dirty.w, b.w)};
    };
    if (!whole)
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].print != behindNodes_[i].print) {
                add(nodes_[i].bounds);
                add(behindNodes_[i].bounds);
            }
    if (whole) behindValid_ = behind_.Resize(width, height);
    if (!behindValid_) return false;
    if (whole || dirty.x <= dirty.z) {
        behind_.Bind();
        if (!whole) {
            // Normalised device coordinates to pixels, widened by two for filtered edges.
            const auto px = [](float ndc, int size) {
                return (ndc + 1) * 0.5f * static_cast<float>(size);
            };
            const int x0 =
                std::clamp(static_cast<int>(std::floor(px(dirty.x, width))) - 2, 0, width);
            const int y0 =
                std::clamp(static_cast<int>(std::floor(px(dirty.y, height))) - 2, 0, height);
            const int x1 =
                std::clamp(static_cast<int>(std::ceil(px(dirty.z, width))) + 2, 0, width);
            const int y1 =
                std::clamp(static_cast<int>(std::ceil(px(dirty.w, height))) + 2, 0, height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
            count_.Clip(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                        static_cast<float>(y1));
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawBehind(world, width, height, cover);
        glDisable(GL_SCISSOR_TEST);
        count_.Unclip();
        behindScene_ = scenePrint.value();
        behindNodes_ = nodes_;
        if (into)
            into->Bind();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    DrawWhole(behind_.texture());
    ui_->Draw(world, *batch_, *textures_, width, height, cover + 1);
    return true;
}

void Renderer::Blit(int drawableWidth, int drawableHeight) {
    // The offscreen frame stretched over the drawable, with no blending; at a whole multiple
    // each drawn pixel is repeated, as a blend would only blur every edge a second time.
    target_.SampleNearest(
        StretchesWhole(target_.width(), target_.height(), drawableWidth, drawableHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    DrawWhole(target_.texture());
}

void Renderer::DrawToWindow(World& world, int drawableWidth, int drawableHeight) {
    const int w = world.device().screenWidth, h = world.device().screenHeight;
    if (w == drawableWidth && h == drawableHeight) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawFrame(world, w, h, nullptr);
        return;
    }
    if (!target_.Resize(w, h)) {
        // Without an offscreen buffer, draw straight into the window at its own size.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawFrame(world, drawableWidth, drawableHeight, nullptr);
        return;
    }
    target_.Bind();
    DrawFrame(world, w, h, &target_);
    Blit(drawableWidth, drawableHeight);
}

bool Renderer::DrawOffscreen(World& world) {
    if (!target_.Resize(world.device().screenWidth, world.device().screenHeight)) return false;
    target_.Bind();
    DrawFrame(world, target_.width(), target_.height(), &target_);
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
    // Whatever alpha the drawing left is replaced, so a saved picture has no see-through pixels.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // GL keeps an error until it is asked for, so this can also report one raised while the frame
    // was drawn.
    if (const std::string gl = TakeGlError(); !gl.empty()) Log::Warning("drawing: " + gl);
    return true;
}

}  // namespace eq::desktop
