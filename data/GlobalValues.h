#pragma once
// The level-session counter and the opening ad's load time-out.
class GlobalValues {
public:
    static float timeOutLoadOpenApp;  // (s) set from remote configuration; 5 at launch

    static int GetSessionPlay();        // "session_play", default 0
    static void IncreaseSessionPlay();  // "session_play" + 1
    // True for the first ten level sessions (0 to 9): they log the play-start counter.
    static bool IsInSessionPlayTracking();
};
