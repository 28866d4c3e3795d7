#pragma once
// A rectangle shown as an interstitial: a full-screen panel fades in around the rectangle, the
// game is paused, a countdown runs before the close button shows, and closing fades the panel
// out and gives the game back. It has its own kind (MrecInter) and its own id list.
//
//   hidden -> fading in (game paused once the rectangle is there or its load has given up)
//   -> counting down -> close button shown -> fading out (game resumed) -> hidden
//
// Everything here counts real time, since the game's time stops while the panel is up. With no
// rectangle after its 5 s load the countdown still runs and the close button still comes: the
// player can always leave.
#include "ads/placements/AdmobMrec.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Base::Ads {

class AdmobMrecInter : public AdmobMrec {
public:
    AdmobMrecInter() {
        adType = AdType::MrecInter;
        adPosition = BannerPos::Center;
    }

    engine::Ref<engine::CanvasGroup> content;  // the panel, faded as a group
    int timeEnableClose = 5;  // (s) until the close button shows; below 0 counts as 0
    engine::Ref<engine::Text> timeEnableCloseStatus;
    engine::Ref<engine::Button> closeButton;
    AdCallback onShowSuccess;  // ShowSuccess after a full countdown with a rectangle, else Close

    template <typename F>
    static void Reflect(F& f) {
        AdmobMrec::Reflect(f);
        f("content", &AdmobMrecInter::content)("timeEnableClose", &AdmobMrecInter::timeEnableClose);
        f("timeEnableCloseStatus", &AdmobMrecInter::timeEnableCloseStatus);
        f("closeButton", &AdmobMrecInter::closeButton);
    }

    static constexpr const char* kLoading = "AD is loading...";
    static constexpr const char* kThanks = "Thanks for watching";

    // Opens the panel for one rectangle; onSuccess hears how it ended when it closes.
    void CheckToShow(AdCallback onSuccess, const std::string& placementName,
                     const std::string& itemName, int timeClose);
    engine::Routine Show();
    void ShowAdAndCountdownToClose();
    void Close();

    // The countdown ran out with a rectangle on the screen.
    bool countdownDone() const { return countdownDone_; }
    bool isOpen() const { return open_; }

    void Start() override;
    void OnDestroy() override;

protected:
    // Its own panel decides, not the ads manager's rectangle request: a rectangle that comes
    // after the panel has closed stays off the screen.
    bool ShowWhenLoaded() const override { return open_; }

private:
    engine::Routine Fade(float to, float seconds, bool hideAtEnd);
    engine::Routine Countdown(int from);
    void Label(const std::string& text);
    void Stop(engine::RoutineId& id);

    engine::RoutineId show_ = 0, fade_ = 0, countdown_ = 0;
    engine::EventToken closeToken_ = 0;
    bool countdownDone_ = false;
    bool open_ = false;
    bool pausedGame_ = false;  // this panel holds the game's pause
};

}  // namespace Base::Ads
