/*
 * Plays one-shot effects, a looped ambient track and a looped beep through the audio engine,
 * holding the engine's id for each loop and -1 where there is none. SetAmbient starts the new
 * track silently and sets the fade clock; the volumes move only in update, which must be called
 * regularly and finally makes the incoming track the current one. Pausing stops the music
 * outright, and resuming asks the shell to choose it again.
 */
#include "app/sound.h"

#include <algorithm>
#include <cstring>

#include "app/hollowmere.h"
#include "engine/audio_engine.h"
#include "records/user_data.h"
#include "ui/resources.h"

c_Sound* g_Sound = nullptr;

namespace
{
const float k_FadeSeconds = 1.0f;

bool EffectsAllowed() { return !g_UserData || g_UserData->m_SoundOn; }

bool MusicAllowed() { return !g_UserData || g_UserData->m_MusicOn; }

// The registered sound of that name, or null.
c_Resource* FindSound(const char* name)
{
    if (!name || !g_Resources)
        return nullptr;
    c_Resource* resource = g_Resources->FindResourceByName(name);
    return resource && resource->m_Path ? resource : nullptr;
}

float Fraction(int percent) { return static_cast<float>(percent) / 100.0f; }

// Resets the id as well, so a second call does nothing.
void Stop(int& id)
{
    if (id != -1)
        eng::AudioEngine::stop(id);
    id = -1;
}
}

c_Sound::c_Sound() { Init(); }

c_Sound::~c_Sound()
{
    eng::AudioEngine::uncacheAll();
    eng::AudioEngine::end();
}

void c_Sound::Init()
{
    memset(m_CurrentAmbient, 0, sizeof(m_CurrentAmbient));
    m_AmbientId = -1;
    m_NextAmbientId = -1;
    m_AmbientVolume = 0;
    m_FadeTime = 0.0f;
    m_FadeOutVolume = 0;
    m_BeepId = -1;
    m_Paused = false;
}

int c_Sound::playSound(const char* name, int volume)
{
    if (m_Paused || !name || !EffectsAllowed())
        return -1;
    c_Resource* sound = FindSound(name);
    if (!sound)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("NoSoundName", name, nullptr);
        return -1;
    }
    return eng::AudioEngine::play(sound->m_Path, false, Fraction(volume));
}

bool c_Sound::IsPlaying(int id) { return eng::AudioEngine::getState(id) == eng::AudioState::Playing; }

void c_Sound::SetAmbient(const char* name, int volume)
{
    if (m_Paused || !g_Resources)
        return;
    c_Resource* track = nullptr;
    if (name)
    {
        if (strcmp(name, m_CurrentAmbient) == 0)
            return;
        track = FindSound(name);
        // An unregistered name leaves the current track playing.
        if (!track)
            return;
    }
    m_FadeTime = k_FadeSeconds;
    // A change during a crossfade: the track that was leaving goes at once and
    // the one that was coming leaves from where it got to.
    if (m_NextAmbientId != -1)
    {
        Stop(m_AmbientId);
        m_AmbientId = m_NextAmbientId;
        m_NextAmbientId = -1;
    }
    // The engine's volume is a fraction and the field a percentage: 0.5 is kept as 50, and the
    // fade-out starts from there.
    if (m_AmbientId != -1)
        m_FadeOutVolume = static_cast<int>(eng::AudioEngine::getVolume(m_AmbientId) * 100.0f);
    // For silence or with music off no new track starts, but the fade set above still takes the
    // old one out.
    if (!track || !MusicAllowed())
        return;
    m_AmbientVolume = volume;
    strncpy(m_CurrentAmbient, name, sizeof(m_CurrentAmbient) - 1);
    m_CurrentAmbient[sizeof(m_CurrentAmbient) - 1] = '\0';
    m_NextAmbientId = eng::AudioEngine::play(track->m_Path, true, 0.0f);
}

void c_Sound::update(float dt)
{
    if (m_FadeTime <= 0.0f)
        return;
    m_FadeTime -= dt;
    // t runs from 1 down to 0. At t = 0.5 the incoming track is at half its volume and the leaving
    // one at half of m_FadeOutVolume; the leaving one is silent from t = 0.25 on. A long frame can
    // take t below 0, where min keeps the incoming track from overshooting.
    float t = m_FadeTime;
    float incoming = Fraction(m_AmbientVolume);
    if (m_NextAmbientId != -1)
        eng::AudioEngine::setVolume(m_NextAmbientId, std::min(incoming, (1.0f - t) * incoming));
    if (m_AmbientId != -1)
        eng::AudioEngine::setVolume(m_AmbientId, std::max(0.0f, (2.0f * t - 0.5f) * Fraction(m_FadeOutVolume)));
    if (t > 0.0f)
        return;
    if (m_NextAmbientId != -1)
        eng::AudioEngine::setVolume(m_NextAmbientId, incoming);
    if (m_AmbientId != -1)
        eng::AudioEngine::setVolume(m_AmbientId, 0.0f);
    Stop(m_AmbientId);
    m_FadeTime = 0.0f;
    // After a fade to silence the incoming id is -1, so this leaves no current track.
    m_AmbientId = m_NextAmbientId;
    m_NextAmbientId = -1;
}

void c_Sound::SetBeep(const char* name, int volume)
{
    // The old beep stops before any check, so a null name or effects switched off silences it.
    Stop(m_BeepId);
    if (!name || !EffectsAllowed())
        return;
    c_Resource* beep = FindSound(name);
    if (beep)
        m_BeepId = eng::AudioEngine::play(beep->m_Path, true, Fraction(volume));
}

void c_Sound::StopMusic()
{
    Stop(m_AmbientId);
    Stop(m_NextAmbientId);
    // Without this, SetAmbient would take the same name for the track still playing and return.
    m_CurrentAmbient[0] = '\0';
}

void c_Sound::Pause()
{
    eng::AudioEngine::pauseAll();
    StopMusic();
    // While this is set, playSound and SetAmbient return at once. Resume therefore clears it
    // before it asks the shell for an ambience.
    m_Paused = true;
}

void c_Sound::Resume()
{
    StopMusic();
    eng::AudioEngine::resumeAll();
    m_Paused = false;
    if (g_Hollowmere)
        g_Hollowmere->SetAmbient();
}
