/*
 * Follows a canvas rectangle and turns its changes into an orientation, a scaler matching and a
 * size-class callback. Awake fills in references the scene left unset; Watch then compares the
 * rectangle with the last one on enable and after each frame's updates, and calls Record on a real
 * change. Record takes its matching from Table, which caches the checked ratio entries.
 * Orientation and the screen record are static, so they are shared by all instances.
 */
#include "ui/ScreenUtils.h"

#include <charconv>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace Base {

ScreenOrientation ScreenUtils::currentOrientation = ScreenOrientation::Portrait;
UiScreenRect ScreenUtils::uiScreenRect;

namespace {
// The shortest text that reads back as the same float ("1.3333334", "2").
std::string FloatText(float v) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

DeviceScreenRatioScale Entry(int x, int y, float scale) {
    return {std::to_string(x) + ":" + std::to_string(y), {x, y}, scale};
}
}  // namespace

// The rows rise in ratio (1.33, 1.67, 2, 2.33), and the search in Record relies on that order; an
// authored list needs it too.
std::vector<DeviceScreenRatioScale> ScreenUtils::DefaultTable() {
    return {Entry(12, 9, 0), Entry(15, 9, 0.4f), Entry(18, 9, 0.6f), Entry(21, 9, 0.8f)};
}

void ScreenUtils::Awake() {
    if (!uiRectTransform) uiRectTransform = GetComponentInChildren<engine::RectTransform>(true);
    if (!canvasScaler) canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    if (!uiRectTransform)
        engine::Log::Warning("[ScreenUtils] " + gameObject()->name + " has no rectangle to watch");
    if (!canvasScaler)
        engine::Log::Warning("[ScreenUtils] " + gameObject()->name +
                             " has no canvas scaler: the matching is left as it is");
}

const std::vector<DeviceScreenRatioScale>& ScreenUtils::Table() {
    // tableMade_ is needed because an empty authored list equals the initial authored_ before any
    // table exists. Comparing with the copy also keeps bad entries from being logged on every
    // call.
    if (tableMade_ && authored_ == deviceScreenRatioScales) return table_;
    tableMade_ = true;
    authored_ = deviceScreenRatioScales;
    table_.clear();
    for (std::size_t i = 0; i < authored_.size(); ++i) {
        const DeviceScreenRatioScale& e = authored_[i];
        // A positive y also keeps value() from dividing by zero.
        if (e.ratio.x > 0 && e.ratio.y > 0) {
            table_.push_back(e);
            continue;
        }
        engine::Log::Error("[ScreenUtils] " + gameObject()->name + ": ratio entry " +
                           std::to_string(i) + " '" + e.name + "' (" + std::to_string(e.ratio.x) +
                           ":" + std::to_string(e.ratio.y) +
                           ") has a side of 0 or less and is left out");
    }
    if (table_.empty()) {
        if (!authored_.empty())
            engine::Log::Error("[ScreenUtils] " + gameObject()->name +
                               ": no usable ratio entry, the default table is used");
        // Guarantees at least one row, which Record needs for table.back().
        table_ = DefaultTable();
    }
    return table_;
}

void ScreenUtils::Watch() {
    engine::RectTransform* watched = uiRectTransform.get();
    if (!watched) return;
    const engine::UiRect now = watched->rect();
    const engine::Vector2 sizeMoved = now.size() - uiRect.size();
    const engine::Vector2 cornerMoved = now.min() - uiRect.min();
    // Squared lengths are compared, so 1e-10 means a move of 0.00001 units; smaller drift is
    // ignored.
    if (sizeMoved.sqrMagnitude() < 1e-10f && cornerMoved.sqrMagnitude() < 1e-10f) return;
    // Remembered even when a side is zero, though such a rectangle is not recorded; it is recorded
    // once it gains a real size.
    uiRect = now;
    if (now.width > 0 && now.height > 0) Record(now);
}

void ScreenUtils::Record(engine::UiRect rect) {
    // 1.
    uiScreenRect.size = rect.size();
    uiScreenRect.position = rect.min();
    // 2. The screen in pixels (the rectangle's own sides where no screen size is known).
    const engine::Vector2 screen = engine::UiScreen::size();
    const bool pixels = screen.x >= 1 && screen.y >= 1;
    const int w = pixels ? static_cast<int>(screen.x) : static_cast<int>(rect.width);
    const int h = pixels ? static_cast<int>(screen.y) : static_cast<int>(rect.height);
    int g = std::gcd(w, h);
    // gcd is 0 only when both sides truncate to 0, and would then be divided by. Normally 1920 x
    // 1080 has gcd 120 and reduces to 16:9.
    if (g == 0) g = 1;
    const float reducedW = static_cast<float>(w / g), reducedH = static_cast<float>(h / g);
    const float width = pixels ? screen.x : rect.width, height = pixels ? screen.y : rect.height;
    // 3.
    if (rect.width > rect.height) {
        currentOrientation = ScreenOrientation::Landscape;
        screenRatio = width / height;
        uiScreenRect.ratio = {reducedW, reducedH};
    } else {
        currentOrientation = ScreenOrientation::Portrait;
        screenRatio = height / width;
        uiScreenRect.ratio = {reducedH, reducedW};
    }
    // 4.
    const std::vector<DeviceScreenRatioScale>& table = Table();
    const DeviceScreenRatioScale* chosen = nullptr;
    // An upright screen takes the last row below its ratio: 1080 x 1920 is 1.78, so 15:9 and 0.4
    // by default. Otherwise the first row at or above it wins: 1920 x 1080 takes 18:9 and 0.6, and
    // an exact tie such as 2048 x 1536 takes 12:9 and 0.
    if (width < height) {
        for (const DeviceScreenRatioScale& e : table)
            if (e.value() < screenRatio) chosen = &e;
    } else {
        for (const DeviceScreenRatioScale& e : table)
            if (e.value() >= screenRatio) {
                chosen = &e;
                break;
            }
    }
    // Reached for instance by a landscape screen wider than every row, such as 2.4 against the
    // default 21:9; it gets the last row's 0.8.
    if (!chosen) chosen = &table.back();
    if (engine::CanvasScaler* scaler = canvasScaler.get())
        scaler->SetMatchWidthOrHeight(chosen->scale);
    engine::Log::Info(std::string("Screen ") + engine::EnumName(currentOrientation) +
                      " scaleRatio " + FloatText(chosen->value()) + " screenRatio " +
                      FloatText(screenRatio));
    // 5.
    const double ratio = screenRatio;
    // Exactly one size class is raised per record, whatever the table chose: 1.33 raises is129
    // with 1.12, 1.78 is159 with 1, 2 is189 with 0.95, and 2.22 is219 with 0.9.
    if (ratio <= 1.44)
        is129.Invoke(1.12f);
    else if (ratio <= 1.79)
        is159.Invoke(1.0f);
    else if (ratio <= 2.07)
        is189.Invoke(0.95f);
    else
        is219.Invoke(0.9f);
    // 6.
    onSizeChanged.Invoke(rect.size());
}

}  // namespace Base
