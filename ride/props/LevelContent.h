#pragma once
// The vocabulary shared by level templates and the ride code: the tags the rider's and the
// wheels' triggers react to, and the names of the objects a level template holds.
//
// A level template "Level/LevelN" (assets/templates/Level/LevelN.json) is one root object
// named "LevelN" holding:
//   - a FirstPosInlevel component whose `pos` is the child "SpawnPoint" (the bike's start:
//     position a little above the ground, rotation identity so the bike faces +x);
//   - "Ground": static colliders with renderers for the course, a 2D profile along +x at z 0,
//     reaching down to the course's floor, and on that floor the pit floor under the gaps;
//   - "Finish": tagged "Complete", a trigger gate; its first child's first child is the
//     celebration effect, inactive until the finish;
//   - "CheckStart": a trigger tagged "CheckStart" a few metres after the spawn point;
//   - "Checkpoints/CheckpointK": triggers tagged "Checkpoint" with a Checkpoint component
//     (from the third level on);
//   - "Props": obstacles and hazards, tagged as below.
// The course runs along +x; everything the bike can touch lies within |z| <= kHalfWidth.
// Level geometry sits on the "Default" layer.
namespace level {

// Objects.
inline constexpr const char* kSpawnPoint = "SpawnPoint";
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCheckStart = "CheckStart";
inline constexpr const char* kCheckpoints = "Checkpoints";
inline constexpr const char* kProps = "Props";
// The floor under every gap, far below the course: a bike on it cannot get back up.
inline constexpr const char* kPitFloor = "PitFloor";
// A bike or rider lower than this over the pit floor's top has fallen: the ride is a crash (m).
inline constexpr float kFallHeight = 2.5f;

// Tags set on level content.
inline constexpr const char* kTagComplete = "Complete";
inline constexpr const char* kTagCheckpoint = "Checkpoint";
inline constexpr const char* kTagCheckStart = "CheckStart";
inline constexpr const char* kTagBreakable = "Breakable";
inline constexpr const char* kTagJumpingBall = "jumpingBall";
inline constexpr const char* kTagPunch = "punch";
inline constexpr const char* kTagTnt = "TNT";
inline constexpr const char* kTagRotater = "rotater";
inline constexpr const char* kTagStones = "stones";
inline constexpr const char* kTagTube = "tube";
inline constexpr const char* kTagTube1 = "tube1";
inline constexpr const char* kTagDontFail = "DontFail";
inline constexpr const char* kTagSoundActivate = "SoundActivate";
inline constexpr const char* kTagRigid = "rigid";
// Set by a spinner on what it knocks loose.
inline constexpr const char* kTagHurdle = "Hurdle";
// Carried by the bike's parts that a bouncing ball reacts to.
inline constexpr const char* kTagPlayerPart = "player";
// The menu's gift box.
inline constexpr const char* kTagGiftButton = "GiftButton";

// Half the width of the course (m): the ground spans z in [-kHalfWidth, kHalfWidth].
inline constexpr float kHalfWidth = 1.5f;

}  // namespace level
