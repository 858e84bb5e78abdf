#include "platform/desktop/GlWindow.h"

#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eq::desktop {

namespace {

// GLFW is set up once per process and ended with the last window.
int g_windows = 0;

// Whether the context draws on the CPU (Mesa's llvmpipe and friends), where multisampling
// costs more than it is worth.
bool SoftwareRenderer() {
    // The renderer's name can only be read while a context is current; without one the answer is
    // false.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (std::strstr(name, soft)) return true;
    return false;
}

std::string LastGlfwError() {
    const char* text = nullptr;
    // Reading the error also clears it, so a second call for the same failure would find nothing.
    glfwGetError(&text);
    return text ? text : "unknown GLFW error";
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const Options& options, std::string& error) {
    if (g_windows == 0 && !glfwInit()) {
        error = "no display: " + LastGlfwError();
        return nullptr;
    }
    // Hints stay set between windows, so they are reset before this window's own are applied.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, options.visible ? 4 : 0);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);

    int width = options.width, height = options.height;
    if (options.visible) {
        // Fit the reference portrait size into the display's work area, leaving room for the
        // window's frame.
        int ax = 0, ay = 0, aw = 0, ah = 0;
        if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
            glfwGetMonitorWorkarea(monitor, &ax, &ay, &aw, &ah);
        if (aw > 0 && ah > 0) {
            // The 1.0 cap means the window is shrunk but never enlarged. For 720 x 1280 in a 1920
            // x 1080 work area the height decides: 1080 * 0.92 / 1280 = 0.776, giving 559 x 994.
            const float scale = std::min({1.0f, aw * 0.92f / width, ah * 0.92f / height});
            width = std::max(1, static_cast<int>(std::lround(width * scale)));
            height = std::max(1, static_cast<int>(std::lround(height * scale)));
        }
    }
    GLFWwindow* window = glfwCreateWindow(width, height, options.title, nullptr, nullptr);
    // The renderer is known only once a context exists, and the sample count is fixed when a
    // window is created. A software renderer therefore costs a second window, made with the other
    // hints unchanged.
    if (window && options.visible) {
        glfwMakeContextCurrent(window);
        if (SoftwareRenderer()) {
            glfwDestroyWindow(window);
            glfwWindowHint(GLFW_SAMPLES, 0);
            window = glfwCreateWindow(width, height, options.title, nullptr, nullptr);
        }
    }
    if (!window) {
        error = "no OpenGL ES 2.0 window: " + LastGlfwError();
        // GLFW is shut down only if no other window is using it, and after the error text has been
        // read.
        if (g_windows == 0) glfwTerminate();
        return nullptr;
    }
    ++g_windows;
    std::unique_ptr<GlWindow> out(new GlWindow());
    out->window_ = window;
    // The handlers get only the GLFW handle, so this pointer must be set before they can run. It
    // stays valid because the object lives on the heap and cannot be copied or moved.
    glfwSetWindowUserPointer(window, out.get());
    glfwSetWindowAspectRatio(window, options.width, options.height);
    glfwSetMouseButtonCallback(window, &GlWindow::OnMouseButton);
    glfwSetCursorPosCallback(window, &GlWindow::OnCursor);
    glfwSetKeyCallback(window, &GlWindow::OnKey);
    glfwSetWindowIconifyCallback(window, &GlWindow::OnIconify);
    // A hidden window has not been made current yet, nor has one that was created again. The swap
    // interval applies to the current context, so it has to follow.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(options.vsync ? 1 : 0);
    out->vsync_ = options.vsync;
    return out;
}

GlWindow::~GlWindow() {
    if (window_) glfwDestroyWindow(window_);
    // The window goes before the count drops, as ending GLFW would destroy it too.
    if (--g_windows == 0) glfwTerminate();
}

void GlWindow::PollEvents() {
    glfwPollEvents();
}

void GlWindow::TakeEvents(std::vector<Event>& out) {
    // Emptying the caller's vector before the swap leaves the queue empty while keeping that
    // vector's storage for the next events.
    out.clear();
    out.swap(events_);
}

void GlWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}

bool GlWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_);
}

void GlWindow::drawableSize(int& width, int& height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

float GlWindow::contentScale() const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    return ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1.0f;
}

double GlWindow::Now() {
    return glfwGetTime();
}

void GlWindow::Push(Event::Type type, double x, double y) {
    // Window coordinates (y down, screen units) to drawable pixels with y up.
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // With a 360 x 640 window on a 720 x 1280 framebuffer both factors are 2, so the point (50,
    // 100) becomes (100, 1080). A side of zero length uses factor 1 instead of dividing by zero.
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    events_.push_back({type, static_cast<float>(x * sx), static_cast<float>(fh - y * sy)});
}

void GlWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    // The held flag keeps presses and releases in pairs: a release whose press was not seen here
    // is dropped.
    if (action == GLFW_PRESS && !self->held_) {
        self->held_ = true;
        self->Push(Event::Type::Press, x, y);
    } else if (action == GLFW_RELEASE && self->held_) {
        self->held_ = false;
        self->Push(Event::Type::Release, x, y);
    }
}

void GlWindow::OnCursor(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    // Moves are queued whether or not the button is held.
    self->Push(Event::Type::Move, x, y);
}

void GlWindow::OnIconify(GLFWwindow* w, int iconified) {
    // The position means nothing for these events; Push still converts the zeros, so y arrives as
    // the framebuffer's height.
    static_cast<GlWindow*>(glfwGetWindowUserPointer(w))
        ->Push(iconified ? Event::Type::Pause : Event::Type::Resume, 0, 0);
}

void GlWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    // Key repeats are a separate action, so holding the key down gives a single Back.
    if (action != GLFW_PRESS) return;
    if (key == GLFW_KEY_ESCAPE || key == GLFW_KEY_BACKSPACE)
        static_cast<GlWindow*>(glfwGetWindowUserPointer(w))->Push(Event::Type::Back, 0, 0);
}

std::optional<std::string> GlWindow::ClipboardText() const {
    const char* text = glfwGetClipboardString(window_);
    if (!text) return std::nullopt;
    return std::string(text);
}

void GlWindow::SetClipboardText(const std::string& text) {
    glfwSetClipboardString(window_, text.c_str());
}

}  // namespace eq::desktop
