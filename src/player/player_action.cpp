// The action button: the order in which the acts on the faced cell are
// tried, the timed work and the cool-down after an act.
#include <cstdio>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "ui/interface.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_pet.h"
#include "world/tile.h"

namespace
{
const int k_Net = 2835;
const float k_ActCoolDown = 0.5f;
const float k_AttackCoolDown = 0.65f;
const float k_WorkCoolDown = 1.0f;
const int k_RemoveHouseKind = 2;
const int k_AttackSpeedSlot = 7;

bool ChickenOn(const c_Tile* cell)
{
    // A missing cell, monster, spawn or definition counts as no chicken, so a held button may
    // still attack there.
    c_MapMonster* monster = cell ? cell->m_Monster : nullptr;
    if (!monster || !monster->m_Spawn || !g_Game)
        return false;
    auto found = g_Game->m_Monsters.find(monster->m_Spawn->GetMonsterID(true));
    return found != g_Game->m_Monsters.end() && found->second && found->second->m_Chicken;
}

void RefreshHotBar()
{
    c_MainInterface* hud = player_rules::Hud();
    if (!hud)
        return;
    hud->ValidateHotBar();
    hud->ShowItems();
}
}

void c_Player::Animate(const char* action, bool loopWork)
{
    static const char* const k_Words[4] = {"Arriere", "Droit", "Devant", "Gauche"};
    // The direction indexes the word table, so only 0 to 3 is valid; anything else leaves the
    // current image alone. With direction 1, "Work" becomes "Work_Droit".
    if (m_Direction < 0 || m_Direction > 3)
        return;
    char name[64];
    snprintf(name, sizeof(name), "%s_%s", action, k_Words[m_Direction]);
    SetAllImage(name, false, loopWork);
}

// Only records the job. A non-zero m_WorkingTimer marks it as running, and later held calls of
// ActTimedWork count it down before acting on these values.
void c_Player::StartWork(int kind, int uses, float seconds, int x, int y)
{
    m_WorkUses = uses;
    m_WorkingTimer = seconds;
    m_WorkKind = kind;
    m_WorkX = x;
    m_WorkY = y;
}

void c_Player::Action(bool single, float dt)
{
    if (g_GamePlayerData && g_GamePlayerData->m_IsInBalloon)
        return;
    s_ActionCall call{single, dt, 0, 0, false, false, false, false, {}};
    GetFacedCell(call.x, call.y);
    if (!ActTalkAndFight(call))
        ActReleasePet(call);
    // Read after the attack and pet steps, so the flag shows the cell as they left it. Picking up,
    // treasure, mining and hoeing all refuse while it is set.
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    call.monsterAhead = faced && faced->m_Monster;
    if (single)
        ActTapSteps(call);
    ActOnPlacedWall(call);
    ActOnPlacedVisualObject(call);
    ActOnPlacedDecoration(call);
    // Order is priority: from here down to ActTimedWork, a step does nothing once an earlier one
    // has set call.done.
    ActPickUp(call);
    ActTreasure(call);
    ActMining(call);
    ActHoe(call);
    ActSeedPlot(call);
    ActFishing(call);
    ActBedAndWorkbench(call);
    // Timed work sets its own timers, so FinishAct is skipped. On the call that starts a job
    // call.done is already set, so this returns false and the countdown begins on a later call.
    if (ActTimedWork(call))
        return;
    FinishAct(call);
}

bool c_Player::ActTalkAndFight(s_ActionCall& call)
{
    if (call.single && CoolDownOver() && TalkToNPC(call.x, call.y))
    {
        Animate("Arret");
        call.done = true;
        return true;
    }
    if (!CoolDownOver())
        return false;
    // The player's own cell is tried before the faced one, and the first attack that succeeds ends
    // the loop.
    for (int i = 0; i < 2 && !call.done; ++i)
    {
        int x = i == 0 ? m_PosX : call.x;
        int y = i == 0 ? m_PosY : call.y;
        // Holding never hits a chicken; a tap does.
        if (!call.single && ChickenOn(player_rules::CellAt(x, y)))
            continue;
        if (Attack(x, y))
            call.done = call.attacked = true;
    }
    return call.done;
}

void c_Player::ActReleasePet(s_ActionCall& call)
{
    c_Map* map = player_rules::CurrentMap();
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (!call.single || call.done || !map || !map->m_Pet || !backpack || g_GamePlayerData->m_CurrentItem != k_Net ||
        g_GamePlayerData->m_Pet == -1 || backpack->GetItemAmountTotal(k_Net) < 1)
        return;
    c_MapPet& pet = *map->m_Pet;
    // The pet must share the player's cell or stand on the faced one.
    bool near = (pet.m_PosX == m_PosX && pet.m_PosY == m_PosY) || (pet.m_PosX == call.x && pet.m_PosY == call.y);
    if (!near)
        return;
    c_MonsterList* definition = c_MapPet::Definition();
    int loot = definition ? definition->FindLoot(true) : -1;
    // Checked first: a full backpack keeps the pet and the net.
    if (loot != -1 && !player_rules::RoomBesideLastNet(*backpack, loot))
    {
        ShowTip("code_24");
        call.done = true;
        return;
    }
    // The net leaves before the loot enters, in step with the room check above, which ran while
    // the net was still in the backpack.
    backpack->RemoveItem(k_Net, 1, -1, false);
    if (loot != -1)
        backpack->AddItem(loot, 1, -1, -1, false);
    g_GamePlayerData->m_Pet = -1;
    map->DeletePet();
    // The world map holds its own pet entry, so it is cleared too when the player is on another
    // map.
    if (g_Game && g_Game->m_WorldMap && g_Game->m_WorldMap != map)
        g_Game->m_WorldMap->DeletePet();
    player_rules::PlaySound("sound_got_special_item", 100);
    call.done = true;
}

bool c_Player::ActTimedWork(s_ActionCall& call)
{
    // Comparing with exactly zero works because a finished or cancelled job assigns 0.0f instead
    // of keeping the remainder.
    if (call.done || m_WorkingTimer == 0.0f)
        return false;
    if (call.single)
    {
        // A fresh tap cancels the job: DoWorking is not called, and the cool-down is cleared as
        // well.
        m_WorkingTimer = 0.0f;
        m_ActionTimer = 0.0f;
        Animate("Arret");
        return true;
    }
    // Progress is made only by held calls. A job of 1.0 second with dt 0.25 finishes on the fourth
    // call.
    m_WorkingTimer -= call.dt;
    if (m_WorkingTimer > 0.0f)
        return true;
    m_WorkingTimer = 0.0f;
    if (m_WorkKind == k_RemoveHouseKind)
    {
        // The confirmation runs the removal itself.
        if (g_SceneManager)
            g_SceneManager->PushMenu("popupwarningremovehouse", 0, true, false, nullptr);
        player_rules::PlaySound("sound_menu_click", 80);
    }
    else
    {
        DoWorking(m_WorkKind, m_WorkUses, m_WorkX, m_WorkY);
    }
    m_ActionTimer = k_WorkCoolDown;
    return true;
}

void c_Player::FinishAct(const s_ActionCall& call)
{
    if (!call.done)
        return;
    if (!call.castStarted)
    {
        // Any finished act other than a new cast ends the fishing under way.
        m_FishingTimer = 0.0f;
        m_FishCaught = false;
    }
    float coolDown = call.attacked ? k_AttackCoolDown : k_ActCoolDown;
    // The bonus is a percentage that divides the cool-down: with 30, an attack's 0.65 becomes 0.65
    // / 1.3 = 0.5 seconds.
    if (player_rules::EquippedItem(k_AttackSpeedSlot) != -1 && g_GamePlayerData)
    {
        // A bonus of -100 or less (damaged data) leaves the cool-down as it is.
        float divisor = (static_cast<float>(g_GamePlayerData->GetAttackSpeedIncrease()) + 100.0f) / 100.0f;
        if (divisor > 0.0f)
            coolDown /= divisor;
    }
    m_ActionTimer = coolDown;
    // An act may have used up items, as releasing the pet does with the net, so the bar is checked
    // again.
    RefreshHotBar();
}
