/*
 * Sends interstitial and rewarded video requests through the static entry points of AdsManager,
 * with a test adapter in place of each ad network, and checks which network is asked to show, what
 * the caller hears and what state is left behind. Most cases are rows of a table that give the
 * starting state and the expected result. For each row the fixture builds a new manager and
 * adapters, the request runs for some frames, the ad on screen gets its outcome, and the records
 * are compared. Arrange has to run before a request, because it creates the adapters and sets the
 * statics that the manager reads. Two further tests cover a pair of requests in one frame and the
 * test requests of the debug panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/ads/TestAdapter.h"
#include "tests/services/ServiceWorld.h"

namespace ads_show_flows_test {

using Base::Ads::AdsManager;
using Base::Ads::AdsSettings;
using ads_test::TestAdapter;
using enum Base::Ads::AdType;
using enum Base::Ads::AdEvent;
using enum Base::Ads::AdMediation;
using AdType = Base::Ads::AdType;
using AdEvent = Base::Ads::AdEvent;
using AdMediation = Base::Ads::AdMediation;

// One ad slot of one network. The equality operator is what lets whole vectors of these be
// compared in the expectations and counted with std::count.
struct Ad {
    AdMediation network;
    AdType slot;
    bool operator==(const Ad&) const = default;
};
struct Left {  // a slot set up earlier, with the status its loads left
    Ad ad;
    // Arrange hands this to the adapter's Leave, so a row can start from a slot that is still
    // loading (LoadRequest) or has already said there is no ad, as opposed to one never set up.
    AdEvent status;
};
// One event with the ad type it came with. It serves both for the caller's callback and for the
// manager's state reports, which deliver the same pair in the opposite argument order.
struct Heard {
    AdEvent event;
    AdType type;
    bool operator==(const Heard&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints readable names when a
// comparison fails. It has to stay in the same namespace as Heard, or failures fall back to a dump
// of bytes.
std::ostream& operator<<(std::ostream& o, const Heard& h) {
    return o << Base::Ads::ToString(h.event) << "/" << Base::Ads::ToString(h.type);
}
std::ostream& operator<<(std::ostream& o, const Ad& a) {
    return o << Base::Ads::ToString(a.network) << "/" << Base::Ads::ToString(a.slot);
}

// Selects the entry point: Inter calls ShowInterstitial and Reward calls ShowVideoReward. The ad
// that finally shows may be of another type, as when an interstitial request ends in a rewarded
// video.
enum class Request { Inter, Reward };
// Earned also closes the ad after the reward, while Closed closes it with no reward before it.
// Failed reports a show failure and does not close the ad.
enum class Outcome { Earned, Closed, Failed };  // what the player does with an ad on screen

// One case: the state before the request, then the expected results. Rows use designated
// initializers, which C++ requires in declaration order, so moving a field here breaks the rows
// that name it. A result left out is still checked: an empty asked, heard, admobStarts or
// noAdReports means that nothing of the kind may happen.
struct Row {
    const char* name;
    Request request = Request::Inter;
    std::vector<AdMediation> networks{ADMOB, IRON};  // the first is the default network
    std::vector<Ad> ready;                            // ads the networks hold
    std::vector<Left> left;
    // Switches and the state the request finds.
    bool testForceBackup = false, interToReward = false, adUseBackup = false, adUseBackupRewardInter = false;
    // The answer CanRequestAds gives while the request runs. With consentAtRenewal the answer
    // turns to true when consent is gathered again, so loading can follow within the same row.
    bool consent = true, consentAtRenewal = false;
    // forceToShow is passed to ShowInterstitial alone, so it has no effect in a row that requests
    // a video. justClosed stamps the last ad time with the present moment.
    bool forceToShow = false, vip = false, justClosed = false;
    int totalComplete = 0, adShowFromLevel = 0, interSuccesses = 0;
    // Interstitials per rewarded video. With 5, a request after 4 successes still asks for an
    // interstitial, and one after 5 successes asks for a rewarded video. With 0 the rule is off,
    // and even 50 successes change nothing.
    float ratio = 5;
    // The last event and type the manager finds on record. A video request is refused when a
    // request is recorded or a rewarded interstitial is showing, but goes ahead when an
    // interstitial is showing.
    AdEvent lastEvent = None;
    AdType lastType = Inter;
    // These four act on AdMob. The first takes the adapter away from the manager, and the other
    // three are switches on the AdMob test adapter, so they change nothing for shows asked of IRON
    // or MAX.
    bool noAdmobAdapter = false, admobNoIds = false, throwOnShow = false, lapses = false;
    Outcome outcome = Outcome::Earned;
    // What follows.
    const char* line = "";                // a line the request logs
    // Names are compared as analytics stores them, cut at 32 characters.
    // "ad_reward_max_admob_reward_inter" is exactly 32 and stays whole, while the same name with
    // "iron" would be 33 and loses its final "r".
    const char* fallback = "";            // the fallback event analytics hears, or none
    // Grouped by network in the order IRON, MAX, ADMOB, and in call order within a network. The
    // order of calls between two networks is not recorded here.
    std::vector<Ad> asked;                // the shows asked of the networks
    // AdMob slots set up once the request's AdMob start ran, then by the backup start that the
    // request's "no ad" report for another network brings (a second set-up loads nothing more).
    std::vector<AdType> admobStarts;
    int renewals = 0;                     // consent gathered again from scratch
    // Compared as a whole sequence, so a repeated, missing or extra callback fails the row. An
    // empty list means the caller gets no answer within the frames that are run.
    std::vector<Heard> heard;             // the caller, through the outcome
    // Checked as a set over the nine pairs of network and slot, so order does not matter, and a
    // pair not listed must not have been reported.
    std::vector<Ad> noAdReports;          // "a show found no ad", reported by the request
};

// The first entry of networks is the default, and the rows follow the chain from there. In "IRON
// to MAX" the default holds nothing while MAX and AdMob are both filled, so the show goes to MAX
// and the fallback is "ad_inter_iron_max". In "IRON, MAX not listed" MAX is filled too, but it is
// absent from networks and is passed over for AdMob. The log texts must match what the manager
// writes letter for letter, odd spellings such as "AVAIABLE" included.
const Row kRows[] = {
    // Default AdMob.
    {.name = "AdMob interstitial ready", .ready = {{ADMOB, Inter}},
     .line = "[AdsManager] ShowInterstitial ADMOB show", .asked = {{ADMOB, Inter}},
     .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "only a rewarded interstitial", .ready = {{ADMOB, RewardInter}},
     .line = "[AdsManager] ShowInterstitial ADMOB --> ADMOB Show", .fallback = "ad_inter_admob_reward_inter",
     .asked = {{ADMOB, RewardInter}}, .heard = {{Show, RewardInter}, {ShowSuccess, RewardInter}}},
    {.name = "interstitial to rewarded", .ready = {{ADMOB, Reward}}, .left = {{{ADMOB, Inter}, LoadRequest}},
     .interToReward = true, .line = "[AdsManager] ShowInterstitial ADMOB Inter --> ADMOB Reward",
     .fallback = "ad_inter_reward", .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "interstitial slot never set up: set up, no answer", .ready = {{ADMOB, Reward}},
     .line = "[AdsManager] ShowInterstitial ADMOB --> NOT AVAIABLE --> ADMOB Init Inter", .asked = {{ADMOB, Inter}},
     .admobStarts = {Inter}},
    {.name = "interstitial still loading", .left = {{{ADMOB, Inter}, LoadRequest}},
     .line = "[AdsManager] ShowInterstitial ADMOB Inter --> NOT AVAIABLE --> Try call show again",
     .asked = {{ADMOB, Inter}}, .heard = {{LoadNotAvaiable, Inter}}},
    {.name = "no ad already said and no id to load", .left = {{{ADMOB, Inter}, LoadNotAvaiable}}, .admobNoIds = true,
     .asked = {{ADMOB, Inter}}, .heard = {{LoadNotAvaiable, Inter}}, .noAdReports = {{ADMOB, Inter}}},
    {.name = "backup rewarded interstitial", .left = {{{ADMOB, Inter}, LoadRequest}}, .adUseBackupRewardInter = true,
     .line = "[AdsManager] ShowInterstitial ADMOB --> NOT AVAIABLE --> ADMOB Init Reward Inter",
     .asked = {{ADMOB, Inter}}, .admobStarts = {RewardInter}, .heard = {{LoadNotAvaiable, Inter}}},
    {.name = "consent refused", .left = {{{ADMOB, Inter}, LoadRequest}}, .consent = false,
     .line = "[AdsManager] ShowInterstitial ADMOB --> CanRequestAds: FALSE --> RESET", .asked = {{ADMOB, Inter}},
     .renewals = 1, .heard = {{LoadNotAvaiable, Inter}}},
    {.name = "consent given at the renewal", .left = {{{ADMOB, Inter}, LoadRequest}}, .consent = false,
     .consentAtRenewal = true, .line = "[AdsManager] ShowInterstitial ADMOB --> CanRequestAds: FALSE --> RESET",
     .asked = {{ADMOB, Inter}}, .admobStarts = {Inter}, .renewals = 1, .heard = {{LoadNotAvaiable, Inter}}},
    {.name = "TestForceBackup plays no part on AdMob", .ready = {{ADMOB, Inter}}, .testForceBackup = true,
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "no AdMob adapter on the manager", .networks = {ADMOB}, .noAdmobAdapter = true,
     .line = "[AdsManager] ShowInterstitial ADMOB Inter --> NOT AVAIABLE --> Try call show again",
     .heard = {{ShowNotAvailable, Inter}}, .noAdReports = {{ADMOB, Inter}}},
    // The gates and the ratio rule.
    {.name = "VIP", .ready = {{ADMOB, Inter}}, .vip = true,
     .line = "[AdsManager] ----------------> IsNotShowAds: isVIP: True isRemovedAds: False isTimeToShowAdOpen --> "
             "return FALSE",
     .heard = {{ShowNotTime, Inter}}},
    {.name = "below the level threshold", .ready = {{ADMOB, Inter}}, .totalComplete = 2, .adShowFromLevel = 3,
     .line = "[AdsManager] ----------------> totalComplete/adShowFromLevel 2/3 --> return FALSE",
     .heard = {{ShowNotTime, Inter}}},
    {.name = "below the threshold, forced", .ready = {{ADMOB, Inter}}, .forceToShow = true, .totalComplete = 2,
     .adShowFromLevel = 3, .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "an ad closed just now", .ready = {{ADMOB, Inter}}, .justClosed = true,
     .line = "timePlayToShowAds: False", .heard = {{ShowNotTime, Inter}}},
    {.name = "an ad closed just now, forced", .ready = {{ADMOB, Inter}}, .forceToShow = true, .justClosed = true,
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "sixth interstitial without a video", .ready = {{ADMOB, Inter}, {ADMOB, Reward}}, .interSuccesses = 5,
     .line = "[AdsManager] ShowInterstitial RatioInterPerReward 5.001/5", .asked = {{ADMOB, Reward}},
     .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "fifth interstitial", .ready = {{ADMOB, Inter}, {ADMOB, Reward}}, .interSuccesses = 4,
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "ratio rule off", .ready = {{ADMOB, Inter}, {ADMOB, Reward}}, .interSuccesses = 50, .ratio = 0,
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "no network", .networks = {}, .ready = {{ADMOB, Inter}},
     .line = "[AdsManager] ShowInterstitial Show --> NOT AVAIABLE ------------------------------",
     .heard = {{ShowNotAvailable, Inter}}},
    {.name = "the network's show throws", .ready = {{ADMOB, Inter}}, .throwOnShow = true,
     .line = "the network's show threw", .asked = {{ADMOB, Inter}}, .heard = {{ShowFailed, Inter}}},
    {.name = "the ad lapses in the half second", .ready = {{ADMOB, Inter}}, .lapses = true,
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {LoadNotAvaiable, Inter}}},
    {.name = "closed without an impression", .ready = {{ADMOB, Inter}}, .outcome = Outcome::Closed,
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {Show, Inter}}},
    // Default ironSource.
    {.name = "IRON ready", .networks = {IRON, ADMOB}, .ready = {{IRON, Inter}},
     .line = "[AdsManager] ShowInterstitial IRON Show", .asked = {{IRON, Inter}},
     .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "IRON ready, TestForceBackup", .networks = {IRON, ADMOB}, .ready = {{IRON, Inter}, {ADMOB, Inter}},
     .testForceBackup = true, .line = "[AdsManager] ShowInterstitial IRON --> ADMOB Show Inter",
     .fallback = "ad_inter_iron_admob_inter", .asked = {{ADMOB, Inter}},
     .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "IRON to MAX", .networks = {IRON, MAX, ADMOB}, .ready = {{MAX, Inter}, {ADMOB, Inter}},
     .line = "[AdsManager] ShowInterstitial IRON --> MAX Show", .fallback = "ad_inter_iron_max",
     .asked = {{MAX, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "IRON, MAX not listed", .networks = {IRON, ADMOB}, .ready = {{MAX, Inter}, {ADMOB, RewardInter}},
     .line = "[AdsManager] ShowInterstitial IRON --> ADMOB Show Reward Inter",
     .fallback = "ad_inter_iron_admob_reward_inter", .asked = {{ADMOB, RewardInter}},
     .heard = {{Show, RewardInter}, {ShowSuccess, RewardInter}}},
    {.name = "IRON to its own rewarded", .networks = {IRON, ADMOB}, .ready = {{IRON, Reward}}, .interToReward = true,
     .line = "[AdsManager] ShowInterstitial IRON --> IRON Reward", .fallback = "ad_inter_reward",
     .asked = {{IRON, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "IRON, AdMob not listed", .networks = {IRON}, .ready = {{ADMOB, Inter}}, .adUseBackup = true,
     .line = "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> Try init AdUseBackup", .asked = {{IRON, Inter}},
     .heard = {{ShowFailed, Inter}}, .noAdReports = {{IRON, Inter}}},
    {.name = "IRON nothing, backup interstitial", .networks = {IRON, ADMOB}, .adUseBackup = true,
     .line = "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> ADMOB Init Inter", .asked = {{IRON, Inter}},
     .admobStarts = {Inter, Inter}, .heard = {{ShowFailed, Inter}}, .noAdReports = {{IRON, Inter}}},
    {.name = "IRON nothing, backup rewarded interstitial", .networks = {IRON, ADMOB}, .adUseBackupRewardInter = true,
     .line = "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> ADMOB Init InterReward",
     .asked = {{IRON, Inter}}, .admobStarts = {RewardInter, RewardInter}, .heard = {{ShowFailed, Inter}},
     .noAdReports = {{IRON, Inter}}},
    {.name = "IRON nothing, its interstitial loading", .networks = {IRON, ADMOB},
     .left = {{{IRON, Inter}, LoadRequest}}, .adUseBackup = true,
     .line = "[AdsManager] ShowInterstitial IRON Inter --> IS LOADING", .asked = {{IRON, Inter}},
     .admobStarts = {Inter}, .heard = {{LoadNotAvaiable, Inter}}},
    {.name = "IRON nothing, consent refused", .networks = {IRON, ADMOB}, .adUseBackup = true, .consent = false,
     .line = "[AdsManager] ShowInterstitial IRON --> ADMOB --> CanRequestAds: FALSE --> RESET",
     .asked = {{IRON, Inter}}, .renewals = 1, .heard = {{ShowFailed, Inter}}, .noAdReports = {{IRON, Inter}}},
    // Default MAX, the mirror image with texts of its own.
    {.name = "MAX ready", .networks = {MAX, ADMOB}, .ready = {{MAX, Inter}},
     .line = "[AdsManager] ShowInterstitial MAX Show", .asked = {{MAX, Inter}},
     .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "MAX to IRON", .networks = {MAX, IRON, ADMOB}, .ready = {{IRON, Inter}},
     .line = "[AdsManager] ShowInterstitial MAX --> IRON Show", .fallback = "ad_inter_max_iron",
     .asked = {{IRON, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "MAX to AdMob", .networks = {MAX, ADMOB}, .ready = {{ADMOB, Inter}},
     .line = "[AdsManager] ShowInterstitial MAX --> ADMOB Show", .fallback = "ad_inter_max_admob_reward",
     .asked = {{ADMOB, Inter}}, .heard = {{Show, Inter}, {ShowSuccess, Inter}}},
    {.name = "MAX to AdMob's rewarded interstitial", .networks = {MAX, ADMOB}, .ready = {{ADMOB, RewardInter}},
     .line = "[AdsManager] ShowInterstitial MAX --> ADMOB Show", .fallback = "ad_inter_max_admob_reward_inter",
     .asked = {{ADMOB, RewardInter}}, .heard = {{Show, RewardInter}, {ShowSuccess, RewardInter}}},
    {.name = "MAX to its own rewarded", .networks = {MAX, ADMOB}, .ready = {{MAX, Reward}}, .interToReward = true,
     .line = "[AdsManager] ShowInterstitial MAX --> MAX Reward", .fallback = "ad_inter_reward",
     .asked = {{MAX, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "MAX nothing, backup interstitial", .networks = {MAX, ADMOB}, .adUseBackup = true,
     .line = "[AdsManager] ShowInterstitial MAX --> NOT AVAIABLE --> ADMOB Init Inter", .asked = {{MAX, Inter}},
     .admobStarts = {Inter, Inter}, .heard = {{ShowFailed, Inter}}, .noAdReports = {{MAX, Inter}}},
    {.name = "MAX nothing, backup rewarded interstitial", .networks = {MAX, ADMOB}, .adUseBackupRewardInter = true,
     .line = "[AdsManager] ShowInterstitial MAX --> NOT AVAIABLE --> ADMOB Init Reward Inter",
     .asked = {{MAX, Inter}}, .admobStarts = {RewardInter, RewardInter}, .heard = {{ShowFailed, Inter}},
     .noAdReports = {{MAX, Inter}}},
    {.name = "MAX nothing, consent refused", .networks = {MAX, ADMOB}, .consent = false,
     .line = "[AdsManager] ShowInterstitial MAX --> ADMOB --> CanRequestAds: FALSE --> RESET",
     .asked = {{MAX, Inter}}, .renewals = 1, .heard = {{ShowFailed, Inter}}, .noAdReports = {{MAX, Inter}}},

    // Rewarded, default AdMob.
    {.name = "video ready", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .line = "[AdsManager] ShowVideoReward ADMOB Show", .asked = {{ADMOB, Reward}},
     .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video closed without a reward", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .outcome = Outcome::Closed, .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {Show, Reward}}},
    {.name = "video fails to show", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .outcome = Outcome::Failed, .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {ShowFailed, Reward}}},
    {.name = "video lapses in the half second", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .lapses = true, .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {ShowNotAvailable, Reward}}},
    {.name = "video: only a rewarded interstitial", .request = Request::Reward, .ready = {{ADMOB, RewardInter}},
     .line = "[AdsManager] ShowVideoReward ADMOB --> ADMOB RewardInter",
     .fallback = "ad_reward_iron_admob_reward_inte",  // analytics keeps 32 characters of a name
     .asked = {{ADMOB, RewardInter}}, .heard = {{Show, RewardInter}, {ShowSuccess, RewardInter}}},
    {.name = "video: consent refused", .request = Request::Reward, .left = {{{ADMOB, Reward}, LoadRequest}},
     .consent = false, .line = "[AdsManager] ShowVideoReward ADMOB --> CanRequestAds: FALSE --> RESET",
     .asked = {{ADMOB, Reward}}, .renewals = 1, .heard = {{ShowNotAvailable, Reward}}},
    {.name = "video: slot never set up", .request = Request::Reward,
     .line = "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> ADMOB Init Reward", .asked = {{ADMOB, Reward}},
     .admobStarts = {Reward}},
    {.name = "video: backup rewarded interstitial", .request = Request::Reward,
     .left = {{{ADMOB, Reward}, LoadRequest}}, .adUseBackupRewardInter = true,
     .line = "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> ADMOB Init Reward Inter",
     .asked = {{ADMOB, Reward}}, .admobStarts = {RewardInter}, .heard = {{ShowNotAvailable, Reward}}},
    {.name = "video: no ad already said and no id to load", .request = Request::Reward,
     .left = {{{ADMOB, Reward}, ShowNotAvailable}}, .admobNoIds = true,
     .line = "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> Try call show again",
     .asked = {{ADMOB, Reward}}, .heard = {{ShowNotAvailable, Reward}}, .noAdReports = {{ADMOB, Reward}}},
    {.name = "video for a VIP", .request = Request::Reward, .ready = {{ADMOB, Reward}}, .vip = true,
     .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video while another request is recorded", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .lastEvent = ShowRequest, .line = "[AdsManager] ShowVideoReward - is ShowRequest --> RETURN",
     .heard = {{ShowNotTime, Reward}}},
    {.name = "video while a rewarded interstitial shows", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .lastEvent = Show, .lastType = RewardInter, .heard = {{ShowNotTime, Reward}}},
    {.name = "video while an interstitial shows", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .lastEvent = Show, .lastType = Inter, .asked = {{ADMOB, Reward}},
     .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video: no network", .request = Request::Reward, .networks = {},
     .line = "[AdsManager] ShowVideoReward --> NOT AVAIABLE ------------------------------",
     .heard = {{ShowNotAvailable, Reward}}},
    {.name = "video: the network's show throws", .request = Request::Reward, .ready = {{ADMOB, Reward}},
     .throwOnShow = true, .line = "the network's show threw", .asked = {{ADMOB, Reward}},
     .heard = {{Exception, Reward}}},
    // Rewarded, default ironSource.
    {.name = "video on IRON", .request = Request::Reward, .networks = {IRON, ADMOB}, .ready = {{IRON, Reward}},
     .asked = {{IRON, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video IRON, TestForceBackup", .request = Request::Reward, .networks = {IRON, ADMOB},
     .ready = {{IRON, Reward}, {ADMOB, Reward}}, .testForceBackup = true,
     .line = "[AdsManager] ShowVideoReward IRON --> ADMOB", .fallback = "ad_reward_iron_admob_reward",
     .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video IRON to MAX", .request = Request::Reward, .networks = {IRON, MAX, ADMOB},
     .ready = {{MAX, Reward}}, .line = "[AdsManager] ShowVideoReward IRON --> MAX", .fallback = "ad_reward_iron_max",
     .asked = {{MAX, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video IRON to a rewarded interstitial", .request = Request::Reward, .networks = {IRON, ADMOB},
     .ready = {{ADMOB, RewardInter}}, .line = "[AdsManager] ShowVideoReward IRON --> ADMOB",
     .fallback = "ad_reward_iron_admob_reward_inte", .asked = {{ADMOB, RewardInter}},
     .heard = {{Show, RewardInter}, {ShowSuccess, RewardInter}}},
    {.name = "video IRON nothing, backup", .request = Request::Reward, .networks = {IRON, ADMOB},
     .left = {{{IRON, Reward}, LoadRequest}}, .adUseBackup = true,
     .line = "[AdsManager] ShowVideoReward IRON --> NOT AVAIABLE --> ADMOB Init Reward", .asked = {{IRON, Reward}},
     .admobStarts = {Reward}, .heard = {{ShowNotAvailable, Reward}}},
    {.name = "video IRON nothing, backup rewarded interstitial", .request = Request::Reward,
     .networks = {IRON, ADMOB}, .adUseBackupRewardInter = true,
     .line = "[AdsManager] ShowVideoReward IRON --> NOT AVAIABLE --> ADMOB Init Reward Inter",
     .asked = {{IRON, Reward}}, .admobStarts = {RewardInter, RewardInter}, .heard = {{ShowFailed, Reward}},
     .noAdReports = {{IRON, Reward}}},
    {.name = "video IRON nothing, consent refused", .request = Request::Reward, .networks = {IRON, ADMOB},
     .consent = false, .line = "[AdsManager] ShowVideoReward IRON --> ADMOB --> CanRequestAds: FALSE --> RESET",
     .asked = {{IRON, Reward}}, .renewals = 1, .heard = {{ShowFailed, Reward}}, .noAdReports = {{IRON, Reward}}},
    // Rewarded, default MAX.
    {.name = "video MAX to IRON", .request = Request::Reward, .networks = {MAX, IRON, ADMOB},
     .ready = {{IRON, Reward}}, .line = "[AdsManager] ShowVideoReward MAX --> IRON", .fallback = "ad_reward_max_iron",
     .asked = {{IRON, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video MAX to AdMob", .request = Request::Reward, .networks = {MAX, ADMOB}, .ready = {{ADMOB, Reward}},
     .line = "[AdsManager] ShowVideoReward MAX --> ADMOB", .fallback = "ad_reward_max_admob_reward",
     .asked = {{ADMOB, Reward}}, .heard = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "video MAX to a rewarded interstitial", .request = Request::Reward, .networks = {MAX, ADMOB},
     .ready = {{ADMOB, RewardInter}}, .line = "[AdsManager] ShowVideoReward MAX --> ADMOB RewardInter",
     .fallback = "ad_reward_max_admob_reward_inter", .asked = {{ADMOB, RewardInter}},
     .heard = {{Show, RewardInter}, {ShowSuccess, RewardInter}}},
    {.name = "video MAX nothing, backup", .request = Request::Reward, .networks = {MAX, ADMOB}, .adUseBackup = true,
     .line = "[AdsManager] ShowVideoReward MAX Inter --> NOT AVAIABLE --> Try init AdUseBackup",
     .asked = {{MAX, Reward}}, .admobStarts = {Reward, Reward}, .heard = {{ShowFailed, Reward}},
     .noAdReports = {{MAX, Reward}}},
    {.name = "video MAX nothing, consent refused", .request = Request::Reward, .networks = {MAX, ADMOB},
     .consent = false, .line = "[AdsManager] ShowVideoReward MAX --> ADMOB --> CanRequestAds: FALSE --> RESET",
     .asked = {{MAX, Reward}}, .renewals = 1, .heard = {{ShowFailed, Reward}}, .noAdReports = {{MAX, Reward}}},
};

// The analytics events that are not status reports: the fallbacks.
bool IsFallback(const std::string& name) {
    // Status reports and fallbacks share these prefixes, so the prefix alone cannot tell them
    // apart. What follows it is compared with the lower-case name of each event.
    // "ad_inter_iron_max" leaves "iron_max", which is no event name, so it counts as a fallback.
    for (const char* kind : {"ad_inter_", "ad_reward_"}) {
        // rfind with position 0 tests for a prefix: it can only match at the start of the name and
        // does not search the rest.
        if (name.rfind(kind, 0) != 0) continue;
        // Walks the events by number from 0 up to Exception. An event numbered above Exception
        // would not be compared, and its status report would then be taken for a fallback.
        for (int e = 0; e <= static_cast<int>(AdEvent::Exception); ++e) {
            std::string status = std::string(Base::Ads::ToString(static_cast<AdEvent>(e)));
            // The parameter is unsigned char because std::tolower is undefined for negative
            // values, which a plain char can hold.
            std::transform(status.begin(), status.end(), status.begin(), [](unsigned char c) { return std::tolower(c); });
            if (name == kind + status) return false;
        }
        // The two prefixes exclude each other, so once one has matched there is no need to try the
        // other.
        return true;
    }
    return false;
}

// Owns the test world and the state that the replaced consent hooks read. AdsManager keeps its
// state in statics that outlive a test, so the fixture resets them on the way in and on the way
// out, and Arrange does so again between rows.
class AdsShowFlowsTest : public testing::Test {
protected:
    // Copies of the real hooks are taken before the body replaces them, so the destructor can put
    // them back.
    AdsShowFlowsTest() : canRequestAds_(AdsManager::CanRequestAds), gatherConsent_(AdsManager::GatherConsent) {
        AdsManager::ResetStatics();
        world.Engine();
        world.Service();
        world.Frames(1);
        // The table test reads the fallback names from the world's events, so Firebase analytics
        // is marked as initialised before any request is made.
        Base::FirebaseManager::AnalyticStatus = Base::FirebaseStatus::Initialized;
        // The hook reads the member at the time of each call, so changing consent in the middle of
        // a test takes effect at once. It captures this, and so must not outlive the fixture.
        AdsManager::CanRequestAds = [this] { return consent; };
        AdsManager::GatherConsent = [this](engine::Routine then, bool reset) { return Gather(std::move(then), reset); };
    }
    ~AdsShowFlowsTest() override {
        // The installed hooks point into this object. Leaving them in the statics would make a
        // later call reach a destroyed fixture.
        AdsManager::CanRequestAds = canRequestAds_;
        AdsManager::GatherConsent = gatherConsent_;
        AdsManager::ResetStatics();
        AdsSettings::ResetCache();
        // Time scale and audio pause belong to the engine, not to this fixture. A test that stops
        // while an ad holds the game paused would otherwise pass that pause on to the next one.
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
    }

    // Stands in for the consent dialogue. Both parameters are taken by value, so the coroutine
    // frame owns them and they remain valid if it is suspended after the caller has returned.
    engine::Routine Gather(engine::Routine then, bool reset) {
        // Recorded before the answer is decided, so that a refused renewal counts as well.
        renewals.push_back(reset);
        // A refusal ends here and the continuation is not awaited, so whatever the manager wanted
        // to do after consent does not happen.
        if (!consentAtRenewal) co_return;
        // Has to be set before the continuation is awaited, because that code may ask
        // CanRequestAds and must get the new answer.
        consent = true;
        co_await then;
    }

    // Any value other than IRON or MAX gives the AdMob adapter. The pointers are null until
    // Arrange has created the components.
    TestAdapter* Adapter(AdMediation network) {
        return network == IRON ? iron : network == MAX ? max : admob;
    }

    // A new manager with one test adapter per network, and the state the row sets.
    void Arrange(const Row& r) {
        // There is no manager on the first call. Later the old object goes first, along with the
        // adapters that are components on it, and a frame passes. The statics are reset after
        // that, so anything written during the teardown is cleared too.
        if (manager) {
            engine::DestroyImmediate(manager->gameObject());
            world.Frames(1);
        }
        AdsManager::ResetStatics();
        AdsSettings::ResetCache();
        auto* go = engine::GameObject::Create("AdsManager");
        manager = go->AddComponent<AdsManager>();
        manager->isDebug = true;  // the debug lines are checked too
        for (AdMediation n : {IRON, MAX, ADMOB}) {
            TestAdapter* a = go->AddComponent<TestAdapter>();
            a->mediation = n;
            // These ids are the same for the three networks, so a check has to tell them apart by
            // the adapter's mediation and not by the id.
            a->adInterAdUnitId = "test/inter";
            a->adRewardUnitId = "test/reward";
            const auto mine = [n](const Ad& ad) { return ad.network == n; };
            // Marks IRON or MAX as a shell when the row neither fills nor leaves a slot of it;
            // AdMob is not marked. The mark shows in the results: with nothing to show, "IRON
            // nothing, backup interstitial" hears ShowFailed, while "IRON nothing, its
            // interstitial loading", whose left entry makes IRON a real adapter, hears
            // LoadNotAvaiable. Adding a left entry to a row can therefore change its expected
            // event.
            a->shell = n != ADMOB && std::none_of(r.ready.begin(), r.ready.end(), mine) &&
                       std::none_of(r.left.begin(), r.left.end(), [&](const Left& l) { return mine(l.ad); });
            (n == IRON ? iron : n == MAX ? max : admob) = a;
        }
        manager->iron = iron;
        manager->max = max;
        // Only the manager loses the adapter. The component still exists and the fixture's own
        // pointer stays valid, so the checks can read it and confirm that it was not asked.
        manager->admob = r.noAdmobAdapter ? nullptr : admob;
        AdsManager::IsInit = true;  // the manager's start has run: the rows are the requests' own
        AdsSettings* s = AdsManager::SettingsAds();
        s->adsNetWork = r.networks;
        s->ratioInterPerReward = r.ratio;
        ::GameConfig* c = AdsManager::GameConfig();
        c->forceInterToReward = r.interToReward;
        c->adUseBackup = r.adUseBackup;
        c->adUseBackupRewardInter = r.adUseBackupRewardInter;
        // Compared with totalComplete further down. With 2 completed and a threshold of 3, an
        // interstitial request is refused unless it is forced.
        c->SetAdShowFromLevel(r.adShowFromLevel);
        ::UserData* u = AdsManager::UserData();
        u->totalComplete = r.totalComplete;
        u->SetIsVIP(r.vip);
        // The row's own answer must wait until the slots are filled and a frame has passed. A row
        // with consent refused could otherwise not begin with a slot that is already set up.
        consent = true;  // what the networks hold was loaded with consent
        for (const Ad& ad : r.ready) Adapter(ad.network)->Fill(ad.slot);
        for (const Left& l : r.left) Adapter(l.ad.network)->Leave(l.ad.slot, l.status);
        world.Frames(1);
        // Preparing the slots may leave its own entries in these records. They are emptied so that
        // the row's expected lists cover the request alone. The load counters are not cleared
        // here, which is why the test compares them with a value taken just before the request.
        for (TestAdapter* a : {iron, max, admob}) {
            a->setUps.clear();
            a->asked.clear();
        }
        // The failure switches come after the filling, so they affect the request and not the
        // preparation.
        admob->noIds = r.admobNoIds;
        admob->throwOnShow = r.throwOnShow;
        admob->lapses = r.lapses;
        consent = r.consent;
        consentAtRenewal = r.consentAtRenewal;
        renewals.clear();
        // These statics are written after the reset, the slot loads and the frame above, so none
        // of those steps can overwrite the state the request is meant to find.
        AdsManager::TestForceBackup = r.testForceBackup;
        AdsManager::TotalInterSuccess = r.interSuccesses;
        AdsManager::LastAdEvent = r.lastEvent;
        AdsManager::LastAdType = r.lastType;
        // In the other rows the time stays as the preparation left it, and that lets interstitials
        // through the pacing check.
        if (r.justClosed) AdsManager::SetLastTimeShowAd(engine::Time::realtimeSinceStartup());
        heard.clear();
        reports.clear();
        // Installed late, so that reports from filling the slots stay out of the list. The
        // arguments arrive as type and then event, while Heard stores the event first.
        AdsManager::OnStateChanged = [this](AdType t, AdEvent e, const std::string&, const std::string&) {
            reports.push_back({e, t});
        };
        // The last step, since a line logged during the preparation could otherwise satisfy a
        // row's log check or count as a "no ad" report.
        log.Clear();
    }

    // Sums the loads of the three AdMob slot kinds, so a load of any of them shows up as a change
    // in one number.
    int AdmobLoads() const { return admob->interLoads + admob->rewardLoads + admob->rewardInterLoads; }

    servicetest::ServiceWorld world;
    engine::LogCapture log;
    // Not owned here: the manager and the adapters are components of one game object, which the
    // next Arrange destroys. A copy of these pointers must not be kept from one row to the next.
    AdsManager* manager = nullptr;
    TestAdapter *iron = nullptr, *max = nullptr, *admob = nullptr;
    bool consent = true, consentAtRenewal = false;
    // The reset flag of each call to Gather, in call order.
    std::vector<bool> renewals;
    // heard is what the request's own callback receives. reports is what OnStateChanged receives,
    // which includes ShowRequest, an event that no row expects the caller to hear.
    std::vector<Heard> heard, reports;

private:
    std::function<bool()> canRequestAds_;
    std::function<engine::Routine(engine::Routine, bool)> gatherConsent_;
};

// The rows share one fixture and one engine, so a row depends on Arrange to remove what the row
// before it left behind.
TEST_F(AdsShowFlowsTest, EachRequestTakesItsRowOfTheChain) {
    for (const Row& r : kRows) {
        // Adds the row's name to each failure inside the loop; without it a failed check would not
        // say which row it belongs to.
        SCOPED_TRACE(r.name);
        Arrange(r);
        // Events pile up over the rows, so the position before the request marks where this row's
        // events begin.
        const std::size_t eventsBefore = world.Events().size();
        const int loadsBefore = AdmobLoads();
        const auto caller = [this](AdEvent e, AdType t) { heard.push_back({e, t}); };
        if (r.request == Request::Inter) AdsManager::ShowInterstitial(caller, "Retry", "level_3", r.forceToShow);
        else AdsManager::ShowVideoReward(caller, "Revive", "level_3");
        world.Frames(45);  // past the show's half second
        // Counts the ads found on screen in the nine slots. The outcome is applied to those alone,
        // so a row in which no show succeeds goes on to the checks with 0.
        int shown = 0;
        for (TestAdapter* a : {iron, max, admob})
            for (AdType slot : {Inter, Reward, RewardInter}) {
                if (a->Status(slot) != Show) continue;
                ++shown;
                switch (r.outcome) {
                    // The reward has to come before the close. The row that closes an interstitial
                    // without it hears a second Show instead of ShowSuccess.
                    case Outcome::Earned: a->Earn(slot); a->CloseAd(slot); break;
                    case Outcome::Closed: a->CloseAd(slot); break;
                    case Outcome::Failed: a->FailShow(slot); break;
                }
            }
        // Gives the outcome time to reach the caller and the pause time to be lifted before
        // anything is checked.
        world.Frames(10);

        EXPECT_TRUE(log.Contains(r.line)) << r.line;
        std::vector<std::string> fallbacks;
        const auto events = world.Events();
        for (std::size_t i = eventsBefore; i < events.size(); ++i)
            if (IsFallback(events[i])) fallbacks.push_back(events[i]);
        // The whole list is compared, so a request that sends its fallback twice, or sends one
        // where the row names none, fails.
        EXPECT_EQ(fallbacks, *r.fallback ? std::vector<std::string>{r.fallback} : std::vector<std::string>{});
        std::vector<Ad> asked;
        for (TestAdapter* a : {iron, max, admob})
            for (AdType slot : a->asked) asked.push_back({a->mediation, slot});
        EXPECT_EQ(asked, r.asked);
        EXPECT_EQ(admob->setUps, r.admobStarts);
        // The vector holds as many true values as there are expected renewals, so one comparison
        // checks both the number of calls and that each asked for a reset. For 1 it is {true}, and
        // for 0 it is empty.
        EXPECT_EQ(renewals, std::vector<bool>(r.renewals, true));  // always from scratch
        EXPECT_EQ(heard, r.heard);
        for (AdMediation n : {IRON, MAX, ADMOB})
            for (AdType slot : {Inter, Reward, RewardInter}) {
                // Pairs that are not listed are checked as well, so an unexpected "no ad" report
                // for another network or slot fails the row.
                const bool expected = std::count(r.noAdReports.begin(), r.noAdReports.end(), Ad{n, slot}) > 0;
                const std::string line = "----------" + std::string(Base::Ads::ToString(n)) + " " +
                                         std::string(Base::Ads::ToString(slot)) + " LoadNotAvaiable ";
                const auto lines = log.Lines();
                // Compares the complete text, trailing space included, where a search for part of
                // a line could also match a longer message that merely contains it.
                EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == line; }),
                          expected)
                    << line;
            }
        // The row that gives consent at the renewal is left out, because its set-up of the
        // interstitial slot may load an ad.
        if (!r.consent && !r.consentAtRenewal) {
            EXPECT_EQ(AdmobLoads(), loadsBefore);  // nothing loads without consent
        }
        // A refusal by a gate records no request; every request that went on leaves it behind.
        const bool gated = r.heard.size() == 1 && r.heard[0].event == ShowNotTime;
        // The report is looked for under the type that was requested. Besides gated requests, one
        // exception is an interstitial turned into a video by the ratio rule, which leaves no
        // ShowRequest for Inter. So 5 successes at ratio 5 expect no such report, while 4
        // successes, or 50 at ratio 0, do expect it. The literal 5 goes with the default ratio in
        // Row.
        EXPECT_EQ(std::count(reports.begin(), reports.end(),
                             Heard{ShowRequest, r.request == Request::Inter ? Inter : Reward}) > 0,
                  !gated && !(r.request == Request::Inter && r.interSuccesses >= 5 && r.ratio > 0));
        // A ShowRequest left on record would make the next video request return at once, as one of
        // the rows shows. That row begins with the event already recorded and is refused, so it is
        // exempt here.
        if (r.lastEvent != ShowRequest) {
            EXPECT_NE(AdsManager::LastAdEvent, ShowRequest);
        }
        // Success may not be reported more often than an ad was on screen. When the network's show
        // throws, shown is 0 and no success of any type is allowed.
        EXPECT_LE(std::count(heard.begin(), heard.end(), Heard{ShowSuccess, Reward}) +
                      std::count(heard.begin(), heard.end(), Heard{ShowSuccess, Inter}) +
                      std::count(heard.begin(), heard.end(), Heard{ShowSuccess, RewardInter}),
                  shown);
        EXPECT_LE(shown, 1);
        // Whatever happened to the ad, the game must be running again: normal time scale, sound on
        // and no pause held. This covers refusals, failures and exceptions as well as ads that
        // closed normally.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_FALSE(AdsManager::IsAdPauseHeld());
    }
}

// Both calls are made before a frame passes, so the second cannot yet see the first one's
// ShowRequest, and both reach the adapter. The point checked is that this does not lead to a
// double reward.
TEST_F(AdsShowFlowsTest, TwoVideoRequestsInOneFrameBothGoOnAndTheOneVideoPaysOnce) {
    Arrange({.name = "", .request = Request::Reward, .ready = {{ADMOB, Reward}}});
    // Both requests write to one list, so the count below covers the two callers together. It does
    // not matter which of them receives the success.
    std::vector<Heard> heardBoth;
    const auto caller = [&](AdEvent e, AdType t) { heardBoth.push_back({e, t}); };
    AdsManager::ShowVideoReward(caller, "Revive", "level_3");
    AdsManager::ShowVideoReward(caller, "HomeVideo", "level_3");
    EXPECT_EQ(admob->asked, (std::vector<AdType>{Reward, Reward}));  // the request is recorded next frame
    world.Frames(40);
    admob->Earn(Reward);
    admob->CloseAd(Reward);
    world.Frames(2);
    // Exactly one success between the two callers. What the other one hears is left open.
    EXPECT_EQ(std::count(heardBoth.begin(), heardBoth.end(), Heard{ShowSuccess, Reward}), 1);
    // The manager's own counter has to agree with the callbacks, since a second payment could show
    // up in either place.
    EXPECT_EQ(AdsManager::TotalRewardSuccess, 1);
    EXPECT_NE(AdsManager::LastAdEvent, ShowRequest);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(AdsManager::IsAdPauseHeld());
}

// Follows the two test events from the trigger to the ad, and checks the changes to the pacing
// time and the level threshold that let them through.
TEST_F(AdsShowFlowsTest, TheDebugPanelsTestRequestsGoPastThePacingAndTheLevelThreshold) {
    // Both obstacles are in place: an ad closed just now, and 0 levels completed against a
    // threshold of 3. An ordinary unforced interstitial request would be refused in this state.
    Arrange({.name = "", .ready = {{ADMOB, Inter}, {ADMOB, Reward}}, .justClosed = true, .totalComplete = 0,
             .adShowFromLevel = 3});
    // Read before the trigger, so the expected time is measured from the moment of the request.
    // The tolerance of half a second allows for time that passes in between.
    const double now = engine::Time::realtimeSinceStartup();
    AdsManager::TriggerEvent("TestInterstitial", false);
    // The threshold itself is lowered, from 3 to 0, so that 0 completed levels are enough. The
    // change stays in the config after the request.
    EXPECT_EQ(AdsManager::GameConfig()->adShowFromLevel(), 0);
    // The last ad time is moved 180 seconds into the past, which takes the request beyond the
    // pacing interval although an ad closed just now.
    EXPECT_NEAR(AdsManager::LastTimeShowAd(), now - 180, 0.5);
    world.Frames(40);
    // The test request's callback writes the events it hears as warnings, so the log is where this
    // test can see them.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Test Interstitial: Show"));
    admob->Earn(Inter);
    admob->CloseAd(Inter);
    world.Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Test Interstitial: ShowSuccess"));

    AdsManager::TriggerEvent("TestVideoReward", true);
    // The video request moves the time back by 60 seconds, not 180. The clock is read again
    // because frames have passed since the first request.
    EXPECT_NEAR(AdsManager::LastTimeShowAd(), engine::Time::realtimeSinceStartup() - 60, 0.5);
    world.Frames(40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Test VideoReward: Show"));
    EXPECT_EQ(admob->StatusReward(), Show);
    // Closed without a reward on purpose of the check that follows: the pause must be released
    // even when the video pays nothing.
    admob->CloseAd(Reward);
    world.Frames(2);
    EXPECT_FALSE(AdsManager::IsAdPauseHeld());
}

}  // namespace ads_show_flows_test
