// The staged game loading: the world's generation (22 steps, only when it is
// not stored yet), then the load (16 steps), one step a frame behind the
// progress bar while the scene manager's cover keeps the screen black.
#include <cstdlib>
#include <cstring>

#include "engine/clock.h"
#include "engine/prefetch.h"
#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "game/game.h"
#include "game/particule.h"
#include "generator/map_generator.h"
#include "inventory/main_interface.h"
#include "online/network.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_GenerationSteps = 22;
const int k_LoadSteps = 16;
// What one loading frame draws of a large map: a quarter of the largest world.
const int k_CellsPerFrame = 360 * 90;
const int k_NbParticles = 100;
const float k_CoveredOpacity = 0.99999f;
const char k_WorldMap[] = "worldmap";

const char* GameID() { return g_Hollowmere ? g_Hollowmere->m_CurrentGameID : ""; }

float InterfaceScale() { return static_cast<float>(g_GlobalScalingInterface); }

// A full-screen picture of the scene: centred, z as given, scaled over W x H.
c_Sprite* FullScreen(c_Game& game, const char* image, float z, float opacity)
{
    int width = GetVisibleWidth();
    int height = GetVisibleHeight();
    c_Sprite* sprite = new c_Sprite();
    sprite->setGlobalZOrder(z);
    sprite->SetOpacity(opacity);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setScale(static_cast<float>(width) * 0.5f + 1.0f, static_cast<float>(height) * 0.5f + 1.0f);
    sprite->setPosition(static_cast<float>(width / 2), static_cast<float>(height / 2));
    sprite->SetImage(image, false, false);
    game.addChild(sprite);
    return sprite;
}

c_Sprite* CutsceneBar(c_Game& game, float y)
{
    int width = GetVisibleWidth();
    c_Sprite* bar = new c_Sprite();
    bar->setGlobalZOrder(3.0f);
    bar->setAnchorPoint(eng::Vec2(0.5f, bar->getAnchorPoint().y));
    bar->setScale(static_cast<float>(width) * 0.5f + 1.0f, 40.0f * InterfaceScale());
    bar->setPosition(static_cast<float>(width / 2), y);
    bar->SetImage("black", false, false);
    game.addChild(bar);
    bar->setVisible(false);
    return bar;
}

c_InterfaceLabel* CentreLabel(c_Game& game, const char* name, float y, const eng::Color3B& colour)
{
    c_InterfaceLabel* label = new c_InterfaceLabel(name, false);
    SetLanguageFont(label);
    label->setScale(2.0f * InterfaceScale());
    label->setGlobalZOrder(4.0f);
    label->setWidth(550.0f);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(static_cast<float>(GetVisibleWidth() / 2), y);
    label->setColor(colour);
    label->setOpacity(255);
    label->setAlignment(eng::TextHAlignment::CENTER);
    label->setVisible(false);
    game.addChild(label);
    return label;
}

// The loading keeps the screen black until its last step.
void KeepCovered()
{
    if (!g_SceneManager)
        return;
    if (g_SceneManager->m_TopFilter)
        g_SceneManager->m_TopFilter->SetOpacity(k_CoveredOpacity);
    g_SceneManager->m_Fading = true;
}
}

void SetLanguageFont(c_InterfaceLabel* label)
{
    if (!label)
        return;
    int language = g_UserData ? g_UserData->m_Language : c_InterfaceLabel::CurrentLanguage();
    if (c_InterfaceLabel::IsSystemFontLanguage(language))
    {
        label->setSystemFontName("Comic Sans MS");
        label->setSystemFontSize(45.0f);
        return;
    }
    c_InterfaceLabel::LoadBitmapFont(*label, "font_medium");
}

namespace
{
// The drawers read the row below the cell, which this walk has not touched
// yet, and a cell drawn before (by the minimap) still holds the piece sprites
// that its new ground deletes: asking for both a little ahead hides most of
// the memory's delay.
void PrefetchAhead(c_Map* map, int x, int y)
{
    eng::PrefetchWhole(map->CellAt(map->m_Tiles, x + 3, y + 1));
    eng::PrefetchWhole(map->CellAt(map->m_Tiles, x + 2, y));
    // Its cell was asked for one step ago.
    c_Tile* next = map->CellAt(map->m_Tiles, x + 1, y);
    if (!next)
        return;
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
        eng::PrefetchWhole(*next->m_Childs.Slot(slot));
}
}

void DrawAllTiles(c_Map* map)
{
    if (map)
        DrawTileRows(map, 0, map->m_SizeY);
}

void DrawTileRows(c_Map* map, int first, int end)
{
    if (!map || !map->m_TileNode)
        return;
    draw_rules::c_KeptTemplates templates;
    // Every cell is drawn, since drawing sets what blocks and how deep each
    // piece lies; but on the overworld only the window around the player and
    // the transitions get a base sprite now, the streaming makes the others.
    std::vector<bool> kept = map->KeptSpriteCells();
    for (int y = first < 0 ? 0 : first; y < end && y < map->m_SizeY; ++y)
    {
        for (int x = 0; x < map->m_SizeX; ++x)
        {
            PrefetchAhead(map, x, y);
            c_Tile* tile = map->CellAt(map->m_Tiles, x, y);
            if (!tile)
                continue;
            if (!tile->m_Sprite && kept[static_cast<size_t>(x + y * map->m_SizeX)])
            {
                tile->CreateBaseSprite(map->m_TileNode);
                map->m_DrawnTiles.push_back(tile);
            }
            if (g_GlobalDrawTile)
                g_GlobalDrawTile->DrawTile(map, x, y, &tile->m_Childs);
        }
    }
}

void AttachPlayer(c_Map* map)
{
    if (!map || !map->m_WorldNode || !g_Player)
        return;
    c_Sprite* lower[] = {g_Player->m_BottomNode, g_Player->m_VehicleSprite, g_Player->m_BalloonShadow,
                         g_Player->m_CaughtItemSprite};
    for (c_Sprite* sprite : lower)
        if (sprite && !sprite->getParent())
            map->m_WorldNode->addChild(sprite);
    map->AddSecondLayer();
    if (g_Player->m_TopNode && !g_Player->m_TopNode->getParent())
        map->m_WorldNode->addChild(g_Player->m_TopNode);
}

void c_Game::AsyncLoading()
{
    int step = m_LoadingStep;
    if (m_Generating)
    {
        if (s_LoadingObserver)
            s_LoadingObserver(step, k_GenerationSteps, "code_31");
        GenerationStep(step);
        return;
    }
    if (!m_Loading)
        return;
    // A step held over several frames is told once, at its start.
    if (s_LoadingObserver && StepFrame() == 0)
        s_LoadingObserver(step, k_LoadSteps, "code_30");
    LoadStep(step);
}

void c_Game::GenerationStep(int step)
{
    if (step < k_GenerationSteps - 1)
    {
        if (!g_GlobalMapGenerator || !g_GlobalMapGenerator->GenerateMap(k_WorldMap, nullptr, step))
        {
            FailGeneration();
            return;
        }
        // Made at step 0; later the key exists and nothing changes.
        if (g_Hollowmere && g_Hollowmere->StartDBTransaction())
        {
            g_Hollowmere->CreateRowData("NPCs", GameID(), nullptr);
            g_Hollowmere->CreateRowData("Seeds", GameID(), nullptr);
            g_Hollowmere->EndDBTransaction();
        }
        return;
    }
    StopLoading();
    InitLoading(k_LoadSteps, "code_30");
    m_Generating = false;
    m_Loading = true;
    if (s_LoadingObserver)
        s_LoadingObserver(0, k_LoadSteps, "code_30");
    LoadStep(0);
}

// The world could not be stored: no further step; back to the intro screen,
// where the warning shows. The Games row stays: entering again generates anew.
void c_Game::FailGeneration()
{
    StopLoading();
    m_LoadingStep = -1;
    m_Generating = false;
    if (!g_SceneManager)
        return;
    g_SceneManager->SwitchTo("introscreen");
    g_SceneManager->PushMenuAfterSwitch("popupwarningunabletosave");
}

void c_Game::LoadStep(int step)
{
    KeepCovered();
    if (step <= 12)
    {
        if (m_CurrentMap && !m_CurrentMap->initPart(step))
            HoldStep();
        return;
    }
    if (step == 13)
    {
        if (!DrawAndSpawn())
            HoldStep();
        return;
    }
    if (step == 14)
    {
        RefreshObjectBuckets(10, 19);
        return;
    }
    if (step == 15)
        FinishLoading();
}

void c_Game::LoadSubMap()
{
    if (!g_GamePlayerData || strcmp(g_GamePlayerData->m_CurrentMap, k_WorldMap) == 0)
        return;
    m_CurrentMap = new c_Map(g_GamePlayerData->m_CurrentMap);
    for (int step = 0; step <= 14; ++step)
        m_CurrentMap->init(step);
}

void c_Game::MakeOverlays()
{
    int width = GetVisibleWidth();
    int height = GetVisibleHeight();
    float scale = InterfaceScale();
    m_NightOverlay = FullScreen(*this, "night", 2.0f, 0.0f);
    m_WeatherFilter = FullScreen(*this, "snow_filter", 2.0f, 0.0f);
    m_WeatherFilter->setColor(eng::Color3B(50, 50, 150));
    m_WeatherFilter->setVisible(m_WeatherOn && g_UserData && g_UserData->m_HasWeather);
    m_CutsceneBarTop = CutsceneBar(*this, 0.0f);
    m_CutsceneBarBottom = CutsceneBar(*this, static_cast<float>(height) - 80.0f * scale);
    m_CandleOverlay = new c_Sprite();
    m_CandleOverlay->setGlobalZOrder(3.0f);
    m_CandleOverlay->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_CandleOverlay->setScale(static_cast<float>(width) / 116.0f, static_cast<float>(height) / 116.0f);
    m_CandleOverlay->setPosition(static_cast<float>(width / 2), 20.0f * scale + static_cast<float>(height / 2));
    m_CandleOverlay->SetImage("black_big", false, false);
    addChild(m_CandleOverlay);
    m_CandleOverlay->setVisible(false);
    m_FadeSprite = FullScreen(*this, "black", 4.0f, 0.0f);
    m_FadeSprite->setVisible(false);
    m_TransitLabel = CentreLabel(*this, "Died", static_cast<float>(height / 2), eng::Color3B(200, 0, 0));
    m_TransitLabel->setString(LocalizedText("Died"));
    m_FloorLabel =
        CentreLabel(*this, "Floor", 200.0f * scale + static_cast<float>(height / 2), eng::Color3B(4, 181, 1));
}

// Step 13 runs over several frames on a map of more than a frame's cells: its
// rows drawn a frame's worth at a time, then the objects spawned, then the
// monsters and the first buckets; a smaller map does it all in one frame.
// Nothing else of the game runs in between, so the world is the same.
bool c_Game::DrawAndSpawn()
{
    if (StepFrame() == 0)
    {
        LoadSubMap();
        MakeOverlays();
        addChild(m_CurrentMap);
        m_CurrentMap->SetActive(true);
        m_CurrentMap->setVisible(true);
        AttachPlayer(m_CurrentMap);
        m_DrawnRows = 0;
        m_ObjectsSpawned = false;
    }
    c_Map* map = m_CurrentMap;
    int width = map->m_SizeX > 1 ? map->m_SizeX : 1;
    bool large = static_cast<long long>(map->m_SizeX) * map->m_SizeY > k_CellsPerFrame;
    if (m_DrawnRows < map->m_SizeY)
    {
        int rows = k_CellsPerFrame / width > 1 ? k_CellsPerFrame / width : 1;
        int end = map->m_SizeY - m_DrawnRows > rows ? m_DrawnRows + rows : map->m_SizeY;
        DrawTileRows(map, m_DrawnRows, end);
        m_DrawnRows = end;
        if (end < map->m_SizeY || large)
            return false;
    }
    if (!m_ObjectsSpawned)
    {
        SpawnObjects(false);
        m_ObjectsSpawned = true;
        if (large)
            return false;
    }
    SpawnMonsters(false);
    RefreshObjectBuckets(0, 9);
    return true;
}

void c_Game::FinishLoading()
{
    RefreshMonsterBuckets();
    if (g_Player)
        g_Player->Init();
    m_Interface = new c_MainInterface();
    m_Interface->init(0, false);
    addChild(m_Interface);
    m_Interface->SetActive(true);
    m_Interface->setVisible(true);
    if (c_InterfaceTouch* exclamation = m_Interface->FindButton("Exclamation"))
    {
        exclamation->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        exclamation->setScale(2.0f * InterfaceScale());
        exclamation->setVisible(false);
    }
    SetCandle();
    m_Interface->UpdateHeart();
    m_Interface->UpdateHungerBarBackground();
    m_Interface->SetMapButton();
    if (g_Player)
    {
        g_Player->SetBeep();
        g_Player->UpdateFog();
    }
    m_DeathCount = 0;
    m_ReviveOfferPause = 0.0f;
    m_AdPauseTimer = 240.0f;
    if (m_CurrentMap)
        m_CurrentMap->ReloadTiles(true, false);
    if (g_GlobalStats)
        g_GlobalStats->CheckForCompletion();
    m_Loading = false;
    bool loginUp = g_Network && g_Network->IsConnected();
    bool gameUp = g_LeaderboardNetwork && g_LeaderboardNetwork->IsConnected();
    if (!loginUp && !gameUp)
        Reconnect();
    MakeWeatherParticles();
    if (g_SceneManager && g_UserData && g_UserData->m_FirstLaunch == 0)
        g_SceneManager->PushMenu("movementselection", 0, true, false, nullptr);
    InitSeeds();
    if (g_GameData)
        g_GameData->SaveGameData(GameID(), false);
    if (g_GamePlayerData && g_SceneManager)
    {
        const c_GamePlayerData& player = *g_GamePlayerData;
        int level = player.m_Level < 60 ? player.m_Level : 60;
        if (player.m_BonusHeart + player.m_BonusAttack + player.m_BonusDefense < level)
            g_SceneManager->PushMenu("levelup", 1, true, false, nullptr);
        bool rated = g_UserData && (g_UserData->m_RateState == 0 || g_UserData->m_RateState == 1);
        if (rated && (player.m_ObjectsFound[2809] || player.m_ObjectsFound[2801]))
            g_SceneManager->PushMenu("popuprategame", 0, true, false, nullptr);
    }
    UpdateLastSpawnIDUsed();
}

void c_Game::MakeWeatherParticles()
{
    int width = GetVisibleWidth();
    int height = GetVisibleHeight();
    float scale = InterfaceScale();
    bool shown = g_UserData && g_UserData->m_HasWeather && m_CurrentMap && m_CurrentMap->m_TemplateID == 0 &&
                 m_WeatherOn;
    for (int i = 0; i < k_NbParticles; ++i)
    {
        c_Particule* particle = new c_Particule();
        particle->setGlobalZOrder(1.9f);
        CheckIfDesertOrSnow();
        particle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        particle->SetImage(m_InSnow ? "snow" : "rain", false, false);
        particle->m_SpeedX = m_InSnow ? 2.0f : 5.0f;
        particle->m_SpeedY = m_InSnow ? 4.0f : 7.0f;
        if (m_WeatherFilter)
            m_WeatherFilter->SetOpacity(0.4f);
        if (m_Interface)
            m_Interface->addChild(particle);
        float x = static_cast<float>(eng::Random::next() % (width + 1100) - 900);
        float y = static_cast<float>(height > 0 ? eng::Random::next() % height : 0);
        particle->setPosition(x, y);
        float size = 1.0f + static_cast<float>(eng::Random::next() % 100 / 50) * scale;
        particle->setScale(size);
        particle->m_Travel = static_cast<float>(2 * height) / (4.0f - size / scale) - y;
        if (!shown)
        {
            if (m_WeatherFilter)
            {
                m_WeatherFilter->SetOpacity(0.0f);
                m_WeatherFilter->setVisible(false);
            }
            particle->setVisible(false);
        }
        if (m_InDesert)
        {
            if (m_WeatherFilter)
                m_WeatherFilter->SetOpacity(0.0f);
            particle->setVisible(false);
        }
        m_WeatherParticles.push_back(particle);
    }
}
