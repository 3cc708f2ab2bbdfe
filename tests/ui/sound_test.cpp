/*
 * Checks the ids, volumes and states that g_Sound leaves in the audio engine, and which track the
 * shell picks for a situation in the game. Volumes go in as percentages and are read back as the
 * engine's fractions, and an id of -1 means that nothing plays. A change of track holds two ids at
 * once: SetAmbient fills m_NextAmbientId, and one second of update calls moves it to m_AmbientId.
 * The ambience fixture adds a game, a map and a player on top of the sound fixture and takes them
 * down first.
 */
#include <string>

#include "app/sound.h"
#include "engine/audio_engine.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/tile.h"
#include "ui_fixture.h"

namespace
{
const char* const k_Tracks[] = {"music_6", "music_7", "music_12", "music_13", "music_16", "sound_menu_click",
                                "sound_beep", "day_song", "night_song"};

float Volume(int id) { return eng::AudioEngine::getVolume(id); }
}

class SoundTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        for (const char* name : k_Tracks)
            g_Resources->LoadResource(name, (std::string("sounds/") + name + ".wav").c_str(), 2);
        g_Sound = new c_Sound();
    }

    void TearDown() override
    {
        // Tests that create g_UserData leave it to be deleted here. It goes back to null because
        // other tests start without user data, and effects and music play in that state.
        delete g_Sound;
        g_Sound = nullptr;
        delete g_UserData;
        g_UserData = nullptr;
        UiTest::TearDown();
    }
};

TEST_F(SoundTest, EffectsPlayOnceAndUnknownNamesAreReported)
{
    int id = g_Sound->playSound("sound_menu_click", 50);
    ASSERT_NE(-1, id);
    EXPECT_FLOAT_EQ(0.5f, Volume(id));
    EXPECT_TRUE(g_Sound->IsPlaying(id));
    EXPECT_EQ(-1, g_Sound->playSound("no_such_sound", 100));
    EXPECT_EQ(1, test_support::StatsSent("NoSoundName"));
    EXPECT_EQ(-1, g_Sound->playSound(nullptr, 100));
    g_UserData = new c_UserData();
    g_UserData->m_SoundOn = false;
    EXPECT_EQ(-1, g_Sound->playSound("sound_menu_click", 100)) << "effects off";
    // A beep asked for while effects are off is dropped, not remembered, so it has to be set again
    // once they are on.
    g_Sound->SetBeep("sound_beep", 40);
    EXPECT_EQ(-1, g_Sound->m_BeepId);
    g_UserData->m_SoundOn = true;
    g_Sound->SetBeep("sound_beep", 40);
    EXPECT_FLOAT_EQ(0.4f, Volume(g_Sound->m_BeepId));
    g_Sound->SetBeep(nullptr, 0);
    EXPECT_EQ(-1, g_Sound->m_BeepId);
}

TEST_F(SoundTest, TheAmbientTrackCrossfadesOverOneSecond)
{
    g_Sound->SetAmbient("day_song", 100);
    // An eighth of a second is exact in binary, so eight steps add up to exactly the one second of
    // the fade.
    const float dt = 0.125f;
    for (int i = 0; i < 8; ++i)
        g_Sound->update(dt);
    int day = g_Sound->m_AmbientId;
    ASSERT_NE(-1, day);
    EXPECT_FLOAT_EQ(1.0f, Volume(day));
    EXPECT_EQ(-1, g_Sound->m_NextAmbientId);

    g_Sound->SetAmbient("night_song", 80);
    // The new track gets its id in SetAmbient itself, before any update, and starts silent.
    int night = g_Sound->m_NextAmbientId;
    EXPECT_EQ(0.0f, Volume(night));
    EXPECT_EQ(100, g_Sound->m_FadeOutVolume);
    // Frame by frame: the new track rises to 0.8, the old one holds full (the
    // engine clamps 1.5) and is silent for the last quarter second.
    const float incoming[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // The old track follows 1.5 - 2 * t: 1.25 at 0.125 s is clamped to 1, 0.375 s gives 0.75, and
    // 0.75 s gives 0.
    const float outgoing[] = {1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i)
    {
        g_Sound->update(dt);
        EXPECT_NEAR(incoming[i], Volume(night), 1e-5) << "frame " << i;
        // The eighth step ends the fade and stops the old track, so its state is checked after the
        // loop instead of its volume.
        if (i < 7)
        {
            EXPECT_NEAR(outgoing[i], Volume(day), 1e-5) << "frame " << i;
        }
    }
    EXPECT_EQ(night, g_Sound->m_AmbientId);
    EXPECT_EQ(eng::AudioState::Stopped, eng::AudioEngine::getState(day));
    EXPECT_STREQ("night_song", g_Sound->m_CurrentAmbient);

    // The same track at another volume changes nothing.
    g_Sound->SetAmbient("night_song", 20);
    // No fade has begun, and the volume stays at 0.8 instead of going to 0.2.
    EXPECT_EQ(0.0f, g_Sound->m_FadeTime);
    EXPECT_NEAR(0.8f, Volume(night), 1e-5);
}

TEST_F(SoundTest, ASecondChangeWithinTheFadeStopsTheLeavingTrack)
{
    g_Sound->SetAmbient("day_song", 100);
    for (int i = 0; i < 8; ++i)
        g_Sound->update(0.125f);
    int day = g_Sound->m_AmbientId;
    g_Sound->SetAmbient("night_song", 100);
    int night = g_Sound->m_NextAmbientId;
    // Four steps are half the fade, so the night track has reached 0.5, which becomes the 50 it
    // fades out from. The day track would still be heard at 0.5 here, but there is no third place
    // to hold it.
    for (int i = 0; i < 4; ++i)
        g_Sound->update(0.125f);
    g_Sound->SetAmbient("music_13", 100);
    EXPECT_EQ(eng::AudioState::Stopped, eng::AudioEngine::getState(day)) << "stopped at once";
    EXPECT_EQ(night, g_Sound->m_AmbientId) << "the coming track leaves from where it got";
    EXPECT_EQ(50, g_Sound->m_FadeOutVolume);
    EXPECT_NE(-1, g_Sound->m_NextAmbientId);
}

TEST_F(SoundTest, MusicOffFadesToSilenceAndPauseStopsEverythingUntilResume)
{
    g_Sound->SetAmbient("day_song", 100);
    for (int i = 0; i < 8; ++i)
        g_Sound->update(0.125f);
    // The id is kept because m_AmbientId is -1 once the fade to silence is over.
    int day = g_Sound->m_AmbientId;
    g_UserData = new c_UserData();
    g_UserData->m_SoundOn = true;
    g_UserData->m_MusicOn = false;
    g_Sound->SetAmbient("night_song", 100);
    EXPECT_EQ(-1, g_Sound->m_NextAmbientId) << "nothing starts";
    for (int i = 0; i < 8; ++i)
        g_Sound->update(0.125f);
    EXPECT_EQ(-1, g_Sound->m_AmbientId);
    EXPECT_EQ(eng::AudioState::Stopped, eng::AudioEngine::getState(day));

    // Music is on again, so the refusals that follow come from the pause alone.
    g_UserData->m_MusicOn = true;
    g_Sound->Pause();
    EXPECT_EQ(-1, g_Sound->playSound("sound_menu_click", 100));
    g_Sound->SetAmbient("music_7", 80);
    EXPECT_EQ(-1, g_Sound->m_NextAmbientId);
    // Resuming has the shell choose again: the title music outside a game.
    g_Sound->Resume();
    EXPECT_FALSE(g_Sound->m_Paused);
    EXPECT_STREQ("music_13", g_Sound->m_CurrentAmbient);
    EXPECT_EQ(0.0f, Volume(g_Sound->m_NextAmbientId)) << "from silence";
}

class AmbienceTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // The fixture keeps its own pointer besides g_Game, so that a test can set the global to
        // null and TearDown still deletes the game.
        m_Game = new c_Game("game");
        g_Game = m_Game;
        m_Map = new c_Map("worldmap");
        m_Map->m_SizeX = 5;
        m_Map->m_SizeY = 5;
        for (int i = 0; i < 25; ++i)
            m_Map->m_Tiles.push_back(new c_Tile(1));
        snprintf(m_Map->m_MusicDay, sizeof(m_Map->m_MusicDay), "day_song");
        snprintf(m_Map->m_MusicNight, sizeof(m_Map->m_MusicNight), "night_song");
        m_Map->m_VolumeDay = 60;
        m_Map->m_VolumeNight = 50;
        m_Map->m_TemplateID = 4;
        m_Game->m_CurrentMap = m_Map;
        // A clock within the day range, so the map's day music is the answer unless a test changes
        // something.
        m_Game->m_Clock = 40000;
        g_Player = new c_Player();
        g_Player->Init();
        // The middle of the 5 by 5 map, so the player has a neighbour on every side.
        g_Player->m_PosX = 2;
        g_Player->m_PosY = 2;
    }

    void TearDown() override
    {
        delete g_Player;
        g_Player = nullptr;
        // The map is detached before it is deleted, so the game is never left pointing at a
        // deleted map.
        m_Game->m_CurrentMap = nullptr;
        delete m_Map;
        g_Game = nullptr;
        delete m_Game;
        delete g_GamePlayerData;
        g_GamePlayerData = nullptr;
        SoundTest::TearDown();
    }

    // Tiles are stored row by row: At(3, 2) is index 3 + 2 * 5 = 13. The 5 must match m_SizeX.
    c_Tile* At(int x, int y) { return m_Map->m_Tiles[x + y * 5]; }

    // The track chosen from silence, and its volume.
    std::string Choose(int* volume = nullptr)
    {
        // Without the stop, choosing the track already playing would change nothing and leave
        // m_NextAmbientId at -1, which is read below as silence.
        g_Sound->StopMusic();
        m_Shell->SetAmbient();
        if (volume)
            *volume = g_Sound->m_AmbientVolume;
        return g_Sound->m_NextAmbientId == -1 ? "" : g_Sound->m_CurrentAmbient;
    }

    c_Game* m_Game = nullptr;
    c_Map* m_Map = nullptr;
};

TEST_F(AmbienceTest, TheTimeOfDayChoosesTheMapsMusic)
{
    struct s_Case
    {
        float clock;
        int nightVolume;
        const char* track;
        // Night runs from 79200 up and on through 0 to 14399; both edges are tried from either
        // side. In the last case it is night, but a night volume of 0 falls back to the day track
        // at 60.
        int volume;
    } cases[] = {
        {79199, 50, "day_song", 60}, {79200, 50, "night_song", 50}, {14399, 50, "night_song", 50},
        {14400, 50, "day_song", 60}, {0, 0, "day_song", 60},
    };
    for (const s_Case& c : cases)
    {
        m_Game->m_Clock = c.clock;
        m_Map->m_VolumeNight = c.nightVolume;
        int volume = 0;
        EXPECT_EQ(c.track, Choose(&volume)) << c.clock;
        EXPECT_EQ(c.volume, volume) << c.clock;
    }
    // The last case left the clock at 0 and the night volume at 0, so now neither track has a
    // volume.
    m_Map->m_VolumeDay = 0;
    EXPECT_EQ("", Choose()) << "no volume: silence";
}

TEST_F(AmbienceTest, SituationsAndTilesChooseTheAtmosphere)
{
    // The player stands on 98, which counts as inside, so the neighbours decide. With 10 on the
    // right and 41 on the left, the right one wins.
    At(2, 2)->m_TileID = 98;
    At(3, 2)->m_TileID = 10;
    At(1, 2)->m_TileID = 41;
    EXPECT_EQ("music_12", Choose()) << "the right neighbour is looked at first";
    At(3, 2)->m_TileID = 1;
    EXPECT_EQ("music_16", Choose());
    At(1, 2)->m_TileID = 1;
    int volume = 0;
    EXPECT_EQ("day_song", Choose(&volume)) << "inside, no neighbour: the day music";
    At(2, 2)->m_TileID = 41;
    EXPECT_EQ("music_16", Choose());
    At(2, 2)->m_TileID = 1;
    At(2, 2)->m_Childs.m_WallID = 201;
    At(2, 1)->m_TileID = 10;
    EXPECT_EQ("music_12", Choose()) << "a wall of 201 is inside too; the neighbour above";

    g_Player->m_InBossCombat = true;
    g_Sound->SetAmbient("music_6", 70);
    // Called directly, since Choose would stop the boss music first.
    m_Shell->SetAmbient();
    EXPECT_STREQ("music_6", g_Sound->m_CurrentAmbient) << "the boss music stays";
    g_Player->m_InBossCombat = false;

    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->m_IsInBalloon = true;
    EXPECT_EQ("music_7", Choose());
    g_GamePlayerData->m_IsInBalloon = false;

    // Column 7 is outside the map, yet 7 + 2 * 5 = 17 is still a valid index, so a check of the
    // index alone would find a tile of another row.
    g_Player->m_PosX = 7;
    EXPECT_EQ("", Choose());
    EXPECT_EQ(1, test_support::StatsSent("BugInsideAmbient"));

    g_Game = nullptr;
    EXPECT_EQ("music_13", Choose()) << "outside a game";
    g_Game = m_Game;
}
