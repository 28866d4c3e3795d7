// Interstitial and rewarded requests. A request passes the gates (ad-free player, level
// threshold, pacing, a request already under way), then goes to the default network, the
// first of the settings' networks; when that one has nothing ready it falls back along a fixed
// chain over the other networks and AdMob's other full-screen formats. When nothing at all is
// ready the request still asks a network, so that the caller hears its answer, and prepares
// the next request by starting AdMob or renewing the consent.
#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "ads/AdsManager.h"
#include "ads/IAdsFullScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {
namespace {
namespace flows {

// Gives the answers that the flow decides itself, without an adapter. An empty callback is
// skipped, and a std::exception thrown by the callback is logged and goes no further: in
// ShowInterstitial it would otherwise reach the handler, which would answer the same caller again
// with ShowFailed.
void Tell(const AdCallback& callback, AdEvent event, AdType type) {
    if (!callback) return;
    try {
        callback(event, type);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[AdsManager] Exception: ");
    }
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
std::string Name(AdEvent e) { return std::string(ToString(e)); }
std::string Name(AdMediation m) { return std::string(ToString(m)); }
// Applied once the ShowRequest status has gone out: that status carries the caller's raw names,
// while the adapters, the fallback reports and the later statuses get "default" in place of an
// empty one.
std::string OrDefault(const std::string& s) { return s.empty() ? "default" : s; }

// Looked up again at each use, so an adapter that has left its slot is not reached through an old
// pointer. A dynamic_cast of a null slot gives null, so an empty slot and an adapter without the
// full-screen interface look the same to the callers, which must check for null.
IAdsFullScreen* Network(AdMediation network) {
    AdsManager* m = AdsManager::instance;
    if (!m) return nullptr;
    switch (network) {
        case AdMediation::IRON: return dynamic_cast<IAdsFullScreen*>(m->iron);
        case AdMediation::MAX: return dynamic_cast<IAdsFullScreen*>(m->max);
        case AdMediation::ADMOB: return dynamic_cast<IAdsFullScreen*>(m->admob);
        default: return nullptr;
    }
}

// A missing adapter counts as not ready, so the chains can walk over networks whose slot is empty.
bool Ready(AdMediation network, AdType slot) {
    IAdsFullScreen* a = Network(network);
    return a && a->IsReady(slot);
}

// Asks whether a slot is set up, whereas the adapter's own SetUp does the setting up. A missing
// adapter counts as not set up, so a chain can still choose to start AdMob; StartAdmobThen then
// logs the missing adapter and stops.
bool SetUp(AdMediation network, AdType slot) {
    IAdsFullScreen* a = Network(network);
    return a && a->IsSetUp(slot);
}

bool Listed(AdMediation network) {
    // AdsNetwork returns a vector by value. The local copy makes begin and end belong to the same
    // one.
    const auto networks = AdsManager::AdsNetwork();
    return std::find(networks.begin(), networks.end(), network) != networks.end();
}

// An unset CanRequestAds means ads are allowed, while one that throws counts as a refusal. The
// refusal sends the chains into the consent renewal instead of ending the request with an
// exception.
bool Consent() {
    try {
        return !AdsManager::CanRequestAds || AdsManager::CanRequestAds();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        return false;
    }
}

// A fallback as analytics hears it: "ad_" + the flow's kind + the step's suffix, with the
// parameters of an interstitial report for the network the request went to.
void ReportFallback(AdType flow, const std::string& suffix, const std::string& placement,
                    const std::string& item, AdMediation network) {
    AdsManager::LogEvent(flow, "ad_" + std::string(ToString(flow)) + suffix,
                         AdsManager::ParamsBase(AdType::Inter, placement, item, network, "none"));
}

// Asks a network to show a slot's ad. A network step may leave the slot's status as it was
// (a network that never has an ad, or an AdMob slot whose "no ad" status was already set or
// whose load did not start): then no status is reported and the request's ShowRequest would
// stay the last event and shut every later request of the run. So the request reports "a
// show found no ad" itself. The status is compared before the show, whenever the network
// answers the caller during it, and after it.
void AskToShow(AdMediation network, AdType slot, const AdCallback& onSuccess, const std::string& placement,
               const std::string& item) {
    IAdsFullScreen* adapter = Network(network);
    if (!adapter) {
        AdsManager::LogWarning("[AdsManager] no " + Name(network) + " adapter on the AdsManager: no " +
                               std::string(ToString(slot)) + " to show");
        // Takes the place of the ShowRequest that the request has already reported. The caller is
        // answered separately below, since SetStatus does not call the request's callback.
        AdsManager::SetStatus(slot, AdEvent::LoadNotAvaiable, placement, item, network, "");
        Tell(onSuccess, AdEvent::ShowNotAvailable, slot);
        return;
    }
    // Held through a shared pointer because the adapter may keep the callback after AskToShow has
    // returned, when locals of this call no longer exist. "moved" remembers a status change seen
    // during the show, and "open" is true until Show returns.
    struct Watch {
        AdEvent before;
        bool moved = false;
        bool open = true;
    };
    auto watch = std::make_shared<Watch>(Watch{adapter->Status(slot)});
    // Captures the network's name and looks the adapter up again when it is called, and copies the
    // caller's callback, so nothing in it refers to this call's stack.
    AdCallback heard = [watch, network, slot, onSuccess](AdEvent event, AdType type) {
        // Catches a status that changes and returns to its old value before Show ends. If it goes
        // from A to B, the caller is answered at B and it is A again afterwards, the comparison
        // below alone would see no change and report "no ad" for a show that did report something.
        if (watch->open)
            if (IAdsFullScreen* a = Network(network); a && a->Status(slot) != watch->before) watch->moved = true;
        if (onSuccess) onSuccess(event, type);
    };
    adapter->Show(slot, std::move(heard), placement, item);
    // Answers that come after this point still reach the caller but no longer count for the
    // comparison, which is made right here.
    watch->open = false;
    // Both conditions are needed: no change was seen while the caller was being answered, and none
    // is left over now. Only then has the adapter been silent, and the status reported here
    // replaces ShowRequest.
    if (!watch->moved && adapter->Status(slot) == watch->before)
        AdsManager::SetStatus(slot, AdEvent::LoadNotAvaiable, placement, item, network, "");
}

// "Start AdMob, then X": AdMob's start-up is handed to the main-thread queue and X runs on the
// adapter once it says the network is started.
void StartAdmobThen(void (*then)(IAdsFullScreen&)) {
    // The early look-up only decides whether there is anything to start; the callback below does
    // its own.
    IAdsFullScreen* admob = Network(AdMediation::ADMOB);
    if (!admob) {
        AdsManager::LogWarning("[AdsManager] no ADMOB adapter on the AdsManager: AdMob not started");
        return;
    }
    MainThreadDispatcher::Enqueue(admob->DOInit(
        [then](bool started) {
            // The start-up can finish much later than the request, so the slot is read again, and
            // a start that failed sets nothing up.
            if (IAdsFullScreen* a = Network(AdMediation::ADMOB); a && started) then(*a);
        },
        false));
}

// "Renew consent, then start AdMob, then X": the consent is gathered again from scratch and
// AdMob started only if it then allows ads; the AdMob banner is set up along with X.
void RenewConsentThen(void (*then)(IAdsFullScreen&)) {
    // Stays an empty routine when there is no AdMob adapter. The consent is gathered all the same,
    // with nothing to start after it.
    engine::Routine start;
    if (IAdsFullScreen* admob = Network(AdMediation::ADMOB)) {
        start = admob->DOInit(
            [then](bool started) {
                IAdsFullScreen* a = Network(AdMediation::ADMOB);
                // When AdMob did not start or its slot is empty by now, neither the format nor the
                // banner is set up.
                if (!a || !started) return;
                then(*a);
                AdsSettings* s = AdsManager::SettingsAds();
                // The banner is set up here only when the settings name AdMob as the banner
                // network; with missing settings it is left alone. BannerInit is called through
                // the IAdsBase slot.
                if (s && s->useBanner == AdMediation::ADMOB && AdsManager::instance && AdsManager::instance->admob)
                    AdsManager::instance->admob->BannerInit();
            },
            false);
    }
    // An unset GatherConsent is skipped, since calling an empty std::function throws
    // std::bad_function_call, which would turn the request into a failed one. The start-up routine
    // is moved in, so the consent routine owns it and decides whether it runs.
    if (AdsManager::GatherConsent) MainThreadDispatcher::Enqueue(AdsManager::GatherConsent(std::move(start), true));
}

// Plain functions, because the start helpers take a function pointer. That pointer captures
// nothing and stays valid however long the queued start-up takes.
void InterInit(IAdsFullScreen& a) { a.SetUp(AdType::Inter); }
void RewardInit(IAdsFullScreen& a) { a.SetUp(AdType::Reward); }
void RewardInterInit(IAdsFullScreen& a) { a.SetUp(AdType::RewardInter); }

// Every request starts the manager's start-up; the start-up ends at once once it has run.
void StartManager() {
    // The request does not wait for this routine; it goes on to its gates in the same call.
    if (AdsManager* m = AdsManager::instance) m->StartCoroutine(AdsManager::DOInit(true));
}

// Until the consent component sets its own: no component to ask.
engine::Routine NoConsentComponent(engine::Routine onCanRequestAd, bool reset) {
    (void)onCanRequestAd;
    (void)reset;
    engine::Log::Error("UMP AdmobConsentController NULL");
    co_return;
}

// Thrown as the exception text by ShowInterstitial and written straight to the log by
// ShowVideoReward.
constexpr const char* kMissing =
    "[AdsManager] AdsManager object could not be found: add the AdsManager template to the scene";

// The request's ShowRequest is reported: a failure after it reports its answer as well, so
// that the request does not stay the last event.
struct Request {
    // Begins with the caller's raw names; they are replaced by the "default" forms right after
    // ShowRequest is reported.
    std::string placement, item;
    bool reported = false;
};

// The interstitial chain when the default network is ironSource or MAX: the two mirror each
// other, with texts of their own.
void InterFromShell(AdMediation own, const AdCallback& onSuccess, const std::string& placement,
                    const std::string& item) {
    // Expects IRON or MAX, which is what the switch in ShowInterstitial passes; anything but IRON
    // would be handled as MAX. For MAX the other network is IRON and the first fallback's suffix
    // is "_max_iron".
    const bool iron = own == AdMediation::IRON;
    const AdMediation other = iron ? AdMediation::MAX : AdMediation::IRON;
    const std::string me = iron ? "IRON" : "MAX";
    const std::string head = "[AdsManager] ShowInterstitial " + me;
    // The own network needs no Listed check, because it is the first entry of the settings' list.
    // TestForceBackup skips this step only: when no fallback is ready either, the last branch
    // still asks the own network.
    if (Ready(own, AdType::Inter) && !AdsManager::TestForceBackup) {
        engine::Log::Info(head + " Show");
        AskToShow(own, AdType::Inter, onSuccess, placement, item);
    } else if (Listed(other) && Ready(other, AdType::Inter)) {
        engine::Log::Warning(head + " --> " + Name(other) + " Show");
        ReportFallback(AdType::Inter, iron ? "_iron_max" : "_max_iron", placement, item, other);
        AskToShow(other, AdType::Inter, onSuccess, placement, item);
    } else if (Listed(AdMediation::ADMOB) && Ready(AdMediation::ADMOB, AdType::Inter)) {
        engine::Log::Warning(head + (iron ? " --> ADMOB Show Inter" : " --> ADMOB Show"));
        ReportFallback(AdType::Inter, iron ? "_iron_admob_inter" : "_max_admob_reward", placement, item,
                       AdMediation::ADMOB);
        AskToShow(AdMediation::ADMOB, AdType::Inter, onSuccess, placement, item);
    } else if (Listed(AdMediation::ADMOB) && Ready(AdMediation::ADMOB, AdType::RewardInter)) {
        engine::Log::Warning(head + (iron ? " --> ADMOB Show Reward Inter" : " --> ADMOB Show"));
        ReportFallback(AdType::Inter, iron ? "_iron_admob_reward_inter" : "_max_admob_reward_inter", placement,
                       item, AdMediation::ADMOB);
        // AskToShow is given the slot that is really shown, so it compares and reports the status
        // of RewardInter, not of Inter.
        AskToShow(AdMediation::ADMOB, AdType::RewardInter, onSuccess, placement, item);
    } else if (AdsManager::interToReward && Ready(own, AdType::Reward)) {
        // A rewarded video in place of an interstitial is the last resort, and it comes from the
        // own network only. It depends on interToReward, which ShowInterstitial refreshes before
        // it gets here.
        engine::Log::Warning(head + " --> " + me + " Reward");
        ReportFallback(AdType::Inter, "_Reward", placement, item, own);
        AskToShow(own, AdType::Reward, onSuccess, placement, item);
    } else {
        engine::Log::Warning(head + " --> NOT AVAIABLE --> Try init AdUseBackup");
        // Asked before the backup is prepared, so that the status read below already includes a
        // load that this show may have started.
        AskToShow(own, AdType::Inter, onSuccess, placement, item);
        // Prepare the next request.
        IAdsFullScreen* self = Network(own);
        // The own network is still loading, so its ad may be there for the next request and no
        // backup is started. A missing adapter does not stop here and goes on to the backup.
        if (self && self->Status(AdType::Inter) == AdEvent::LoadRequest) {
            engine::Log::Warning(head + " Inter --> IS LOADING");
            return;
        }
        ::GameConfig* config = AdsManager::GameConfig();
        if (Consent()) {
            // One request starts at most one AdMob format. With both flags on and AdMob listed,
            // the first failed request sets up Inter; a later one finds Inter set up and goes on
            // to RewardInter; once both are set up nothing more is started.
            if (config->adUseBackup && Listed(AdMediation::ADMOB) && !SetUp(AdMediation::ADMOB, AdType::Inter)) {
                engine::Log::Info(head + " --> NOT AVAIABLE --> ADMOB Init Inter");
                StartAdmobThen(InterInit);
            } else if (config->adUseBackupRewardInter && Listed(AdMediation::ADMOB) &&
                       !SetUp(AdMediation::ADMOB, AdType::RewardInter)) {
                engine::Log::Info(head + (iron ? " --> NOT AVAIABLE --> ADMOB Init InterReward"
                                               : " --> NOT AVAIABLE --> ADMOB Init Reward Inter"));
                StartAdmobThen(RewardInterInit);
            }
        } else {
            engine::Log::Info(head + " --> ADMOB --> CanRequestAds: FALSE --> RESET");
            // Concerns later requests only: this one has already asked its network above.
            RenewConsentThen(InterInit);
        }
    }
}

// The chain for AdMob as default network stays within AdMob: interstitial, rewarded interstitial,
// then the rewarded video if interToReward allows it. It neither turns to ironSource or MAX nor
// looks at TestForceBackup, and it needs no Listed check because the default network is the first
// one listed.
void InterFromAdmob(const AdCallback& onSuccess, const std::string& placement, const std::string& item) {
    const std::string head = "[AdsManager] ShowInterstitial ADMOB";
    const AdMediation admob = AdMediation::ADMOB;
    if (Ready(admob, AdType::Inter)) {
        engine::Log::Warning(head + " show");
        AskToShow(admob, AdType::Inter, onSuccess, placement, item);
        return;
    }
    if (Ready(admob, AdType::RewardInter)) {
        engine::Log::Warning(head + " --> ADMOB Show");
        ReportFallback(AdType::Inter, "_admob_reward_inter", placement, item, admob);
        AskToShow(admob, AdType::RewardInter, onSuccess, placement, item);
        return;
    }
    if (AdsManager::interToReward && Ready(admob, AdType::Reward)) {
        engine::Log::Warning(head + " Inter --> ADMOB Reward");
        ReportFallback(AdType::Inter, "_Reward", placement, item, admob);
        AskToShow(admob, AdType::Reward, onSuccess, placement, item);
        return;
    }
    // Asked once and kept, so that the branches below decide on the same answer.
    const bool consent = Consent();
    // adUseBackup is not consulted here, because AdMob is the main network and its interstitial
    // has to be set up in any case. If consent is given and nothing is left to set up, none of the
    // branches runs.
    if (consent && !SetUp(admob, AdType::Inter)) {
        engine::Log::Warning(head + " --> NOT AVAIABLE --> ADMOB Init Inter");
        StartAdmobThen(InterInit);
    } else if (consent && AdsManager::GameConfig()->adUseBackupRewardInter && !SetUp(admob, AdType::RewardInter)) {
        engine::Log::Warning(head + " --> NOT AVAIABLE --> ADMOB Init Reward Inter");
        StartAdmobThen(RewardInterInit);
    } else if (!consent) {
        engine::Log::Warning(head + " --> CanRequestAds: FALSE --> RESET");
        RenewConsentThen(InterInit);
    }
    engine::Log::Warning(head + " Inter --> NOT AVAIABLE --> Try call show again");
    // Reached when no format was ready. AskToShow sees to it that ShowRequest does not remain the
    // last event, even if the adapter stays silent.
    AskToShow(admob, AdType::Inter, onSuccess, placement, item);
}

void RewardFromShell(AdMediation own, const AdCallback& onSuccess, const std::string& placement,
                     const std::string& item) {
    // Same selection as in InterFromShell, but the chain offers rewarded formats only: own
    // network, other network, AdMob's rewarded video, then its rewarded interstitial. A plain
    // interstitial never stands in for a reward.
    const bool iron = own == AdMediation::IRON;
    const AdMediation other = iron ? AdMediation::MAX : AdMediation::IRON;
    const std::string head = std::string("[AdsManager] ShowVideoReward ") + (iron ? "IRON" : "MAX");
    if (Ready(own, AdType::Reward) && !AdsManager::TestForceBackup) {
        AskToShow(own, AdType::Reward, onSuccess, placement, item);
    } else if (Listed(other) && Ready(other, AdType::Reward)) {
        engine::Log::Warning(head + " --> " + Name(other));
        ReportFallback(AdType::Reward, iron ? "_iron_max" : "_max_iron", placement, item, other);
        AskToShow(other, AdType::Reward, onSuccess, placement, item);
    } else if (Listed(AdMediation::ADMOB) && Ready(AdMediation::ADMOB, AdType::Reward)) {
        engine::Log::Warning(head + " --> ADMOB");
        ReportFallback(AdType::Reward, iron ? "_iron_admob_reward" : "_max_admob_reward", placement, item,
                       AdMediation::ADMOB);
        AskToShow(AdMediation::ADMOB, AdType::Reward, onSuccess, placement, item);
    } else if (Listed(AdMediation::ADMOB) && Ready(AdMediation::ADMOB, AdType::RewardInter)) {
        engine::Log::Warning(head + (iron ? " --> ADMOB" : " --> ADMOB RewardInter"));
        ReportFallback(AdType::Reward, iron ? "_iron_admob_reward_inter" : "_max_admob_reward_inter", placement,
                       item, AdMediation::ADMOB);
        AskToShow(AdMediation::ADMOB, AdType::RewardInter, onSuccess, placement, item);
    } else {
        engine::Log::Warning(head + (iron ? " --> NOT AVAIABLE --> Try init AdUseBackup"
                                          : " Inter --> NOT AVAIABLE --> Try init AdUseBackup"));
        // The own network is asked although it had nothing ready, or was passed over by
        // TestForceBackup, so the caller's callback reaches an adapter.
        AskToShow(own, AdType::Reward, onSuccess, placement, item);
        // Prepare the next request; a rewarded request does not wait for its own network's load.
        ::GameConfig* config = AdsManager::GameConfig();
        if (Consent()) {
            // Starts one format per request, the rewarded video first. With adUseBackup off and
            // adUseBackupRewardInter on, only the rewarded interstitial is ever set up from here.
            if (config->adUseBackup && Listed(AdMediation::ADMOB) && !SetUp(AdMediation::ADMOB, AdType::Reward)) {
                engine::Log::Info(head + " --> NOT AVAIABLE --> ADMOB Init Reward");
                StartAdmobThen(RewardInit);
            } else if (config->adUseBackupRewardInter && Listed(AdMediation::ADMOB) &&
                       !SetUp(AdMediation::ADMOB, AdType::RewardInter)) {
                engine::Log::Info(head + " --> NOT AVAIABLE --> ADMOB Init Reward Inter");
                StartAdmobThen(RewardInterInit);
            }
        } else {
            engine::Log::Info(head + " --> ADMOB --> CanRequestAds: FALSE --> RESET");
            RenewConsentThen(RewardInit);
        }
    }
}

// Like InterFromAdmob it keeps to AdMob, with the rewarded video first and the rewarded
// interstitial as the one substitute. The preparation for later requests is handed over before the
// final attempt to show.
void RewardFromAdmob(const AdCallback& onSuccess, const std::string& placement, const std::string& item) {
    const std::string head = "[AdsManager] ShowVideoReward ADMOB";
    const AdMediation admob = AdMediation::ADMOB;
    if (Ready(admob, AdType::Reward)) {
        engine::Log::Warning(head + " Show");
        AskToShow(admob, AdType::Reward, onSuccess, placement, item);
        return;
    }
    if (Ready(admob, AdType::RewardInter)) {
        engine::Log::Warning(head + " --> ADMOB RewardInter");
        ReportFallback(AdType::Reward, "_iron_admob_reward_inter", placement, item, admob);
        AskToShow(admob, AdType::RewardInter, onSuccess, placement, item);
        return;
    }
    const bool consent = Consent();
    // A refusal is dealt with first, so no format is set up through StartAdmobThen without
    // consent; RenewConsentThen goes through the consent routine instead.
    if (!consent) {
        engine::Log::Warning(head + " --> CanRequestAds: FALSE --> RESET");
        RenewConsentThen(RewardInit);
    } else if (!SetUp(admob, AdType::Reward)) {
        engine::Log::Warning(head + " --> NOT AVAIABLE --> ADMOB Init Reward");
        StartAdmobThen(RewardInit);
    } else if (AdsManager::GameConfig()->adUseBackupRewardInter && !SetUp(admob, AdType::RewardInter)) {
        engine::Log::Warning(head + " --> NOT AVAIABLE --> ADMOB Init Reward Inter");
        StartAdmobThen(RewardInterInit);
    }
    engine::Log::Warning(head + " --> NOT AVAIABLE --> Try call show again");
    AskToShow(admob, AdType::Reward, onSuccess, placement, item);
}

// Used for the log line only; the ratio gate compares the unrounded values. Fifteen significant
// digits hide the binary rounding tail, so 3 + 0.001 is written as 3.001.
std::string Quotient(double q) {
    std::ostringstream out;
    out.precision(15);
    out << q;
    return out.str();
}

}  // namespace flows
}  // namespace

// Keeps the value of the last interstitial request that found a manager; rewarded requests do not
// touch it.
bool AdsManager::interToReward = false;
std::function<bool()> AdsManager::CanRequestAds = [] { return true; };
std::function<engine::Routine(engine::Routine, bool)> AdsManager::GatherConsent = flows::NoConsentComponent;
std::function<std::string()> AdsManager::ConsentStatus;

// The ad-free, level and pacing gates answer ShowNotTime and return before ShowRequest is
// reported, so a refused request leaves the last event and the pacing untouched. The callback is
// taken by value so that it can be moved on to ShowVideoReward.
void AdsManager::ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName, bool forceToShow) {
    // Declared outside the try block, because the handler needs to know whether ShowRequest went
    // out and under which names.
    flows::Request request{placementName, itemName};
    try {
        // Throwing sends a missing manager through the handler below: the caller hears ShowFailed,
        // and no status is sent because nothing was reported yet.
        if (!CheckInstance()) throw std::runtime_error(flows::kMissing);
        flows::StartManager();
        ::GameConfig* config = GameConfig();
        ::UserData* user = UserData();
        // Has to come before the chains, which read the static and not the configuration.
        interToReward = config->forceInterToReward;
        engine::Log::Warning(std::string("[AdsManager] ShowInterstitial IRON ") +
                             flows::TrueFalse(flows::Ready(AdMediation::IRON, AdType::Inter)) + " MAX " +
                             flows::TrueFalse(flows::Ready(AdMediation::MAX, AdType::Inter)) + " ADMOB " +
                             flows::TrueFalse(flows::Ready(AdMediation::ADMOB, AdType::Inter)) + " ADMOB InterReward " +
                             flows::TrueFalse(flows::Ready(AdMediation::ADMOB, AdType::RewardInter)) + " LastAdEvent " +
                             flows::Name(LastAdEvent) + " Placement " + placementName + " Item " + itemName);
        // Stands outside the forceToShow check, so a forced request shows an ad-free player
        // nothing either.
        if (IsNotShowAds()) {
            engine::Log::Warning(std::string("[AdsManager] ----------------> IsNotShowAds: isVIP: ") +
                                 flows::TrueFalse(user->isVIP()) + " isRemovedAds: " +
                                 flows::TrueFalse(user->isRemovedAds()) + " isTimeToShowAdOpen --> return FALSE");
            flows::Tell(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
            return;
        }
        // Skips the level and the pacing, but not the ratio below: a forced interstitial can still
        // become a rewarded video.
        if (!forceToShow) {
            // The threshold itself passes: with adShowFromLevel 5, a player with 4 completed is
            // refused and one with 5 goes on.
            if (user->totalComplete < config->adShowFromLevel()) {
                engine::Log::Warning("[AdsManager] ----------------> totalComplete/adShowFromLevel " +
                                     std::to_string(user->totalComplete) + "/" +
                                     std::to_string(config->adShowFromLevel()) +
                                     " --> return FALSE --> Please make sure UserData.totalComplete >= "
                                     "GameConfig.adShowFromLevel");
                flows::Tell(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
                return;
            }
            // Also refuses while another full-screen ad is requested, shown or just closed, since
            // IsTimeToShowAds looks at the last event as well as at the time.
            if (!IsTimeToShowAds()) {
                flows::Tell(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
                return;
            }
        }
        // Interstitials may not crowd out the rewarded videos: past the ratio the request
        // becomes a rewarded one, and each rewarded success allows that many more.
        const AdsSettings* settings = SettingsAds();
        // Missing settings give 0, and a ratio of 0 or less switches this gate off.
        const double ratio = settings ? settings->ratioInterPerReward : 0;
        // The 1.0 keeps the divisor above zero before the first reward. With ratio 3 and no
        // reward, two interstitials give 2.001 and pass, while three give 3.001 and turn the
        // request into a rewarded one. After one reward the same three give 1.5005, and the limit
        // is met again at six, with 3.0005.
        const double quotient = (TotalInterSuccess + 0.001) / (TotalRewardSuccess + 1.0);
        if (ratio > 0 && quotient >= ratio) {
            LogWarning("[AdsManager] ShowInterstitial RatioInterPerReward " + flows::Quotient(quotient) + "/" +
                       flows::Quotient(ratio));
            // Must happen before ShowRequest is reported here: ShowVideoReward refuses while that
            // is the last event, and it reports a request of its own. From here on the caller gets
            // the answers of the rewarded flow.
            ShowVideoReward(std::move(onSuccess), placementName, itemName);
            return;
        }
        const AdMediation network = DefaultMediation();
        // Goes out before any adapter is asked, so that the statuses of the show follow it and the
        // last event ends on the outcome.
        SetStatus(AdType::Inter, AdEvent::ShowRequest, placementName, itemName, network, "");
        // From here on a failure has to report a status too, or ShowRequest would stay the last
        // event.
        request.reported = true;
        request.placement = flows::OrDefault(placementName);
        request.item = flows::OrDefault(itemName);
        switch (network) {
            case AdMediation::IRON:
            case AdMediation::MAX: flows::InterFromShell(network, onSuccess, request.placement, request.item); break;
            case AdMediation::ADMOB: flows::InterFromAdmob(onSuccess, request.placement, request.item); break;
            // Reached with NONE, the answer for an empty network list. ShowNotAvailable is not
            // among the events that IsTimeToShowAds treats as busy, so it does not block the next
            // request.
            default:
                engine::Log::Error("[AdsManager] ShowInterstitial Show --> NOT AVAIABLE ------------------------------");
                flows::Tell(onSuccess, AdEvent::ShowNotAvailable, AdType::Inter);
                SetStatus(AdType::Inter, AdEvent::ShowNotAvailable, request.placement, request.item, network, "");
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[AdsManager] ShowInterstitial " + placementName + " " + itemName + ": ");
        // Without a reported ShowRequest there is nothing to replace, and a status would only
        // overwrite the last event of some other ad.
        if (request.reported)
            SetStatus(AdType::Inter, AdEvent::ShowFailed, request.placement, request.item, DefaultMediation(), "");
        flows::Tell(onSuccess, AdEvent::ShowFailed, AdType::Inter);
    }
}

void AdsManager::ShowVideoReward(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemName) {
    // Looks at the instance directly and not through CheckInstance, so a rewarded request does not
    // create a manager from the template.
    if (!instance) {
        engine::Log::Error(std::string(flows::kMissing) + " (ShowVideoReward " + placementName + " " + itemName + ")");
        flows::Tell(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
        return;
    }
    flows::Request request{placementName, itemName};
    try {
        flows::StartManager();
        // The only gate of a rewarded request; ad removal, level and pacing do not apply. A
        // ShowRequest of any full-screen kind blocks it, but Show blocks only for the rewarded
        // kinds. After ShowSuccess or Close a new request may follow at once, unlike for
        // interstitials.
        const bool rewardedOnScreen =
            LastAdEvent == AdEvent::Show && (LastAdType == AdType::Reward || LastAdType == AdType::RewardInter);
        if (LastAdEvent == AdEvent::ShowRequest || rewardedOnScreen) {
            engine::Log::Warning("[AdsManager] ShowVideoReward - is ShowRequest --> RETURN");
            // No status goes with this answer, so the last event still belongs to the ad already
            // under way.
            flows::Tell(onSuccess, AdEvent::ShowNotTime, AdType::Reward);
            return;
        }
        engine::Log::Warning(std::string("[AdsManager] ShowVideoReward IRON ") +
                             flows::TrueFalse(flows::Ready(AdMediation::IRON, AdType::Reward)) + " MAX " +
                             flows::TrueFalse(flows::Ready(AdMediation::MAX, AdType::Reward)) + " ADMOB Reward " +
                             flows::TrueFalse(flows::Ready(AdMediation::ADMOB, AdType::Reward)) + " ADMOB InterReward " +
                             flows::TrueFalse(flows::Ready(AdMediation::ADMOB, AdType::RewardInter)) + " LastAdEvent " +
                             flows::Name(LastAdEvent) + " Placement " + placementName + " Item " + itemName);
        const AdMediation network = DefaultMediation();
        SetStatus(AdType::Reward, AdEvent::ShowRequest, placementName, itemName, network, "");
        request.reported = true;
        request.placement = flows::OrDefault(placementName);
        request.item = flows::OrDefault(itemName);
        switch (network) {
            case AdMediation::IRON:
            case AdMediation::MAX: flows::RewardFromShell(network, onSuccess, request.placement, request.item); break;
            case AdMediation::ADMOB: flows::RewardFromAdmob(onSuccess, request.placement, request.item); break;
            default:
                engine::Log::Error("[AdsManager] ShowVideoReward --> NOT AVAIABLE ------------------------------");
                SetStatus(AdType::Reward, AdEvent::ShowNotAvailable, request.placement, request.item, network, "");
                flows::Tell(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[AdsManager] ShowVideoReward " + placementName + " " + itemName + ": ");
        // The rewarded flow reports a failure as Exception, both in the status and to the caller,
        // where the interstitial flow uses ShowFailed.
        if (request.reported)
            SetStatus(AdType::Reward, AdEvent::Exception, request.placement, request.item, DefaultMediation(), "");
        flows::Tell(onSuccess, AdEvent::Exception, AdType::Reward);
    }
}

// The forced request reads neither the shifted time nor the level, so those two settings act on
// the requests after it. The ad-free gate and the ratio still apply to the test.
void AdsManager::TestInterstitial() {
    SetLastTimeShowAd(engine::Time::realtimeSinceStartup() - 180);
    GameConfig()->SetAdShowFromLevel(0);
    ShowInterstitial([](AdEvent event, AdType) { LogWarning("Test Interstitial: " + flows::Name(event)); }, "default",
                     "default", true);
}

void AdsManager::TestVideoReward() {
    // ShowVideoReward does not read this time; it moves the pacing of later interstitials and
    // app-open ads. At 200 seconds of run time the last ad then counts as seen at 140.
    SetLastTimeShowAd(engine::Time::realtimeSinceStartup() - 60);
    ShowVideoReward([](AdEvent event, AdType) { LogWarning("Test VideoReward: " + flows::Name(event)); }, "default",
                    "default");
}

}  // namespace Base::Ads
