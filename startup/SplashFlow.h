#pragma once
// What the two start-up screens share (the branded one, AdsSplashController, and the age
// question, AdsSplash): the counters kept in the preference store, the services' start
// behind the toast (DOLoadServices: the save file, tracking, analytics, remote configuration,
// the version check, consent with the AdMob start), the opening rectangle and interstitial
// loads with their retries over the unit-id lists, the load of the next scenes, the opening
// interstitial's show, and what the object does when it goes.
//
// The object outlives the first scene: the menu scene replaces it while the splash goes on.
#include <memory>
#include <string>
#include <string_view>

#include "ads/vocabulary/AdEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

class InAppUpdate;
class UserData;
class GameConfig;
namespace Base::Ads {
class AdmobInterstitial;
class AdmobMrec;
}  // namespace Base::Ads

class SplashFlow : public engine::Behaviour {
public:
    static constexpr std::string_view TAG = "AD SPLASH ";
    static constexpr float kWait = 0.125f;  // (s) the splash's one short wait
    static constexpr float kDefaultTimeOut = 8.6f;
    static constexpr const char* kSceneContract =
        "!!! ---> Make sure use \"while(AdsSplash.IsShowing) yield return null\" --> continue your "
        "logic";

    int loadSceneMainIndex = 1;
    engine::LoadSceneMode loadSceneMainMode = engine::LoadSceneMode::Single;
    int loadSceneGameIndex = 3;  // used only above 1 and apart from the main index
    engine::LoadSceneMode loadSceneGameMode = engine::LoadSceneMode::Additive;
    engine::Ref<InAppUpdate> inAppUpdate;               // the instance when not set
    engine::Ref<Base::Ads::AdmobInterstitial> interAd;  // taken from this object when not set
    engine::Ref<Base::Ads::AdmobMrec> mrecAd;           // likewise
    float timeOutLoadAd = kDefaultTimeOut;              // (s) each opening-ad attempt
    engine::Ref<engine::GameObject> actionScreen;       // shown with the rectangle
    float autoCloseTime = 10;                           // (s) the rectangle screen's countdown

    template <typename T, typename F>
    static void ReflectSplash(F& f) {
        f("loadSceneMainIndex", &T::loadSceneMainIndex)("loadSceneGameIndex",
                                                        &T::loadSceneGameIndex);
        f("inAppUpdate", &T::inAppUpdate)("interAd", &T::interAd)("mrecAd", &T::mrecAd);
        f("timeOutLoadAd", &T::timeOutLoadAd)("actionScreen", &T::actionScreen);
        f("autoCloseTime", &T::autoCloseTime);
    }

    // The counters of opening interstitials shown and of answered rectangle screens.
    static int showInterstitial();     // the remote limit adShowInterFTUE (1 without a record)
    static bool isShowInterstitial();  // fewer shown than the limit
    static void AddShowInterstitial();
    static bool isShowBanner();  // no rectangle screen answered yet
    static void AddShowBanner();

    // Ads may be requested (the consent component's answer; false without one).
    static bool CanRequestAds();
    bool InterCanShow() const;  // interAd holds an interstitial it can show
    bool MrecCanShow() const;   // mrecAd is ready and holds a rectangle

    // A splash has started in this run (the services are its to start).
    static bool StartedThisRun() { return startedThisRun_; }

    engine::Routine IELoadMrecOpen();
    engine::Routine IELoadInterOpen();
    engine::Routine IELoadGameScene();

    Base::Ads::AdEvent lastStatus() const { return status_; }

    // Back to the state of a new run (tests).
    static void ResetRun() { startedThisRun_ = false; }

    void OnDestroy() override;

protected:
    // The first enable's common part: the flag, the ads from this object, the screen hidden,
    // the sound muted.
    void BeginSplash();
    // Steps 1 to 7: every service up to the consent and the AdMob start.
    engine::Routine DOLoadServices();
    // No opening ad is loaded: no consent, in review, VIP or ads removed.
    bool NoOpeningAds() const;
    // The attempts' time-out from the remote value (when above 0), doubled for a player who
    // has seen no interstitial yet.
    void TakeTimeOut(float remote);
    // The finish's common start: the manager's start queued, the sound faded in, the opening
    // interstitial shown when one is ready (ends after its close, or at once).
    engine::Routine StartManagerAndShowInter();
    void HideActionScreen();
    void DestroyMrec();

    virtual void SetShowing(bool showing) = 0;

    static void Toast(const std::string& text, float progress, float tween = 0.5f,
                      bool spinner = true);
    static void Log(const std::string& line);
    static void Warn(const std::string& line);
    static void Error(const std::string& line);

    UserData* user_ = nullptr;
    GameConfig* config_ = nullptr;
    Base::Ads::AdEvent status_ = Base::Ads::AdEvent::None;

private:
    engine::Routine LoadMrec(std::string item);
    engine::Routine LoadInter(std::string unitId, std::string item);
    static bool SceneLoaded(int buildIndex);
    static bool InBuild(int buildIndex);
    std::shared_ptr<engine::AsyncOperation> BeginLoad(int index, engine::LoadSceneMode mode,
                                                      const char* toast, float progress,
                                                      const char* event);
    static engine::Routine WaitLoad(std::shared_ptr<engine::AsyncOperation> op);
    static engine::Routine AdmobStart();
    static bool startedThisRun_;
};
