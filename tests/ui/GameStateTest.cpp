// The application-wide game state: what each request changes and raises, requests without a
// manager, listeners by their enabled state, the manager kept across scene loads, and threads
// that subscribe while the main thread changes the state.
#include <any>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/GameStateListener.h"
#include "ui/GameStateManager.h"

namespace uifw {
namespace {

using Base::GameState;
using Base::GameStateListener;
using Base::GameStateManager;

// Reduces a payload to text the tables can compare. An empty any becomes "null", a std::string
// becomes its own contents and a value of another type becomes "?". A payload holding the word
// null would therefore look the same as no payload.
std::string Payload(const std::any& data) {
    if (!data.has_value()) return "null";
    // The pointer form of any_cast yields nullptr on a type mismatch instead of throwing. It
    // matches the stored type exactly, so a bare literal, held as const char*, would come out as
    // "?". That is why the requests in these tests wrap their text in std::string.
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    return "?";
}

// Records what the static state event raises while a test runs. The subscription lasts exactly as
// long as the fixture, so a test only has to clear or compare the recorded list.
class GameStateTest : public UiFrameworkTest {
protected:
    GameStateTest() {
        // The handler receives the new state first and the previous one second, but writes them in
        // reading order: going from Load to Init without a payload is recorded as "Load->Init
        // null".
        token_ = GameStateManager::OnGameStateChanged.Subscribe(
            [this](GameState c, GameState l, const std::any& d) {
                raised.push_back(Base::GameStateName(l) + "->" + Base::GameStateName(c) + " " +
                                 Payload(d));
            });
    }
    // The event is static and outlives the fixture, while the handler holds this. Left subscribed,
    // it would write into a destroyed object when the next test changes the state.
    ~GameStateTest() override { GameStateManager::OnGameStateChanged.Unsubscribe(token_); }

    // The returned pointer is not owned by the caller: the component belongs to the new object and
    // goes with it.
    static GameStateManager* MakeManager(const std::string& name = "GameStateManager") {
        return GameObject::Create(name)->AddComponent<GameStateManager>();
    }
    // A listener on its own object that counts what it hears.
    GameStateListener* MakeListener(GameState state, int& heard) {
        auto* l = GameObject::Create("Listener")->AddComponent<GameStateListener>();
        l->state = state;
        // The counter is captured by reference, so the caller's int must live at least as long as
        // the listener can still hear a change.
        l->onStateChanged.AddListener([&heard] { ++heard; });
        return l;
    }

    // One entry for each raised change, in the order raised. A single request may add none, one or
    // two.
    std::vector<std::string> raised;

private:
    EventToken token_ = 0;
};

// The rows are one continuous run on a single manager, not separate cases. Each row starts from
// the state the row before it left, so inserting, removing or moving one also changes the expected
// last state and raised text of its neighbours.
TEST_F(GameStateTest, EachRequestChangesTheStateAndRaisesOnlyARealChange) {
    GameStateManager* m = MakeManager();
    using V = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> request;
        GameState current, last;
        const char* payload;
        // What this step alone raises. Empty means no event, even where the payload changes, as in
        // the second Load, which replaces "levels" with nothing.
        V raised;
    } steps[] = {
        {"Load",
         [] { GameStateManager::Load(std::string("levels")); },
         GameState::Load,
         GameState::None,
         "levels",
         {"None->Load levels"}},
        {"Load again: the payload changes, the state does not",
         [] { GameStateManager::Load(); },
         GameState::Load,
         GameState::None,
         "null",
         {}},
        {"Init",
         [] { GameStateManager::Init(); },
         GameState::Init,
         GameState::Load,
         "null",
         {"Load->Init null"}},
        {"Ready",
         [] { GameStateManager::Ready(std::string("r")); },
         GameState::Ready,
         GameState::Init,
         "r",
         {"Init->Ready r"}},
        {"Play",
         [] { GameStateManager::Play(std::string("level 3")); },
         GameState::Play,
         GameState::Ready,
         "level 3",
         {"Ready->Play level 3"}},
        {"Pause keeps the payload",
         [] { GameStateManager::Pause(); },
         GameState::Pause,
         GameState::Play,
         "level 3",
         {"Play->Pause level 3"}},
        {"Revice at the checkpoint",
         [] { GameStateManager::Revice(true); },
         GameState::ReviceCheckPoint,
         GameState::Pause,
         "null",
         {"Pause->ReviceCheckPoint null"}},
        {"Revice to continue",
         [] { GameStateManager::Revice(false); },
         GameState::ReviceContinue,
         GameState::ReviceCheckPoint,
         "null",
         {"ReviceCheckPoint->ReviceContinue null"}},
        {"WaitGameOver",
         [] { GameStateManager::WaitGameOver(); },
         GameState::WaitGameOver,
         GameState::ReviceContinue,
         "null",
         {"ReviceContinue->WaitGameOver null"}},
        {"GameOver",
         [] { GameStateManager::GameOver(); },
         GameState::GameOver,
         GameState::WaitGameOver,
         "null",
         {"WaitGameOver->GameOver null"}},
        {"Restart",
         [] { GameStateManager::Restart(); },
         GameState::Restart,
         GameState::GameOver,
         "null",
         {"GameOver->Restart null"}},
        {"WaitComplete",
         [] { GameStateManager::WaitComplete(); },
         GameState::WaitComplete,
         GameState::Restart,
         "null",
         {"Restart->WaitComplete null"}},
        {"Complete",
         [] { GameStateManager::Complete(); },
         GameState::Complete,
         GameState::WaitComplete,
         "null",
         {"WaitComplete->Complete null"}},
        {"Next",
         [] { GameStateManager::Next(); },
         GameState::Next,
         GameState::Complete,
         "null",
         {"Complete->Next null"}},
        {"Shop",
         [] { GameStateManager::Shop(); },
         GameState::Shop,
         GameState::Next,
         "null",
         {"Next->Shop null"}},
        {"Other",
         [] { GameStateManager::Other(); },
         GameState::Other,
         GameState::Shop,
         "null",
         {"Shop->Other null"}},
        {"Tutorial, only through the setter",
         [] { GameStateManager::SetCurrentState(GameState::Tutorial); },
         GameState::Tutorial,
         GameState::Other,
         "null",
         {"Other->Tutorial null"}},
        {"Main",
         [] { GameStateManager::Main(); },
         GameState::Main,
         GameState::Tutorial,
         "null",
         {"Tutorial->Main null"}},
        {"Main again: nothing",
         [] { GameStateManager::Main(false); },
         GameState::Main,
         GameState::Tutorial,
         "null",
         {}},
        {"Main forced: None, then Main again",
         [] { GameStateManager::Main(true, std::string("home")); },
         GameState::Main,
         GameState::None,
         "home",
         {"Main->None null", "None->Main home"}},
        {"the setter with the current state",
         [] { GameStateManager::SetCurrentState(GameState::Main); },
         GameState::Main,
         GameState::None,
         "home",
         {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Drops the earlier steps' entries, so the comparison below also catches an event too
        // many.
        raised.clear();
        s.request();
        EXPECT_EQ(GameStateManager::CurrentState(), s.current);
        // The static accessor and the manager's own field must agree.
        EXPECT_EQ(m->current, s.current);
        // The last state moves only with a real change. Repeating Load leaves it at None, while
        // the forced Main passes through None and so ends with None as last instead of Tutorial.
        EXPECT_EQ(GameStateManager::Last(), s.last);
        EXPECT_EQ(Payload(m->data), s.payload);
        EXPECT_EQ(raised, s.raised);
    }
}

TEST_F(GameStateTest, EveryChangeIsLoggedWithTheStatesNames) {
    MakeManager();
    // Capturing starts after the manager is made, so the count below covers the three requests
    // only.
    LogCapture log;
    GameStateManager::Load();
    GameStateManager::Other();
    GameStateManager::Other();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "StateChanged: None --> Load"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "StateChanged: Load --> Other"));
    // Three requests give two lines, because the second Other finds the state already set and logs
    // nothing.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameStateTest, WithoutAManagerTheSetterDoesNothingAndRequestsNameTheTemplate) {
    LogCapture log;
    GameStateManager::SetCurrentState(GameState::Play);
    GameStateManager::Pause();
    EXPECT_EQ(log.Lines().size(), 0u);  // the setter and Pause are quiet
    const std::function<void()> requests[] = {
        [] { GameStateManager::Main(true); },  // forced: still one error
        [] { GameStateManager::Load(); },
        [] { GameStateManager::Play(std::string("x")); },
        [] { GameStateManager::Revice(true); },
        [] { GameStateManager::Complete(); },
        [] { GameStateManager::Other(); },
        // A scene's binding, run on any object of the scene.
        [] { UiMethods::Call(GameObject::Create("Button"), "GameStateManager.SetGameOver", {}); },
    };
    for (const auto& request : requests) {
        // Emptied before each request, so the count of one applies to that request alone.
        log.Clear();
        request();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "add the GameStateManager template to the scene"));
    }
    // A refused request must not reach subscribers either.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
    EXPECT_EQ(GameStateManager::Last(), GameState::None);
    // A manager made afterwards starts from nothing the requests left behind.
    GameStateManager* m = MakeManager();
    EXPECT_EQ(m->current, GameState::None);
    // The text handed to Play above was not kept for a later manager to pick up.
    EXPECT_FALSE(m->data.has_value());
}

// Bindings come in two spellings: a bare method name when the target carries the manager, and a
// name prefixed with GameStateManager when the target is some other object, such as the button.
TEST_F(GameStateTest, SceneBindingsRequestStatesFromTheManagerOrAnyObject) {
    GameStateManager* m = MakeManager();
    GameObject* button = GameObject::Create("Button");
    const struct {
        GameObject* target;
        const char* method;
        // Arguments are text, as in a scene file, and the method called decides their meaning:
        // SetReady keeps the text as the payload, while SetRevice reads "true" as the checkpoint
        // and "false" as continuing.
        const char* argument;
        GameState state;
        const char* payload;
    } calls[] = {
        {m->gameObject(), "SetLoad", "", GameState::Load, "null"},
        {m->gameObject(), "SetReady", "from the scene", GameState::Ready, "from the scene"},
        {button, "GameStateManager.SetPlay", "", GameState::Play, "null"},
        {button, "GameStateManager.SetRevice", "true", GameState::ReviceCheckPoint, "null"},
        {button, "GameStateManager.SetRevice", "false", GameState::ReviceContinue, "null"},
        {button, "GameStateManager.SetGameOver", "", GameState::GameOver, "null"},
        {m->gameObject(), "SetRestart", "", GameState::Restart, "null"},
        {button, "GameStateManager.SetInit", "", GameState::Init, "null"},
        {button, "GameStateManager.SetComplete", "", GameState::Complete, "null"},
        {button, "GameStateManager.SetMain", "false", GameState::Main, "null"},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.method);
        EXPECT_TRUE(UiMethods::Call(c.target, c.method, UiArgs{c.argument}));
        EXPECT_EQ(GameStateManager::CurrentState(), c.state);
        EXPECT_EQ(Payload(m->data), c.payload);
    }
    raised.clear();
    // Relies on the last row having left the state at Main. The argument "true" forces the
    // request, so Main is left for None and entered again, giving two events where an unforced
    // request would give none.
    UiMethods::Call(button, "GameStateManager.SetMain", UiArgs{"true"});
    EXPECT_EQ(raised, (std::vector<std::string>{"Main->None null", "None->Main null"}));
}

TEST_F(GameStateTest, ListenersReactToTheirStateByTheirEnabledState) {
    MakeManager();
    const struct {
        const char* what;
        bool listeningOnDisable;
        // How the listener is switched off, or left alone, after it has been set up and before the
        // state changes.
        std::function<void(GameStateListener&)> set;
        int heard;
    } cases[] = {
        {"enabled", false, [](GameStateListener&) {}, 1},
        {"component disabled, not listening then", false,
         [](GameStateListener& l) { l.SetEnabled(false); }, 0},
        {"component disabled, listening", true, [](GameStateListener& l) { l.SetEnabled(false); },
         1},
        {"object off, not listening then", false,
         [](GameStateListener& l) { l.gameObject()->SetActive(false); }, 0},
        {"object off, listening", true,
         [](GameStateListener& l) { l.gameObject()->SetActive(false); }, 1},
        {"destroyed", true, [](GameStateListener& l) { DestroyImmediate(l.gameObject()); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the Play state that the previous case ended in. Without this, the Play request
        // below would be no change and no listener would hear it.
        GameStateManager::Main();
        // These counters live for one pass only, so both listeners have to be destroyed before the
        // pass ends.
        int heard = 0, otherHeard = 0;
        GameStateListener* l = MakeListener(GameState::Play, heard);
        // Tells afterwards whether the object still exists. The raw pointer cannot, and in the
        // "destroyed" case it is left dangling by c.set.
        Ref<GameObject> object(l->gameObject());
        // Waits for a state this test never enters, which shows that listeners filter by their own
        // state.
        GameStateListener* other = MakeListener(GameState::Complete, otherHeard);
        // Set before c.set switches the listener off, so the choice is already in place when that
        // happens.
        l->listeningOnDisable = c.listeningOnDisable;
        EXPECT_TRUE(l->isActive);
        c.set(*l);
        GameStateManager::Play();
        GameStateManager::Play();  // no change: nothing heard
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(otherHeard, 0);
        // In the "destroyed" case the reference is already empty and there is nothing left to
        // destroy.
        if (object) DestroyImmediate(object.get());
        DestroyImmediate(other->gameObject());
    }
}

TEST_F(GameStateTest, ListenersFromASceneFileAndAnUnknownStateName) {
    MakeManager();
    // Two listeners share one object and write to the same label, so the text shows which of them
    // reacted last. Reaching "other" also shows that listeningOnDisable set to false does not
    // silence an enabled listener.
    BuildScene(R"({"objects": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "GameStateListener", "state": "ReviceCheckPoint", "onStateChanged": [
                {"target": "Label", "method": "Text.SetText", "argument": "revived"}]},
            {"type": "GameStateListener", "state": "Other", "listeningOnDisable": false, "onStateChanged": [
                {"target": "Label", "method": "Text.SetText", "argument": "other"}]}]},
        {"name": "Camera"}]})");
    auto* label = GameObject::Find("Label")->GetComponent<Text>();
    GameStateManager::Revice(true);
    EXPECT_EQ(label->text(), "revived");
    GameStateManager::Other();
    EXPECT_EQ(label->text(), "other");

    LogCapture log;
    BuildScene(
        R"({"objects": [{"name": "Bad", "components": [{"type": "GameStateListener", "state": "GameOvr"}]}]})");
    // The message has to name the component, the field and the misspelled value, so that the
    // faulty entry can be found in a scene file.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "component 'GameStateListener', field 'state': \"GameOvr\" is not a "
                             "value of this enumeration"));
}

TEST_F(GameStateTest, ALaterSceneSManagerDestroysItselfAndTheFirstKeepsItsState) {
    // The test scene, as each scene of a run, places the manager's template first.
    SceneManager::SetBuildScenes({"test/ui_anim"});
    SceneManager::LoadScene("test/ui_anim");
    Frame();
    GameStateManager* first = GameStateManager::instance;
    ASSERT_NE(first, nullptr);
    // Being moved to the kept scene is what lets the manager survive the next load.
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::dontDestroyOnLoadScene());
    GameStateManager::Play(std::string("kept"));
    // Loading the same scene again brings in another copy of the manager's template, which must
    // give way to the first.
    SceneManager::LoadScene("test/ui_anim");
    Frame(2);
    EXPECT_EQ(GameStateManager::instance, first);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(Payload(first->data), "kept");
    // Counts root objects of the active and the kept scene that carry a manager, the comparison
    // adding 0 or 1 for each. A leftover duplicate in either scene would make it 2.
    int managers = 0;
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::dontDestroyOnLoadScene()})
        for (GameObject* root : s->GetRootGameObjects())
            managers += root->GetComponent<GameStateManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    // In the same scene too: a second one made later goes at the end of its frame.
    Ref<GameObject> second(MakeManager("Second")->gameObject());
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameStateManager::instance, first);
}

TEST_F(GameStateTest, OtherThreadsSubscribeAndUnsubscribeWhileTheMainThreadChangesState) {
    MakeManager();
    // Both values are shared between the threads and so are atomic. The recorded list is not, and
    // the worker never touches it.
    std::atomic<bool> stop{false};
    std::atomic<int> heardByThreads{0};
    std::thread worker([&] {
        // How often a worker's subscription overlaps a change depends on scheduling, so the number
        // it hears is not checked.
        while (!stop.load()) {
            EventToken t = GameStateManager::OnGameStateChanged.Subscribe(
                [&](GameState, GameState, const std::any&) { heardByThreads.fetch_add(1); });
            GameStateManager::OnGameStateChanged.Unsubscribe(t);
        }
    });
    constexpr int kChanges = 20000;
    // Even steps pause and odd ones play. The first goes from None to Pause and each later one
    // differs from the step before, so all 20000 requests are real changes and should be recorded.
    for (int i = 0; i < kChanges; ++i) i % 2 ? GameStateManager::Play() : GameStateManager::Pause();
    // Must come before the join: the worker loops until it sees this flag, so joining first would
    // wait forever.
    stop = true;
    // The worker uses locals of this test by reference, so it has to finish before they go.
    // Destroying a thread that is still joinable would also end the program.
    worker.join();
    // The fixture's own subscriber heard every change, and the worker left nothing behind.
    EXPECT_EQ(raised.size(), static_cast<std::size_t>(kChanges));
    // The one left is the fixture's own. The worker unsubscribes within the same pass in which it
    // subscribes, so once joined it holds nothing.
    EXPECT_EQ(GameStateManager::OnGameStateChanged.Count(), 1u);
}

}  // namespace
}  // namespace uifw
