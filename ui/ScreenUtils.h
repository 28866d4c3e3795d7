#pragma once
// On the UI canvas: watches the canvas rectangle, classifies the screen by orientation and
// aspect ratio, sets the canvas scaler's width-or-height matching from a ratio table, and
// raises one of four size-class callbacks that scene elements rescale themselves by.
//
// The screen's ratio is its long pixel side over its short one in single precision, the same
// arithmetic as an entry's x / y: a screen of exactly an entry's ratio (2048 x 1536 against
// 12:9) ties with it, and the matching chosen, which rescales the canvas, never changes the
// next choice.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace Base {

enum class ScreenOrientation : std::int32_t { Portrait = 0, Landscape = 1 };

// One row of the ratio table: a screen of about x:y sets the scaler's matching to scale.
struct DeviceScreenRatioScale {
    struct Sides {
        std::int32_t x = 0, y = 0;
        bool operator==(const Sides&) const = default;
        template <typename F>
        static void Reflect(F& f) {
            f("x", &Sides::x);
            f("y", &Sides::y);
        }
    };
    std::string name;  // "x:y"
    Sides ratio;
    float scale = 0;  // the matching: 0 width, 1 height

    // x / y in single precision.
    float value() const { return static_cast<float>(ratio.x) / static_cast<float>(ratio.y); }
    bool operator==(const DeviceScreenRatioScale&) const = default;

    template <typename F>
    static void Reflect(F& f) {
        f("name", &DeviceScreenRatioScale::name);
        f("ratio", &DeviceScreenRatioScale::ratio);
        f("scale", &DeviceScreenRatioScale::scale);
    }
};

// What the last watched rectangle was: its size and position, and the screen's pixel ratio
// reduced, long side first.
struct UiScreenRect {
    engine::Vector2 size;
    engine::Vector2 position;
    engine::Vector2 ratio;
};

class ScreenUtils : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> uiRectTransform;  // own rectangle, or the first below
    static ScreenOrientation currentOrientation;
    static UiScreenRect uiScreenRect;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    std::vector<DeviceScreenRatioScale> deviceScreenRatioScales;  // empty: the default table
    engine::UiEvent<engine::Vector2> onSizeChanged;
    engine::UiEvent<float> is129, is159, is189, is219;
    engine::UiRect uiRect;
    float screenRatio = 1.78f;

    // 12:9 -> 0, 15:9 -> 0.4, 18:9 -> 0.6, 21:9 -> 0.8.
    static std::vector<DeviceScreenRatioScale> DefaultTable();

    // Looks at the rectangle now and, when it moved or changed size, updates the screen record,
    // the scaler's matching and raises the callbacks.
    void Watch();

    void Awake() override;
    void OnEnable() override { Watch(); }
    void LateUpdate() override { Watch(); }

    template <typename F>
    static void Reflect(F& f) {
        f("uiRectTransform", &ScreenUtils::uiRectTransform);
        f("canvasScaler", &ScreenUtils::canvasScaler);
        f("deviceScreenRatioScales", &ScreenUtils::deviceScreenRatioScales);
        f("onSizeChanged", &ScreenUtils::onSizeChanged);
        f("is129", &ScreenUtils::is129);
        f("is159", &ScreenUtils::is159);
        f("is189", &ScreenUtils::is189);
        f("is219", &ScreenUtils::is219);
        f("screenRatio", &ScreenUtils::screenRatio);
    }

private:
    void Record(engine::UiRect rect);
    // The entries in use: the authored ones with both sides positive (the others are reported
    // once), or the default table when none is left. Made again when the list changes.
    const std::vector<DeviceScreenRatioScale>& Table();

    std::vector<DeviceScreenRatioScale> authored_;  // the list the table was made from
    std::vector<DeviceScreenRatioScale> table_;
    bool tableMade_ = false;
};

}  // namespace Base

KS_ENUM_NAMES(Base::ScreenOrientation, "Portrait", "Landscape");
