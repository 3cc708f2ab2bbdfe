#pragma once

// The game's one sound service (g_Sound): one-shot effects by resource name,
// one looped ambient track that changes with a one-second crossfade, one looped
// warning beep, and pause/resume of everything. Sounds are type-2 resources of
// the registry; the engine's audio engine plays them. Volumes are whole
// percentages. The account record gates effects and the beep (m_SoundOn) and
// ambient tracks (m_MusicOn); before it exists both count as on.
class c_Sound
{
public:
    c_Sound();
    // Drops every cached sound and shuts the audio engine down.
    ~c_Sound();
    c_Sound(const c_Sound&) = delete;
    c_Sound& operator=(const c_Sound&) = delete;

    void Init();
    // The audio id, or -1 when nothing plays (paused, effects off, no name, or
    // a name not registered: "NoSoundName" is sent then).
    int playSound(const char* name, int volume);
    bool IsPlaying(int id);
    // Crossfades to the named track (null: to silence). The track that plays
    // already is kept, whatever the volume asked.
    void SetAmbient(const char* name, int volume);
    void SetBeep(const char* name, int volume);
    void StopMusic();
    void Pause();
    // Resumes and has the shell choose the fitting ambience afresh.
    void Resume();
    // Runs the crossfade.
    void update(float dt);

    char m_CurrentAmbient[100];
    int m_AmbientId;
    int m_NextAmbientId;
    int m_AmbientVolume;
    float m_FadeTime;
    int m_FadeOutVolume;
    int m_BeepId;
    bool m_Paused;
};

extern c_Sound* g_Sound;
