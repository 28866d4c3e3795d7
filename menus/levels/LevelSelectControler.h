#pragma once
// The level map: pages of ten 3D level markers, one page shown at a time with its picture,
// turned by the arrows. Page p holds the markers of levels 10p + 1 to 10p + 10 as its first
// ten children, in order. The pages are 3D objects: set in the scene, or built from a template
// (pagesTemplate) at the scene's root when the map is first opened, hidden while it is closed.
// The shown page's markers stand where the main camera sees them inside markerArea, a UI
// rectangle between the map's buttons, in a grid that suits the screen's shape.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Image;
class RectTransform;
}

class LevelSelectControler : public engine::Behaviour {
public:
    static engine::Ref<LevelSelectControler> intance;  // the live map

    std::vector<engine::Ref<engine::GameObject>> map;  // the pages
    int numberMap = 0;                                 // the page shown
    engine::Ref<engine::Image> image;
    std::vector<std::string> sprites;  // one picture per page
    engine::Prefab pagesTemplate;      // builds the pages when none are set
    engine::Ref<engine::RectTransform> markerArea;  // where the markers stand (optional)
    float markerDistance = 6;                       // (m) in front of the camera

    void LeftClick();
    void RightClick();
    void ChooseMap(int index);
    // Marks every marker as locked, current, completed (with its stars) or selected.
    void CheckMater();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    template <typename F> static void Reflect(F& f) {
        f("map", &LevelSelectControler::map);
        f("image", &LevelSelectControler::image);
        f("sprites", &LevelSelectControler::sprites);
        f("pagesTemplate", &LevelSelectControler::pagesTemplate);
        f("markerArea", &LevelSelectControler::markerArea);
        f("markerDistance", &LevelSelectControler::markerDistance);
    }

private:
    void BuildPages();
    void PlaceMarkers();
    engine::Ref<engine::GameObject> builtPages_;
    // What the markers were last placed for: they move only when one of these does.
    struct Placement {
        int page = -1;
        engine::UiRect area;
        engine::Vector3 eye;
        engine::Quaternion look;
        bool operator==(const Placement&) const = default;
    };
    Placement placed_;
    std::vector<engine::GameObject*> markers_;
};
