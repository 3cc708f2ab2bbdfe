/*
 * Models sound playback as bookkeeping: a sound is a table entry whose played time grows in
 * update() until it reaches the length set for its path, or the default one. play() hands out the
 * id, which the other calls look up until the sound is stopped, runs out or is cleared. Preloads
 * queue up and are checked at the next update(). Calls that change playback or the cache are also
 * recorded for reading back, and all state sits in one static object that reset() replaces.
 */
#include "engine/audio_engine.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace eng
{
namespace
{
const float k_DefaultLength = 1.0f;
// The record is for tests and scripted runs; a long run keeps the newest calls.
const size_t k_MaxCalls = 20000;

struct s_Sound
{
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    float played = 0.0f;
    AudioState state = AudioState::Playing;
};

struct s_Audio
{
    // Ordered by id, so sounds that run out in the same update are recorded in the order they were
    // started.
    std::map<int, s_Sound> sounds;
    int nextId = 0;
    std::set<std::string> cached;
    std::vector<std::string> pendingPreloads;
    float defaultLength = k_DefaultLength;
    std::map<std::string, float> lengths;
    std::vector<AudioCall> calls;
};

s_Audio& Audio()
{
    static s_Audio audio;
    return audio;
}

float Clamped(float volume)
{
    // Written as a negated test so that NaN also becomes 0.
    if (!(volume > 0.0f))
        return 0.0f;
    return std::min(volume, 1.0f);
}

void Record(const char* op, int id = -1, const std::string& path = std::string(), bool loop = false, float volume = 0.0f)
{
    std::vector<AudioCall>& calls = Audio().calls;
    // At 20000 calls the oldest 10000 go at once, so the cost of shifting the rest is not paid on
    // each call.
    if (calls.size() >= k_MaxCalls)
        calls.erase(calls.begin(), calls.begin() + k_MaxCalls / 2);
    AudioCall call;
    call.op = op;
    call.id = id;
    call.path = path;
    call.loop = loop;
    call.volume = volume;
    calls.push_back(call);
}

s_Sound* Find(int id)
{
    auto found = Audio().sounds.find(id);
    return found == Audio().sounds.end() ? nullptr : &found->second;
}

float LengthOf(const std::string& path)
{
    // Looked up at every step and not stored in the sound, so a length set later also applies to
    // sounds already playing.
    auto found = Audio().lengths.find(path);
    return found == Audio().lengths.end() ? Audio().defaultLength : found->second;
}

void FinishPreloads()
{
    std::vector<std::string> paths;
    // The swap empties the queue first, so each request is tried once; a missing file is logged
    // and not tried again.
    paths.swap(Audio().pendingPreloads);
    for (const std::string& path : paths)
    {
        if (!FileUtils::getInstance()->isFileExist(path))
        {
            log("audio: cannot preload %s", path.c_str());
            continue;
        }
        Audio().cached.insert(path);
    }
}

// True when the sound ran out during this step.
bool Advance(s_Sound& sound, float dt)
{
    // A looping sound gathers no played time and so never runs out by itself.
    if (sound.state != AudioState::Playing || sound.loop)
        return false;
    sound.played += dt;
    return sound.played >= LengthOf(sound.path);
}
}

int AudioEngine::play(const std::string& path, bool loop, float volume)
{
    // An empty path is still recorded, but it uses up no id and adds no sound.
    if (path.empty())
    {
        Record("play", INVALID_AUDIO_ID, path, loop, Clamped(volume));
        return INVALID_AUDIO_ID;
    }
    s_Audio& audio = Audio();
    int id = audio.nextId++;
    s_Sound& sound = audio.sounds[id];
    sound.path = path;
    sound.loop = loop;
    sound.volume = Clamped(volume);
    Record("play", id, path, loop, sound.volume);
    return id;
}

void AudioEngine::setVolume(int id, float volume)
{
    s_Sound* sound = Find(id);
    float clamped = Clamped(volume);
    // An unknown id is recorded too, with an empty path.
    Record("setVolume", id, sound ? sound->path : std::string(), false, clamped);
    if (sound)
        sound->volume = clamped;
}

float AudioEngine::getVolume(int id)
{
    s_Sound* sound = Find(id);
    return sound ? sound->volume : 0.0f;
}

AudioState AudioEngine::getState(int id)
{
    s_Sound* sound = Find(id);
    // An id that was stopped, ran out or was never given reads as Stopped.
    return sound ? sound->state : AudioState::Stopped;
}

void AudioEngine::stop(int id)
{
    s_Sound* sound = Find(id);
    // Recorded before the erase, which destroys the sound the path is read from.
    Record("stop", id, sound ? sound->path : std::string());
    Audio().sounds.erase(id);
}

void AudioEngine::stopAll()
{
    Record("stopAll");
    Audio().sounds.clear();
}

void AudioEngine::pauseAll()
{
    Record("pauseAll");
    for (auto& entry : Audio().sounds)
    {
        if (entry.second.state == AudioState::Playing)
            entry.second.state = AudioState::Paused;
    }
}

void AudioEngine::resumeAll()
{
    Record("resumeAll");
    for (auto& entry : Audio().sounds)
    {
        if (entry.second.state == AudioState::Paused)
            entry.second.state = AudioState::Playing;
    }
}

void AudioEngine::preload(const std::string& path)
{
    Record("preload", -1, path);
    // The path counts as cached only after the next update() has found the file.
    if (!path.empty())
        Audio().pendingPreloads.push_back(path);
}

bool AudioEngine::isCached(const std::string& path) { return Audio().cached.count(path) > 0; }

void AudioEngine::uncacheAll()
{
    Record("uncacheAll");
    Audio().cached.clear();
    // Left in place, the queue would fill the cache again at the next update().
    Audio().pendingPreloads.clear();
}

void AudioEngine::end()
{
    Record("end");
    // Ids go on counting after this, and the lengths and the call record stay; only reset() clears
    // those.
    Audio().sounds.clear();
    Audio().cached.clear();
    Audio().pendingPreloads.clear();
}

void AudioEngine::update(float dt)
{
    // Runs before the test of dt, so an update of zero length still completes the preloads.
    FinishPreloads();
    if (!(dt > 0.0f))
        return;
    auto& sounds = Audio().sounds;
    for (auto it = sounds.begin(); it != sounds.end();)
    {
        if (!Advance(it->second, dt))
        {
            ++it;
            continue;
        }
        Record("finish", it->first, it->second.path);
        // erase() returns the next entry, so the loop goes on without touching the one just
        // removed.
        it = sounds.erase(it);
    }
}

void AudioEngine::setDefaultLength(float seconds) { Audio().defaultLength = seconds; }

void AudioEngine::setLength(const std::string& path, float seconds) { Audio().lengths[path] = seconds; }

const std::vector<AudioCall>& AudioEngine::calls() { return Audio().calls; }

void AudioEngine::clearCalls() { Audio().calls.clear(); }

size_t AudioEngine::soundCount() { return Audio().sounds.size(); }

// Ids start from 0 again, so one kept from before may name a new sound.
void AudioEngine::reset() { Audio() = s_Audio(); }
}
