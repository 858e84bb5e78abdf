// UI_ID — the identifiers of every screen with what the ui layer knows of each (its name, its
// template's name, what closing it does), all expanded from the one list in ScreenTable.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/ScreenTable.h"

namespace eq {

enum class UI_ID : std::int32_t {
#define EQ_SCREEN_ID(id, ...) id,
    EQ_SCREEN_TABLE(EQ_SCREEN_ID, EQ_SCREEN_ID)
#undef EQ_SCREEN_ID
};

// What closing a screen does: Keep hides it for the next opening, Destroy ends the object so
// the next opening makes a fresh copy (UI_Canvas::IsDestroyOnClose).
enum class ScreenOnClose { Keep, Destroy };

// One screen as the ui layer sees it.
struct ScreenRow {
    UI_ID id;
    std::string_view name;          // the identifier's own name ("MainMenu")
    std::string_view templateName;  // "UI/" + this is its template
    bool opened;                    // some flow opens it, so it has a template
    ScreenOnClose onClose;
};

// Every screen, indexed by its identifier's value.
inline constexpr ScreenRow kScreenRows[] = {
#define EQ_SCREEN_ROW(id, templateName, screenClass, layout, onClose) \
    {UI_ID::id, #id, templateName, true, ScreenOnClose::onClose},
#define EQ_UNOPENED_ROW(id, templateName) \
    {UI_ID::id, #id, templateName, false, ScreenOnClose::Keep},
    EQ_SCREEN_TABLE(EQ_SCREEN_ROW, EQ_UNOPENED_ROW)
#undef EQ_SCREEN_ROW
#undef EQ_UNOPENED_ROW
};

constexpr std::size_t kScreenCount = std::size(kScreenRows);

namespace screen_table {
// Every template name once: a row copied and half edited fails the build.
constexpr bool TemplateNamesDistinct() {
    for (std::size_t i = 0; i < kScreenCount; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (kScreenRows[i].templateName == kScreenRows[j].templateName) return false;
    return true;
}
static_assert(TemplateNamesDistinct(), "ScreenTable.h names a template twice");

inline constexpr ScreenRow kNoScreen{UI_ID{-1}, "?", "", false, ScreenOnClose::Keep};
}  // namespace screen_table

// The row of an identifier; one out of range reads as an unopened screen named "?".
constexpr const ScreenRow& ScreenRowOf(UI_ID id) {
    const auto i = static_cast<std::size_t>(id);
    return i < kScreenCount ? kScreenRows[i] : screen_table::kNoScreen;
}

// The identifier's own name ("MainMenu"), as the automation reports screens.
constexpr std::string_view ScreenIdName(UI_ID id) {
    return ScreenRowOf(id).name;
}

// A screen some flow opens and closing keeps: one that can be built before it is first needed.
constexpr bool IsKeptScreen(UI_ID id) {
    return ScreenRowOf(id).opened && ScreenRowOf(id).onClose == ScreenOnClose::Keep;
}

}  // namespace eq
