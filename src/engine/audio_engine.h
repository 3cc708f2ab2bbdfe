#pragma once
#include <string>
#include <vector>

// One audio engine for effects and music. Nothing is output: every call is
// recorded, and time moves only through update(dt), which the director calls
// once per frame, so a finite sound ends after its length, deterministically.
// Main thread only.
namespace eng
{
enum class AudioState
{
    Stopped,
    Playing,
    Paused,
};

// One recorded call. Fields that the operation does not take stay at their
// defaults (id -1, empty path, volume 0).
struct AudioCall
{
    std::string op; // "play", "setVolume", "stop", "stopAll", "pauseAll", "resumeAll",
                    // "preload", "uncacheAll", "end"; "finish" when a sound ran out
    int id = -1;
    std::string path;
    bool loop = false;
    float volume = 0.0f;
};

class AudioEngine
{
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    // Starts a sound; volume is clamped to 0..1. Returns its id, or -1 for an
    // empty path.
    static int play(const std::string& path, bool loop = false, float volume = 1.0f);
    static void setVolume(int id, float volume);
    // Volume of a sound that exists, else 0.
    static float getVolume(int id);
    // Unknown and finished ids are stopped.
    static AudioState getState(int id);
    static void stop(int id);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();

    // Loads a file into the cache later, on the engine's own time (the next
    // update); nobody waits for it. A file missing from the package is logged.
    static void preload(const std::string& path);
    static bool isCached(const std::string& path);
    static void uncacheAll();
    // Shuts down: every sound stops and the cache is emptied.
    static void end();

    // Advances playing sounds by dt seconds and finishes pending preloads.
    static void update(float dt);

    // Tests: how long a finite sound plays (seconds), for all files or one.
    static void setDefaultLength(float seconds);
    static void setLength(const std::string& path, float seconds);
    // Tests: what was called, in order, and the number of sounds that exist.
    static const std::vector<AudioCall>& calls();
    static void clearCalls();
    static size_t soundCount();
    // Tests: back to a fresh engine (no sounds, no cache, no record, lengths reset).
    static void reset();
};
}
