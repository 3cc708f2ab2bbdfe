// Every change of map: a black cover fades in, the maps are swapped while the
// screen is black, the player is moved and the cover fades out again.
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/particule.h"
#include "game/spawn_monster.h"
#include "generator/map_generator.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_pet.h"
#include "world/tile.h"

namespace
{
// Fade speeds are opacity per sixtieth of a second, and the sign gives the direction. 0.01 reaches
// black in about 1.7 seconds; -0.05 clears the screen in a third of a second.
const float k_TeleportFade = 0.01f;
const float k_DeathFade = 0.01f;
const float k_ClearingFade = -0.05f;
const char k_WorldMap[] = "worldmap";
const int k_TowerFloorType = 19;
// A death's message wraps narrow enough to pass between the D-pad and the
// action button on the smallest screen (800 x 480) at its scale of 1.5.
const float k_MessageWidth = 230.0f;

const char* GameID() { return g_Hollowmere ? g_Hollowmere->m_CurrentGameID : ""; }

float InterfaceScale() { return static_cast<float>(g_GlobalScalingInterface); }

void LeaveBalloon()
{
    if (g_GamePlayerData)
        g_GamePlayerData->m_IsInBalloon = false;
}

void Detach(eng::Node* parent, eng::Node* child)
{
    // The parent is compared first, so a null child or one that hangs elsewhere is left alone.
    if (parent && child && child->getParent() == parent)
        parent->removeChild(child, false);
}

void Attach(eng::Node* parent, eng::Node* child)
{
    // A node that already has a parent is skipped, so attaching twice does no harm.
    if (parent && child && !child->getParent())
        parent->addChild(child);
}

void ShowMessage(c_InterfaceLabel* label, const char* key, float scale, const eng::Color3B& colour)
{
    if (!label)
        return;
    SetLanguageFont(label);
    label->setScale(scale * InterfaceScale());
    label->setWidth(k_MessageWidth);
    label->setString(LocalizedText(key));
    label->setColor(colour);
    // UpdateTransit leaves a label at exactly 255 alone, so the message stays fully visible until
    // Arrive lowers it to 254.
    label->setOpacity(255);
    label->setVisible(true);
}

void PlaySound(const char* name, int volume)
{
    if (g_Sound)
        g_Sound->playSound(name, volume);
}

// A monster beside the player that is not a chicken forbids a teleport.
bool MonsterNearby(c_Game& game)
{
    c_Map* map = game.m_CurrentMap;
    if (!map || !g_Player)
        return false;
    // Covers the five by five cells around the player: at column 10, columns 8 to 12. Cells
    // without a tile are skipped.
    for (int x = g_Player->m_PosX - 2; x <= g_Player->m_PosX + 2; ++x)
    {
        for (int y = g_Player->m_PosY - 2; y <= g_Player->m_PosY + 2; ++y)
        {
            c_Tile* tile = map->CellAt(map->m_Tiles, x, y);
            if (!tile || !tile->m_Monster)
                continue;
            c_SpawnMonster* spawn = tile->m_Monster->m_Spawn;
            // A monster without a spawn point, or whose id has no definition, does not count as a
            // chicken and so blocks the teleport.
            auto found = spawn ? game.m_Monsters.find(spawn->GetMonsterID(true)) : game.m_Monsters.end();
            bool chicken = found != game.m_Monsters.end() && found->second && found->second->m_Chicken;
            if (!chicken)
                return true;
        }
    }
    return false;
}

// Reads g_Player without a check, so the caller must make sure that there is a player.
c_Sprite* TeleportSprite(c_Map* map, const char* image, float z, int column, int row)
{
    int size = g_TileSize * g_GlobalScalingGame;
    c_Sprite* sprite = new c_Sprite(image, 0.2f, true);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The division is on integers, so the scale is a whole number: a size of 80 gives 2, not 2.5.
    sprite->setScale(static_cast<float>(size / 32));
    sprite->setGlobalZOrder(z);
    if (map && map->m_ObjectNode)
        map->m_ObjectNode->addChild(sprite);
    sprite->setPosition(static_cast<float>(size * column), static_cast<float>(size * row));
    // Onto the player's drawn position.
    float x = sprite->getPositionX() - (static_cast<float>(size * column) - g_Player->m_PixelX);
    // The cell terms cancel out: the sprite ends at m_PixelX and at m_PixelY less 23 scaled units,
    // whatever column and row were passed.
    float y = sprite->getPositionY() - (static_cast<float>(size * row) - g_Player->m_PixelY) -
              23.0f * static_cast<float>(g_GlobalScalingGame);
    sprite->setPosition(x, y);
    return sprite;
}

void TellTransit(c_Game& game, const char* name)
{
    // The closing false marks the start of a change; Arrive sends true when it is done.
    if (c_Game::s_TransitObserver)
        c_Game::s_TransitObserver(game.m_TransitKind, name, game.m_TransitX, game.m_TransitY, false);
}
}

// Prepares the cover and the target map, but sets neither speed nor kind. Callers set m_FadeSpeed
// themselves, since a negative speed left from the last clearing would end the new transit on its
// first update.
void c_Game::StartTransit(const char* mapName)
{
    m_InTransit = true;
    m_FadeOpacity = 0.0f;
    if (m_FadeSprite)
    {
        m_FadeSprite->SetOpacity(0.0f);
        m_FadeSprite->setVisible(true);
    }
    // A start during a transit replaces its target: the replaced map goes.
    if (m_TransitMap && m_TransitMap != m_WorldMap && m_TransitMap != m_CurrentMap)
        delete m_TransitMap;
    m_TransitMap = nullptr;
    const char* name = mapName ? mapName : "";
    // The world map is borrowed from m_WorldMap and must not be deleted with a transit. For any
    // other name a new map is made, which the transit owns until Arrive makes it current, or until
    // it is replaced or refused.
    if (strcmp(name, k_WorldMap) == 0)
        m_TransitMap = m_WorldMap;
    else
        m_TransitMap = new c_Map(name);
}

void c_Game::SetTransit(const char* mapName, int x, int y, float fadeSpeed)
{
    m_FadeSpeed = fadeSpeed;
    StartTransit(mapName);
    m_TransitKind = 0;
    if (m_TransitMap != m_WorldMap && m_TransitMap->GenerateMapRequired())
    {
        // The tile under the player is handed to the generator as the door, or null without a
        // player or a map.
        c_Tile* door = g_Player && m_CurrentMap ? m_CurrentMap->GetTile(g_Player->m_PosX, g_Player->m_PosY) : nullptr;
        if (!g_GlobalMapGenerator || !g_GlobalMapGenerator->GenerateMap(m_TransitMap->getName().c_str(), door, 0))
        {
            // Refused or not stored: the player stays.
            delete m_TransitMap;
            // Clearing the pointer keeps the next StartTransit from deleting the same map again.
            // The transit ends here without Arrive, so the flag and the cover are reset by hand.
            m_TransitMap = nullptr;
            m_InTransit = false;
            if (m_FadeSprite)
                m_FadeSprite->setVisible(false);
            return;
        }
    }
    m_TransitX = x;
    m_TransitY = y;
    // Index into the standing pictures in Arrive; without a player it is 2, "Arret_Devant".
    m_TransitDirection = g_Player ? g_Player->m_Direction : 2;
    TellTransit(*this, m_TransitMap->getName().c_str());
}

// The target is the named map if one is given, else the light respawn of a dungeon, else the
// respawn place in the player's data. Unless forced or in a balloon, a nearby monster refuses the
// teleport before any state changes.
void c_Game::Teleport(int x, int y, const char* mapName, bool force)
{
    // Kept in a local because LeaveBalloon clears the flag before the method ends.
    bool ballooning = g_GamePlayerData && g_GamePlayerData->m_IsInBalloon;
    if (!force && !ballooning && MonsterNearby(*this))
    {
        if (m_Interface)
            m_Interface->SetExplanation(LocalizedText("code_41"), 4.0f, false);
        return;
    }
    char target[100] = {};
    if (mapName)
    {
        m_TransitX = x;
        m_TransitY = y;
        snprintf(target, sizeof(target), "%s", mapName);
    }
    else if (m_CurrentMap && m_CurrentMap->m_Dungeon)
    {
        m_TransitX = m_CurrentMap->m_LightRespawnX;
        m_TransitY = m_CurrentMap->m_LightRespawnY;
        snprintf(target, sizeof(target), "%s", m_CurrentMap->m_LightRespawnMap);
    }
    else if (g_GamePlayerData)
    {
        m_TransitX = g_GamePlayerData->m_RespawnPositionX;
        m_TransitY = g_GamePlayerData->m_RespawnPositionY;
        snprintf(target, sizeof(target), "%s", g_GamePlayerData->m_RespawnMap);
    }
    // The old pair has to go first, or the assignments below would lose the only pointers to it.
    DeleteTeleportSprites();
    if (g_Player && m_CurrentMap)
    {
        int column = g_Player->m_PosX;
        int row = g_Player->m_PosY;
        m_TeleportBottom = TeleportSprite(m_CurrentMap, "teleport_bottom", 0.38f, column, row);
        m_TeleportTop = TeleportSprite(m_CurrentMap, "teleport_top", 0.42f, column, row - 1);
    }
    m_FadeSpeed = k_TeleportFade;
    StartTransit(target);
    m_TransitKind = 2;
    PlaySound("teleport", 80);
    // For a balloon the pair is moved to order 1.3, scaled by size / 20 instead of size / 32
    // (again whole: a size of 80 gives 4 instead of 2), and shifted by 30 and 60 scaled units.
    if (ballooning && m_TeleportBottom && m_TeleportTop)
    {
        float game = static_cast<float>(g_GlobalScalingGame);
        float scale = static_cast<float>(g_GlobalScalingGame * g_TileSize / 20);
        m_TeleportBottom->setGlobalZOrder(1.3f);
        m_TeleportTop->setGlobalZOrder(1.3f);
        m_TeleportBottom->setScale(scale);
        m_TeleportTop->setScale(scale);
        m_TeleportBottom->setPosition(m_TeleportBottom->getPositionX(), m_TeleportBottom->getPositionY() - 30.0f * game);
        m_TeleportTop->setPosition(m_TeleportTop->getPositionX(), m_TeleportTop->getPositionY() - 60.0f * game);
    }
    if (g_Player)
    {
        g_Player->m_ActionTimer = 0.0f;
        g_Player->m_WorkingTimer = 0.0f;
        g_Player->SetSleep(false);
    }
    LeaveBalloon();
    TellTransit(*this, target);
}

// Darkness is treated like a teleport: kind 2 and the map's light respawn, with Hp and hunger left
// alone. Any other death is kind 1, for which Arrive restores Hp and hunger, and leads to the
// tower's respawn map from a tower floor or to the usual respawn place.
void c_Game::PlayerDied(bool byDarkness)
{
    char target[50] = {};
    if (byDarkness)
    {
        if (m_CurrentMap)
        {
            m_TransitX = m_CurrentMap->m_LightRespawnX;
            m_TransitY = m_CurrentMap->m_LightRespawnY;
            // At most 49 characters are copied into the zeroed array, so the text always keeps its
            // terminator.
            size_t length = strnlen(m_CurrentMap->m_LightRespawnMap, sizeof(target) - 1);
            memcpy(target, m_CurrentMap->m_LightRespawnMap, length);
        }
        m_FadeSpeed = k_DeathFade;
        StartTransit(target);
        m_TransitKind = 2;
        ShowMessage(m_TransitLabel, "NoLight", 1.5f, eng::Color3B(255, 255, 255));
        PlaySound("sound_death", 100);
    }
    else
    {
        c_MapTemplate* mapTemplate = CurrentMapTemplate();
        bool towerFloor = mapTemplate && mapTemplate->m_Type == k_TowerFloorType;
        if (g_GamePlayerData && towerFloor)
        {
            m_TransitX = 15;
            m_TransitY = 15;
            snprintf(target, sizeof(target), "%s", g_GamePlayerData->m_RespawnInfernoTowerMap);
        }
        else if (g_GamePlayerData)
        {
            m_TransitX = g_GamePlayerData->m_RespawnPositionX;
            m_TransitY = g_GamePlayerData->m_RespawnPositionY;
            snprintf(target, sizeof(target), "%s", g_GamePlayerData->m_RespawnMap);
        }
        m_FadeSpeed = k_DeathFade;
        StartTransit(target);
        m_TransitKind = 1;
        if (!(g_UserData && g_UserData->m_TutorialsRead[2]))
            ShowMessage(m_TransitLabel, "Died", 1.8f, eng::Color3B(200, 0, 0));
        PlaySound("sound_death", 100);
        // The map being left is reset. This matters for the world map, which outlives the transit,
        // while Arrive deletes other maps.
        if (m_CurrentMap)
            m_CurrentMap->ResetMonsterHP();
    }
    LeaveBalloon();
    TellTransit(*this, target);
}

void c_Game::SetCutscene()
{
    if (m_Interface)
        m_Interface->HideInterface();
    if (m_CutsceneBarTop)
        m_CutsceneBarTop->setVisible(true);
    if (m_CutsceneBarBottom)
        m_CutsceneBarBottom->setVisible(true);
}

void c_Game::DeleteTeleportSprites()
{
    // Walks over the addresses of the two members, so that each is set to null after deletion and
    // a second call finds nothing to do. A sprite leaves its parent before it is deleted, so the
    // map's node keeps no dead child.
    for (c_Sprite** sprite : {&m_TeleportBottom, &m_TeleportTop})
    {
        if (!*sprite)
            continue;
        if ((*sprite)->getParent())
            (*sprite)->getParent()->removeChild(*sprite, false);
        delete *sprite;
        *sprite = nullptr;
    }
}

// Runs one step of the fade. A positive speed leads to black, where Arrive swaps the maps and
// turns the speed negative; later steps then clear the screen, and at zero the transit ends.
void c_Game::UpdateTransit(float dt)
{
    if (m_TransitLabel && m_TransitLabel->getOpacity() != 255)
    {
        // While clearing, a step of one sixtieth of a second takes 0.05 * 255 = 12.75, cut to 12,
        // so a label at 254 goes to 242. The clamp below keeps the result within a byte.
        int opacity = m_TransitLabel->getOpacity() + static_cast<int>(m_FadeSpeed * 60.0f * dt * 255.0f);
        m_TransitLabel->setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity)));
    }
    m_FadeOpacity += m_FadeSpeed * 60.0f * dt;
    if (m_FadeOpacity > 1.0f)
        m_FadeOpacity = 1.0f;
    if (m_FadeSprite)
        m_FadeSprite->SetOpacity(m_FadeOpacity);
    // The sign test keeps Arrive from running again while the cover is still black but already
    // clearing.
    if (m_FadeOpacity >= 1.0f && m_FadeSpeed > 0.0f)
        Arrive();
    if (m_FadeOpacity <= 0.0f)
    {
        if (m_TransitLabel)
            m_TransitLabel->setVisible(false);
        m_FadeOpacity = 0.0f;
        if (m_FadeSprite)
        {
            m_FadeSprite->SetOpacity(0.0f);
            m_FadeSprite->setVisible(false);
        }
        m_InTransit = false;
        m_TransitKind = 0;
    }
    ShowWeatherView();
}

// Takes the current map out of the scene, and the shared nodes and the player's sprites off it. It
// must run before Arrive deletes the old map, because these nodes are used again on the next one.
void c_Game::DetachScreens()
{
    eng::Node* screens[] = {m_TransitLabel,      m_FloorLabel,     m_FadeSprite, m_WeatherFilter, m_NightOverlay,
                            m_CandleOverlay,     m_CutsceneBarBottom, m_CutsceneBarTop, m_Interface,  m_CurrentMap};
    for (eng::Node* screen : screens)
        Detach(this, screen);
    if (!m_CurrentMap || !m_CurrentMap->m_WorldNode)
        return;
    eng::Node* world = m_CurrentMap->m_WorldNode;
    if (g_Player)
    {
        // These sprites hang in the map's world node, not in the scene, so they are detached from
        // there.
        eng::Node* sprites[] = {g_Player->m_BottomNode, g_Player->m_VehicleSprite, g_Player->m_BalloonShadow,
                                g_Player->m_CaughtItemSprite, g_Player->m_TopNode};
        for (eng::Node* sprite : sprites)
            Detach(world, sprite);
    }
    Detach(world, m_CurrentMap->m_Layer2Node);
    Detach(world, m_CurrentMap->m_UpperNode);
    // Hidden, the preview is drawn again from what is held when this map is next entered.
    if (m_CurrentMap->m_DepositPreview)
        m_CurrentMap->m_DepositPreview->setVisible(false);
}

void c_Game::AttachScreens()
{
    eng::Node* screens[] = {m_NightOverlay,  m_WeatherFilter, m_CutsceneBarBottom, m_CutsceneBarTop, m_CandleOverlay,
                            m_Interface,     m_FadeSprite,    m_TransitLabel,      m_FloorLabel};
    for (eng::Node* screen : screens)
        Attach(this, screen);
}

// Swaps the maps under the black cover. The order matters: shared nodes are detached and the
// teleport sprites deleted while the old map still exists, the player's data is brought up to date
// and saved, the old map is deleted, and only then does the new one become current, get built and
// attached, and receive its objects and monsters. Clearing starts with the next update.
void c_Game::Arrive()
{
    // Without a target nothing is swapped; the cover just clears again over the same map.
    if (!m_TransitMap)
    {
        m_FadeSpeed = k_ClearingFade;
        return;
    }
    if (g_Input)
    {
        g_Input->Reset(0);
        g_Input->Reset(1);
    }
    m_FadeOpacity = 1.0f;
    if (m_FadeSprite)
        m_FadeSprite->SetOpacity(1.0f);
    DetachScreens();
    DeleteTeleportSprites();
    // A copy, because m_TransitMap is null by the time the observer is given the name.
    std::string target = m_TransitMap->getName();
    if (g_GamePlayerData)
    {
        // Position and map go into the player's data before the save below, so a reload starts at
        // the destination.
        g_GamePlayerData->SetPos(m_TransitX, m_TransitY);
        g_GamePlayerData->SetMap(target.c_str());
    }
    if (g_Player)
    {
        g_Player->SetPlayerPosX(m_TransitX);
        g_Player->SetPlayerPosY(m_TransitY);
    }
    // A death's full Hp and hunger go into the arrival's save: saved at 0 Hp,
    // a quit before the next save would reload a dead player.
    if (m_TransitKind == 1 && g_GamePlayerData)
    {
        g_GamePlayerData->SetHp(g_GamePlayerData->m_MaxHP);
        // Hunger is only raised, up to three quarters of the maximum Hp: with 200 Hp a hunger of
        // 90 becomes 150, while 180 stays.
        double least = 0.75 * g_GamePlayerData->m_MaxHP;
        if (g_GamePlayerData->m_Hunger < least)
            g_GamePlayerData->SetHunger(least);
    }
    if (g_GameData)
        g_GameData->SaveGameData(GameID(), false);
    // The world map is kept, since m_WorldMap still points to it and StartTransit uses it again.
    if (m_CurrentMap && m_CurrentMap->getName() != k_WorldMap)
        delete m_CurrentMap;
    DeleteRetiredNPCs();
    m_CurrentMap = m_TransitMap;
    // The map now belongs to m_CurrentMap; a pointer left here would name it as a target again.
    m_TransitMap = nullptr;
    if (m_CurrentMap == m_WorldMap)
    {
        // A target without a tile is only reported, and the arrival goes on.
        if (g_Player && !m_CurrentMap->GetTile(g_Player->m_PosX, g_Player->m_PosY))
        {
            char text[100];
            snprintf(text, sizeof(text), "PosX_%i_PosY_%i_1", g_Player->m_PosX, g_Player->m_PosY);
            ReportStat("BugAmbient", text);
        }
        if (g_Hollowmere)
            g_Hollowmere->SetAmbient();
        CheckIfDesertOrSnow();
        if (m_Interface)
            m_Interface->SetMapButton();
        m_CurrentMap->CleanNightMonsters();
        // The pet's id is from the save: a picture only for a defined one.
        if (g_GamePlayerData && g_GamePlayerData->m_Pet != -1 && m_CurrentMap->m_Pet)
        {
            auto pet = m_Monsters.find(g_GamePlayerData->m_Pet);
            if (pet != m_Monsters.end() && pet->second)
                m_CurrentMap->m_Pet->SetMonsterImage(pet->second->GetResource(),
                                                     static_cast<float>(pet->second->m_AnimationSpeed));
        }
    }
    else
    {
        // A map other than the world map was newly made by StartTransit, so its fifteen init
        // steps, 0 to 14, all run here. The world map skips them.
        for (int step = 0; step <= 14; ++step)
            m_CurrentMap->init(step);
    }
    addChild(m_CurrentMap);
    if (g_Player)
        g_Player->m_Direction = m_TransitDirection;
    m_CurrentMap->SetActive(true);
    m_CurrentMap->setVisible(true);
    AttachPlayer(m_CurrentMap);
    AttachScreens();
    SetCandle();
    static const char* const k_Standing[] = {"Arret_Arriere", "Arret_Droit", "Arret_Devant", "Arret_Gauche"};
    // The range test guards the index into the four pictures; with another direction the player's
    // picture is left as it is.
    if (g_Player && m_TransitDirection >= 0 && m_TransitDirection <= 3)
        g_Player->SetAllImage(k_Standing[m_TransitDirection], false, false);
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(18, 0, 0, nullptr);
    if (m_TransitKind == 2 && g_Player)
        g_Player->ResetPlayerAnim();
    if (m_TransitKind == 1)
    {
        if (g_Player)
            g_Player->ResetPlayerAnim();
        if (g_Hollowmere)
        {
            g_Hollowmere->CheckForTutorial(8, 0, 0, nullptr);
            g_Hollowmere->CheckForTutorial(10, 0, 0, nullptr);
            g_Hollowmere->CheckForTutorial(17, 0, 0, nullptr);
        }
    }
    // Turns the fade round, so that the next UpdateTransit begins to clear the cover.
    m_FadeSpeed = k_ClearingFade;
    DrawAllTiles(m_CurrentMap);
    // Works on m_CurrentMap and its spawn id, so it can only come after the swap; earlier it would
    // place the objects of the map being left.
    SpawnObjects(false);
    SpawnMonsters(false);
    m_CurrentMap->ReloadTiles(true, false);
    if (g_Player)
    {
        g_Player->SetBeep();
        g_Player->SetFallSound();
        g_Player->UpdateFog();
    }
    // Any value other than 255 lets UpdateTransit fade the label, so this releases a death message
    // held at full opacity.
    if (m_TransitLabel)
        m_TransitLabel->setOpacity(254);
    if (g_Player)
    {
        // The first setting was made while the old map was current. This one is made with the new
        // map in place, before its tiles and monsters are reloaded.
        g_Player->SetPlayerPosX(m_TransitX);
        g_Player->SetPlayerPosY(m_TransitY);
    }
    m_CurrentMap->ReloadTiles(true, false);
    m_CurrentMap->ReloadMonsters(true);
    // UpdateSpawnTimers counts down only through the last used map id, so that limit is worked out
    // again after each change of map.
    UpdateLastSpawnIDUsed();
    bool asked = g_UserData && g_UserData->m_AskedForShowingCaveElements;
    // The question comes only on arrival at the world map, from level 8 on, and while the user's
    // data does not say it was asked.
    if (m_CurrentMap == m_WorldMap && g_UserData && !asked && g_GamePlayerData && g_GamePlayerData->m_Level > 7 &&
        g_SceneManager)
        g_SceneManager->PushMenu("popupchoosecavedetail", 0, true, false, nullptr);
    // m_TransitKind still holds the kind of this transit, as UpdateTransit resets it to 0 only
    // when the cover has cleared.
    if (s_TransitObserver)
        s_TransitObserver(m_TransitKind, target.c_str(), m_TransitX, m_TransitY, true);
}

// Called at every step of a transit, so the weather follows the map as soon as Arrive has swapped
// it.
void c_Game::ShowWeatherView()
{
    if (!m_WeatherFilter)
        return;
    if (!g_UserData || !g_UserData->m_HasWeather)
    {
        m_WeatherFilter->SetOpacity(0.0f);
        m_WeatherFilter->setVisible(false);
        return;
    }
    // Weather shows only on a map with template id 0, outside the desert and while it is switched
    // on. The particles and the filter follow the same test.
    bool shown = m_CurrentMap && m_CurrentMap->m_TemplateID == 0 && !m_InDesert && m_WeatherOn;
    for (c_Particule* particle : m_WeatherParticles)
        particle->setVisible(shown);
    if (!shown)
        m_WeatherFilter->SetOpacity(0.0f);
    m_WeatherFilter->setVisible(shown);
    // Colour and opacity are set even when the filter is hidden, so visibility alone decides
    // whether it is seen.
    m_WeatherFilter->setColor(eng::Color3B(m_WeatherColor[0], m_WeatherColor[1], m_WeatherColor[2]));
    m_WeatherFilter->setOpacity(m_WeatherColor[3]);
}
