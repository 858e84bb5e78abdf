// web_icons — paints the browser build's home-screen icons with the game's own picture painter:
//
//     web_icons OUTDIR      writes icon-192.png, icon-512.png, icon-maskable-512.png and
//                           apple-touch-icon.png (180) into OUTDIR
//
// The web build runs it under Node at build time. The icon is the game's balance: a beam on its
// post over two plates, level, on the game's sky blue; the maskable one keeps the balance inside
// the safe circle a launcher may cut it to.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Picture.h"
#include "platform/desktop/PngFile.h"
#include "scenes/content/PicturePainter.h"
#include "scenes/content/Pictures.h"

namespace {

using eq::Color;
using eq::Picture;
using Painter = eq::content::PicturePainter;
using eq::content::PaintBalanceEmblem;
using Shape = Painter::Shape;
using Paint = Painter::Paint;

Color C(int r, int g, int b, int a = 255) {
    return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
}

// The game's balance emblem in a 128-unit box; inset shrinks it about the centre (a maskable
// icon's margin).
Picture PaintIcon(int size, bool fullBleed, float inset) {
    Picture picture("icon", size, size);
    Painter p(picture);
    p.SetDesignWidth(128);
    p.Clear();
    const Paint sky = Paint::Vertical(0, C(92, 170, 238), 128, C(196, 230, 252));
    if (fullBleed)
        p.Fill(sky);
    else
        p.Fill(Shape::Box({4, 4}, {124, 124}, 26), sky);
    PaintBalanceEmblem(p, inset);
    return picture;
}

bool Write(const std::filesystem::path& file, const Picture& picture) {
    if (eq::desktop::WritePng(file, picture.width, picture.height, picture.rgba)) return true;
    std::fprintf(stderr, "web_icons: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_icons OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const bool ok = Write(out / "icon-192.png", PaintIcon(192, false, 1.0f)) &&
                    Write(out / "icon-512.png", PaintIcon(512, false, 1.0f)) &&
                    Write(out / "icon-maskable-512.png", PaintIcon(512, true, 0.72f)) &&
                    Write(out / "apple-touch-icon.png", PaintIcon(180, true, 0.86f));
    return ok ? 0 : 1;
}
