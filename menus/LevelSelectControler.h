#pragma once
// The level map: pages of ten 3D level markers, one page shown at a time with its picture,
// turned by the arrows. Page p holds the markers of levels 10p + 1 to 10p + 10 as its first
// ten children, in order. The pages are 3D objects: set in the scene, or built from a template
// (pagesTemplate) at the scene's root when the map is first opened, hidden while it is closed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {
class Image;
}

class LevelSelectControler : public engine::Behaviour {
public:
    static engine::Ref<LevelSelectControler> intance;  // the live map

    std::vector<engine::Ref<engine::GameObject>> map;  // the pages
    int numberMap = 0;                                 // the page shown
    engine::Ref<engine::Image> image;
    std::vector<std::string> sprites;  // one picture per page
    engine::Prefab pagesTemplate;      // builds the pages when none are set

    void LeftClick();
    void RightClick();
    void ChooseMap(int index);
    // Marks every marker as locked, current, completed (with its stars) or selected.
    void CheckMater();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <typename F> static void Reflect(F& f) {
        f("map", &LevelSelectControler::map);
        f("image", &LevelSelectControler::image);
        f("sprites", &LevelSelectControler::sprites);
        f("pagesTemplate", &LevelSelectControler::pagesTemplate);
    }

private:
    void BuildPages();
    engine::Ref<engine::GameObject> builtPages_;
};
