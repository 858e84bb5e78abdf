/*
 * Keeps texts, templates, sounds and pictures in maps ordered by path and hands out pointers to
 * the objects they own. Texts are read from disk and pictures painted on first request, while
 * templates and sounds must be registered before a lookup finds them. Registering a template or
 * sound again frees the old object, so pointers to it must not be kept across that; a repainted
 * picture keeps its address.
 */
#include "platform/Resources.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/World.h"

namespace eq {

namespace {
std::atomic<std::uint64_t> g_resourceSets{0};
}  // namespace

Resources::Resources(std::filesystem::path assetDir)
    : assetDir_(std::move(assetDir)), serial_(++g_resourceSets) {}

// The caller must hold textMutex_. A failed search is stored as a null entry, so a file that
// appears later is not noticed.
const TextAsset* Resources::ReadLocked(const std::string& path) {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second.get();
    std::unique_ptr<TextAsset> asset;
    // The first match wins, so a .csv hides a .txt of the same path; the empty suffix serves paths
    // that already carry an extension.
    for (const char* ext : {".csv", ".txt", ""}) {
        const std::filesystem::path file = assetDir_ / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        asset = std::make_unique<TextAsset>(TextAsset{path, file.string(), text.str()});
        break;
    }
    return texts_.emplace(path, std::move(asset)).first->second.get();
}

const TextAsset* Resources::LoadText(std::string_view path) {
    // Held through the disk read: a load that meets a preload of the same path waits, then finds
    // the cached text.
    std::lock_guard lock(textMutex_);
    return ReadLocked(std::string(path));
}

void Resources::PreloadText(std::string_view path) {
    std::lock_guard lock(textMutex_);
    ReadLocked(std::string(path));
}

const Prefab& Resources::RegisterTemplate(std::string path, Prefab::Factory factory) {
    // "UI/Popup_Shop" gives the name "Popup_Shop". The name is taken before path is moved into the
    // map key.
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto prefab = std::make_unique<Prefab>(std::move(name), std::move(factory));
    auto& slot = templates_[std::move(path)];
    slot = std::move(prefab);
    return *slot;
}

const AudioClip& Resources::RegisterSound(std::string path, AudioClip clip) {
    auto& slot = sounds_[std::move(path)];
    slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

const AudioClip* Resources::LoadSound(std::string_view path) const {
    auto it = sounds_.find(path);
    return it == sounds_.end() ? nullptr : it->second.get();
}

void Resources::RegisterPicture(std::string name, PicturePainter painter) {
    PictureSlot& slot = pictures_[std::move(name)];
    slot.painter = std::move(painter);
    // An existing picture stays as it was until the next LoadPicture; an unpainted slot needs no
    // flag, as its null picture already forces a paint.
    slot.stale = slot.picture != nullptr;
}

const Picture* Resources::LoadPicture(std::string_view name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return nullptr;
    PictureSlot& slot = it->second;
    if (slot.picture && !slot.stale) return slot.picture.get();
    // Painted into a local first, so if the painter throws, the slot is unchanged and the next
    // load tries again.
    Picture painted = slot.painter ? slot.painter() : Picture();
    painted.name = it->first;
    // Unique for the run: a renderer that keys its copies by the picture's address and
    // revision never mistakes a new picture at a freed one's address for the old one.
    static std::atomic<std::uint32_t> paints{0};
    painted.revision = ++paints;
    if (!slot.picture)
        slot.picture = std::make_unique<Picture>(std::move(painted));
    else
        *slot.picture = std::move(painted);
    slot.stale = false;
    return slot.picture.get();
}

std::vector<std::string> Resources::PictureNames() const {
    std::vector<std::string> out;
    out.reserve(pictures_.size());
    for (const auto& entry : pictures_) out.push_back(entry.first);
    return out;
}

const Prefab* Resources::LoadTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<const Prefab*> Resources::LoadAllTemplates(std::string_view folder) const {
    std::string prefix(folder);
    // The slash keeps "Item" from matching "Items/Apple". An empty folder leaves the prefix empty
    // and selects the paths without a slash.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const Prefab*> out;
    // Paths sharing a prefix are neighbours in the ordered map, so the first mismatch ends the
    // scan.
    for (auto it = templates_.lower_bound(prefix); it != templates_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        // A further slash means a subfolder: "Item/Fruit/Apple" is left out of "Item/".
        if (it->first.find('/', prefix.size()) == std::string::npos)
            out.push_back(it->second.get());
    }
    return out;
}

const TextAsset* Resources::Text(std::string_view path) {
    return World::Current().resources().LoadText(path);
}
const Prefab* Resources::Template(std::string_view path) {
    return World::Current().resources().LoadTemplate(path);
}

}  // namespace eq
