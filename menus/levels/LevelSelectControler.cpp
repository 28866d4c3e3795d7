/*
 * Keeps the map's pages, the page shown and the marker states in step with the progress. Enabling
 * the map builds missing pages, resets the selection to the highest unlocked level, opens a page
 * and repaints the markers. After that the arrows only switch pages, and LateUpdate lays out the
 * shown page again when the page, the area or the camera has changed. The selection lives in
 * MainMenu::CurrentLevel: code that changes it has to call CheckMater to make the change visible.
 */
#include "menus/levels/LevelSelectControler.h"

#include <algorithm>

#include "data/GameConfiguration.h"
#include "data/Progress.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/home/MainMenu.h"
#include "menus/levels/MapMarkerLayout.h"
#include "menus/levels/PlayScript.h"

engine::Ref<LevelSelectControler> LevelSelectControler::intance;

namespace {
// Gives null for a null parent or an index out of range, so lookups can be nested and passed to
// ShowOnMap without checks in between.
engine::GameObject* ChildAt(engine::GameObject* go, int index) {
    if (!go) return nullptr;
    const auto& children = go->transform()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)]->gameObject();
}

void ShowOnMap(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void LevelSelectControler::Awake() { intance = this; }

void LevelSelectControler::BuildPages() {
    // Pages set in the scene or built by an earlier opening are kept, so reopening the map does
    // not instantiate a second set.
    if (!map.empty() || !pagesTemplate) return;
    engine::GameObject* pages = engine::Instantiate(pagesTemplate);
    if (!pages) return;
    // Remembered so that OnDestroy removes the pages built here; pages set in the scene leave this
    // empty.
    builtPages_ = pages;
    for (engine::Transform* page : pages->transform()->children()) map.emplace_back(page->gameObject());
}

void LevelSelectControler::OnDisable() {
    for (auto& page : map) ShowOnMap(page, false);
}

void LevelSelectControler::OnDestroy() {
    if (builtPages_) engine::Destroy(builtPages_.get());
    // Another map may have taken over the pointer in its own Awake, so it is cleared only while it
    // still names this one.
    if (intance.get() == this) intance = nullptr;
}

void LevelSelectControler::OnEnable() {
    BuildPages();
    const int h = GameConfiguration::levelHightest();
    MainMenu::CurrentLevel = data::Progress::HighestUnlocked(h);
    // h / 10 is the page of level h + 1: h = 9 opens page 0 (level 10), h = 10 opens page 1 (level
    // 11). Past the last page it is clamped, so h = 30 with three pages gives 2, and an empty map
    // gives 0.
    numberMap = std::min(h / 10, std::max(0, static_cast<int>(map.size()) - 1));
    ChooseMap(numberMap);
    CheckMater();
}

void LevelSelectControler::LateUpdate() { PlaceMarkers(); }

void LevelSelectControler::PlaceMarkers() {
    engine::Camera* camera = engine::Camera::main();
    if (!markerArea || !camera || numberMap < 0 || numberMap >= static_cast<int>(map.size()))
        return;
    engine::GameObject* page = map[static_cast<std::size_t>(numberMap)];
    if (!page) return;
    const Placement now{numberMap, markerArea->worldRect(), camera->transform()->position(),
                        camera->transform()->rotation()};
    // placed_ starts with page -1, which no valid page equals, so the first call places the
    // markers in any case.
    if (now == placed_) return;
    placed_ = now;
    markers_.clear();
    // Children without a PlayScript are left out, and the remaining markers close up in the grid.
    for (int k = 0; k < 10; ++k)
        if (engine::GameObject* m = ChildAt(page, k); m && m->GetComponent<PlayScript>())
            markers_.push_back(m);
    MapMarkerLayout::Place(markers_, *camera, now.area, markerDistance);
}

// Leaves numberMap alone, so callers set it themselves. All pages are hidden first: an index out
// of range therefore shows none. A page without a sprite of its own keeps the previous picture.
void LevelSelectControler::ChooseMap(int index) {
    for (auto& page : map) ShowOnMap(page, false);
    if (index < 0 || index >= static_cast<int>(map.size())) return;
    ShowOnMap(map[static_cast<std::size_t>(index)], true);
    if (image && index < static_cast<int>(sprites.size())) image->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

void LevelSelectControler::LeftClick() {
    if (numberMap > 0) ChooseMap(--numberMap);
}

void LevelSelectControler::RightClick() {
    if (numberMap < static_cast<int>(map.size()) - 1) ChooseMap(++numberMap);
}

void LevelSelectControler::CheckMater() {
    const int h = GameConfiguration::levelHightest();
    for (std::size_t p = 0; p < map.size(); ++p) {
        for (int k = 0; k < 10; ++k) {
            engine::GameObject* markerObject = ChildAt(map[p], k);
            PlayScript* marker = markerObject ? markerObject->GetComponent<PlayScript>() : nullptr;
            if (!marker) continue;
            // Page 2, child 3 is level 24.
            const int n = 10 * static_cast<int>(p) + k + 1;
            engine::GameObject* star = marker->star;
            engine::GameObject* arow = marker->arow;
            if (!data::Progress::Unlocked(n, h)) {
                ShowOnMap(star, false);
                ShowOnMap(arow, false);
            } else {
                ShowOnMap(star, true);
                ShowOnMap(arow, true);
                const bool current = n == data::Progress::HighestUnlocked(h);
                ShowOnMap(ChildAt(arow, 0), current);
                ShowOnMap(ChildAt(arow, 1), !current);
                // Clears the mark of an earlier selection; the check at the end of the loop turns
                // it on again for the level selected now.
                ShowOnMap(ChildAt(arow, 2), false);
                if (!current && star) {
                    // With 2 stars earned, icons 0 and 1 are shown and the rest hidden.
                    const int earned = data::Progress::Stars(n);
                    const auto& icons = star->transform()->children();
                    for (std::size_t i = 0; i < icons.size(); ++i)
                        icons[i]->gameObject()->SetActive(static_cast<int>(i) < earned);
                }
            }
            // Has to come last, because the selected mark replaces the current or completed mark
            // chosen above. For a locked level arow itself stays inactive.
            if (n == MainMenu::CurrentLevel) {
                ShowOnMap(ChildAt(arow, 0), false);
                ShowOnMap(ChildAt(arow, 1), false);
                ShowOnMap(ChildAt(arow, 2), true);
            }
        }
    }
}
