// A tower floor's banner, clock and score.
#include <cmath>
#include <cstdio>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "ui/interface_label.h"
#include "ui/scene_manager.h"

namespace
{
// Upper limit of a floor's score, applied after the time and damage parts are added.
const int64_t k_BestScore = 10000;
}

void c_Game::StartDisplayFloorLevel()
{
    m_FloorLabelTimer = 2.0f;
    if (!m_FloorLabel)
        return;
    char text[100];
    snprintf(text, sizeof(text), "%s %i", LocalizedText("Floor"),
             g_GamePlayerData ? g_GamePlayerData->m_CurrentTowerFloor : 0);
    m_FloorLabel->setString(text);
    m_FloorLabel->setOpacity(255);
    m_FloorLabel->setVisible(true);
}

void c_Game::StartInfernoTimer()
{
    m_TowerTimer = 0.0f;
    m_TowerTimerRunning = true;
    // The damage counts restart with the clock, so the score covers one run of the timer.
    m_TowerDamageTaken = 0;
    m_TowerDamageDealt = 0;
}

int64_t c_Game::InfernoScore(float seconds, int32_t damageTaken, int64_t damageDealt)
{
    // A floor continued after a load has lost its clock: no score rather
    // than a division by zero.
    if (!(seconds > 0.0f))
        return 0;
    // The time part falls as the clock grows: 100 seconds give 100^1.2 = 251.2, then 1 / 2.512 *
    // 1500, cut to 597.
    int64_t a = static_cast<int64_t>((1.0 / (static_cast<double>(powf(seconds, 1.2f)) * 0.01)) * 1500.0);
    // Share of the time part lost to damage taken: 3000 damage gives (1 - 1/2) * 1.5 = 0.75. The
    // cap of 0.8 is reached at about 3429, so a fifth of the time part remains.
    float e = (1.0f - 1.0f / (static_cast<float>(damageTaken) / 3000.0f + 1.0f)) * 1.5f;
    if (e > 0.8f)
        e = 0.8f;
    float af = static_cast<float>(a);
    int64_t b = static_cast<int64_t>(af - af * e);
    // The division is on integers, so damage below 20 adds nothing. 32000 dealt gives 1600^0.25 *
    // 30, cut to 189; with 100 seconds and no damage taken the score is 597 + 189 = 786.
    int64_t c = static_cast<int64_t>(pow(static_cast<double>(damageDealt / 20), 0.25) * 30.0);
    int64_t score = b + c;
    return score < k_BestScore ? score : k_BestScore;
}

int c_Game::InfernoTokens(int floor)
{
    if (floor < 1)
        return 0;
    double f = static_cast<double>(floor);
    // Equal to 6 * floor^0.65, cut to a whole number: floor 1 gives 6 and floor 10 gives 26.
    return static_cast<int>(6.0 / pow(f, static_cast<double>(0.35f)) * f);
}

void c_Game::StopInfernoTimer()
{
    m_TowerTimerRunning = false;
    float t = m_TowerTimer;
    int floor = g_GamePlayerData ? g_GamePlayerData->m_CurrentTowerFloor : 0;
    bool scored = t > 0.0f && floor >= 1;
    int64_t score = scored ? InfernoScore(t, m_TowerDamageTaken, m_TowerDamageDealt) : 0;
    if (scored && g_GamePlayerData)
    {
        std::vector<int>& scores = g_GamePlayerData->m_InfernoScores;
        // The list is indexed by floor, so a list too short means no score yet. An equal score
        // does not replace the old one.
        if (scores.size() <= static_cast<size_t>(floor) || scores[floor] < score)
            g_GamePlayerData->SetInfernoLevelScore(floor, static_cast<int>(score), static_cast<int>(t));
        // Tokens are paid for a scored floor even when the best score stands.
        g_GamePlayerData->m_InfernoToken += static_cast<uint64_t>(InfernoTokens(floor));
    }
    long value = scored ? static_cast<long>(score * 1000000 + static_cast<int64_t>(t)) : 0;
    if (g_SceneManager)
        g_SceneManager->PushMenu("popupcompletedfloor", value, true, false, nullptr);
    // Saved last, so the new score and tokens are in the save.
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}
