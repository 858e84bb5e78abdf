// GlWindow — the game's window through GLFW with an OpenGL ES 2.0 context, and the pointer and
// back-key events it receives.
//
// The window is portrait, sized from the 720 x 1280 reference to fit the display's work area,
// and keeps that aspect when the player resizes it. Pointer events arrive in drawable pixels,
// x to the right and y up from the bottom-left corner (the engine's screen convention): the
// left mouse button, or a touch the system reports as one, is the single pointer; Escape and
// Backspace are the back key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace eq::desktop {

class GlWindow {
public:
    struct Options {
        int width = 720;  // the reference size; a visible window is scaled to fit the display
        int height = 1280;
        bool visible = true;
        bool vsync = true;
        const char* title = "Equipoise";
    };

    struct Event {
        // Pause: the window was minimised (the game went to the background); Resume: restored.
        enum class Type { Press, Move, Release, Back, Pause, Resume };
        Type type;
        float x = 0, y = 0;  // drawable pixels, y up
    };

    // Opens the window and makes its context current; nullptr with a reason when there is no
    // display or no OpenGL ES 2.0.
    static std::unique_ptr<GlWindow> Open(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Reads the system's events into the queue.
    void PollEvents();
    // Hands over the queued events, oldest first (the vector is reused by the caller).
    void TakeEvents(std::vector<Event>& out);
    void SwapBuffers();
    bool ShouldClose() const;
    void drawableSize(int& width, int& height) const;
    // The window's pixels per screen unit (2 on a high-density display).
    float contentScale() const;
    bool vsync() const { return vsync_; }
    // The system clipboard's text (nothing when it holds none), and putting text on it.
    std::optional<std::string> ClipboardText() const;
    void SetClipboardText(const std::string& text);
    // Seconds since the window opened, from a monotonic clock.
    static double Now();

private:
    GlWindow() = default;
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnIconify(GLFWwindow* w, int iconified);
    void Push(Event::Type type, double x, double y);

    GLFWwindow* window_ = nullptr;
    std::vector<Event> events_;
    bool held_ = false;
    bool vsync_ = false;
};

}  // namespace eq::desktop
