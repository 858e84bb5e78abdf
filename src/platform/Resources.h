// Resources — what the game loads by its own paths: text tables ("Data/LevelData"), templates
// ("UI/Popup_Shop", "Item/Apple"), sounds ("Sound/SFX_Click") and pictures ("BG/Hills").
//
// Text resources are files under the asset folder, found as <path>.csv, <path>.txt or <path>.
// Templates are registered in code by the scenes (what an editor would hold).
// NOTE: PreloadText may be called from a loading thread; everything else is main-thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Picture.h"
#include "platform/Prefab.h"
#include "platform/TextAsset.h"

namespace eq {

class Resources {
public:
    explicit Resources(std::filesystem::path assetDir);

    const std::filesystem::path& assetDir() const { return assetDir_; }

    // The text resource at path, read once and kept; nullptr when there is no such file.
    const TextAsset* LoadText(std::string_view path);
    // Reads a text resource into the cache ahead of use; safe from any thread.
    void PreloadText(std::string_view path);

    // Registers a template under its path; its name is the last part of the path. A second
    // registration of the same path replaces the first.
    const Prefab& RegisterTemplate(std::string path, Prefab::Factory factory);
    // The template at path, or nullptr.
    const Prefab* LoadTemplate(std::string_view path) const;
    // Every template directly in folder ("Item/" or "Item"), ordered by path.
    std::vector<const Prefab*> LoadAllTemplates(std::string_view folder) const;

    // Registers a sound under its path ("Sound/SFX_Click"); a second registration replaces it.
    const AudioClip& RegisterSound(std::string path, AudioClip clip);
    // The sound at path, or nullptr.
    const AudioClip* LoadSound(std::string_view path) const;

    // Registers a painter for the picture of that name ("BG/Hills"); it paints the first time
    // the picture is loaded, so a run that never draws never paints. A second registration
    // replaces the first; a picture already painted is painted again at its next load, in
    // place (the same object, with a higher revision).
    using PicturePainter = std::function<Picture()>;
    void RegisterPicture(std::string name, PicturePainter painter);
    // The picture of that name, painted on first use; nullptr when none is registered.
    const Picture* LoadPicture(std::string_view name);
    // The names of every registered picture, ordered.
    std::vector<std::string> PictureNames() const;
    // Unique for the run: tells one World's resources from another's at the same address.
    std::uint64_t serial() const { return serial_; }

    // Static access to the running World's resources.
    static const TextAsset* Text(std::string_view path);
    static const Prefab* Template(std::string_view path);

private:
    const TextAsset* ReadLocked(const std::string& path);

    std::filesystem::path assetDir_;
    mutable std::mutex textMutex_;
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts_;  // null: no such file
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> sounds_;
    struct PictureSlot {
        PicturePainter painter;
        std::unique_ptr<Picture> picture;  // null until painted
        bool stale = false;                // repainted at the next load
    };
    std::map<std::string, PictureSlot, std::less<>> pictures_;
    std::uint64_t serial_ = 0;
};

}  // namespace eq
