// 10,000 random taps through the windows' own buttons (the engine's view, the
// input, the words) must never make or lose an item or a coin.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/hollowmere.h"
#include "app/input.h"
#include "inventory/backpack.h"
#include "inventory/dynamic_inventory.h"
#include "inventory/equipment.h"
#include "inventory/loot_chest.h"
#include "inventory/personal_chest.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "ui/clipping_node.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
// The seed of the taps; a failure names the tap and what it was.
const unsigned k_Seed = 280128u;
const int k_Taps = 10000;
// A key for coins in the same table as the item ids. It differs from -1, which marks an empty
// slot, and from the positive ids used here.
const int k_Coins = -2;
// These three ids are counted both as items in a chest and as counters of the account or the
// player. Taking 5 diamonds out of a chest lowers one part and raises the other, so the sum under
// 40 stays the same.
const int k_Potions = 10;
const int k_Diamonds = 40;
const int k_TreasureMaps = 4023;

using t_Sums = std::map<int, long long>;

// Adds amounts by id and not by slot, so moving, splitting or merging stacks does not change the
// result; only making or losing something does.
void AddChest(t_Sums& sums, const c_Chest* chest)
{
    if (!chest)
        return;
    for (int i = 0; i < chest->m_BagSize; i++)
        if (chest->m_ItemID[i] != -1)
            sums[chest->m_ItemID[i]] += chest->m_Nb[i];
    sums[k_Coins] += chest->m_Coin;
}

// Takes the records as arguments so that the live game and the one read back from the save are
// counted by the same code.
t_Sums Sums(const c_GamePlayerData& player, c_GameData& world, const c_UserData& account)
{
    t_Sums sums;
    AddChest(sums, player.m_Backpack);
    AddChest(sums, player.m_Equipment);
    for (c_Chest* chest : world.GetChestList())
        AddChest(sums, chest);
    sums[k_Potions] += account.m_FullHealPotions;
    sums[k_Diamonds] += account.m_Diamonds;
    sums[k_TreasureMaps] += static_cast<long long>(player.m_TreasureMaps.size());
    // Zero entries are removed because comparing maps also compares their keys: an id that was
    // touched and came to 0 would otherwise differ from an id that never appeared.
    for (auto it = sums.begin(); it != sums.end();)
        it = it->second == 0 ? sums.erase(it) : std::next(it);
    return sums;
}

std::string Differences(const t_Sums& before, const t_Sums& after)
{
    std::string text;
    t_Sums all = before;
    // Insert adds only the ids that are not there yet, so this yields the union of the keys. The
    // amounts in it are not used; they are looked up again in each table. One stone lost from 406
    // would read " id 4200: 406 -> 405".
    all.insert(after.begin(), after.end());
    for (const auto& entry : all)
    {
        long long was = before.count(entry.first) ? before.at(entry.first) : 0;
        long long is = after.count(entry.first) ? after.at(entry.first) : 0;
        if (was != is)
            text += " id " + std::to_string(entry.first) + ": " + std::to_string(was) + " -> " + std::to_string(is);
    }
    return text;
}
}

class InvariantTest : public InventoryTest
{
protected:
    void SetUpWorld()
    {
        // A nearly full backpack: an over-full stack, an item without a
        // definition, lights, oil, a battery, armour, weapons, a larger bag.
        std::vector<std::pair<int, int>> items = {
            {4200, 150}, {9998, 3},  {4001, 7},  {4005, 1},  {4002, 4},  {5012, 30}, {5014, 5},  {600, 1},
            {601, 1},    {602, 1},   {603, 1},   {604, 1},   {605, 1},   {606, 1},   {607, 1},   {51, 1},
            {2830, 1},   {2801, 1},  {401, 1},   {500, 12},  {2835, 3},  {503, 50},  {503, 20},  {4200, 40},
            {3000, 60},  {3002, 30}, {4201, 25}, {5000, 10}, {5016, 9},  {5100, 33}, {5101, 21}, {2829, 1},
            {502, 4},    {4259, 2},  {4260, 3},  {3004, 12}, {3014, 5},  {3104, 8},  {3114, 7},  {3010, 1},
            {3011, 1},   {4207, 6},  {4200, 99}, {500, 50},  {4001, 20}, {5012, 4}};
        Fill(Backpack(), items);
        Backpack().m_Coin = 120;
        // Five of the 15 slots are filled, which leaves room for transfers. Its 97 stones are 2
        // short of a full stack of 99, so adding a larger stack has to top this one up and place
        // or keep the rest.
        m_Storage = g_GameData->CreateNewChest(4100, 3, 3, "worldmap", 1, 15);
        Fill(*m_Storage, {{503, 1}, {4200, 97}, {3000, 5}, {9997, 2}, {4001, 3}});
        m_Storage->m_Coin = 33;
        // All 8 slots are filled, partly with ids that the backpack already holds and partly with
        // the diamonds, potions and treasure map that are also counted outside chests.
        c_Chest* loot = ChestInFront(4011, 2, 8);
        Fill(*loot, {{4200, 20},
                     {k_Diamonds, 5},
                     {k_Potions, 3},
                     {k_TreasureMaps, 1},
                     {2814, 1},
                     {503, 10},
                     {9997, 2},
                     {3002, 7}});
        // With 120 in the backpack and 33 in storage, the three containers bring 193 coins to the
        // sum.
        loot->m_Coin = 40;
        g_UserData->SaveUserData();
    }

    t_Sums LiveSums() { return Sums(*g_GamePlayerData, *g_GameData, *g_UserData); }

    // The slots of a grid window whose frame lies inside its window.
    std::vector<int> ShownSlots(c_DynamicInventory* grid)
    {
        std::vector<int> shown;
        // A window that is not open or has no clipping node gives an empty list, which the callers
        // treat as nothing to tap.
        c_ClippingNode* window = grid ? grid->FindClipping("backpack_clipper") : nullptr;
        if (!window)
            return shown;
        // Slot positions are in the unscaled units of the clipping node, so its size is divided by
        // the scale. The 35 is half the slot spacing of 70 and keeps the whole frame inside: a
        // width of 420 would give 420 / 2 - 35 = 175, just enough for outer columns at -175 and
        // 175.
        float s = window->getScale();
        float halfWidth = window->m_Width / s / 2 - 35;
        float halfHeight = window->m_Height / s / 2 - 35;
        for (int k = 0; k < grid->m_SlotCount; k++)
        {
            c_InterfaceTouch* frame = grid->FindButton(("InterfaceSlot_" + std::to_string(k)).c_str());
            if (frame && std::abs(frame->getPositionX()) <= halfWidth && std::abs(frame->getPositionY()) <= halfHeight)
                shown.push_back(k);
        }
        return shown;
    }

    // Closes everything and opens one of four windows with equal chance. It is both a move of its
    // own and the way out when a chosen tap could not be made.
    void Reopen(std::mt19937& random)
    {
        CloseAll();
        switch (random() % 4)
        {
        case 0:
            m_Action = "open equipment";
            Open("equipment", 0, "backpack");
            break;
        case 1:
            m_Action = "open storage chest";
            // The storage window is told which chest to show by the position id of cell (3, 3),
            // whereas the loot window is given the object id 4011.
            Open("personalchest", g_GameData->GetChestPositionID("worldmap", 3, 3));
            break;
        case 2:
            m_Action = "open loot chest";
            Open("lootchest", 4011);
            Step();
            break;
        default:
            m_Action = "open backpack";
            Open("backpack");
        }
    }

    bool TapGridSlot(std::mt19937& random, const char* screen)
    {
        std::vector<int> shown = ShownSlots(Window<c_DynamicInventory>(screen));
        if (shown.empty())
            return false;
        // Picks only among visible slots, since a touch on a slot scrolled out of view would land
        // on something else or on nothing.
        int slot = shown[random() % shown.size()];
        std::string name = "InterfaceSlot_" + std::to_string(slot);
        m_Action = std::string("tap ") + screen + " slot " + std::to_string(slot);
        return TapIn(screen, name.c_str());
    }

    // Taps the button named prefix plus a number from 0 to count - 1. The window is looked up
    // first, and a closed one counts as a failed tap.
    bool TapNumbered(std::mt19937& random, const char* screen, const char* prefix, int count)
    {
        std::string name = prefix + std::to_string(random() % count);
        m_Action = std::string("tap ") + screen + " " + name;
        return Screen(screen) && TapIn(screen, name.c_str());
    }

    void ScrollGrid(std::mt19937& random)
    {
        c_DynamicInventory* grid = Window<c_DynamicInventory>("backpack");
        std::vector<int> shown = ShownSlots(grid);
        if (shown.empty())
            return;
        c_InterfaceTouch* frame = grid->FindButton(("InterfaceSlot_" + std::to_string(shown[0])).c_str());
        eng::Vec2 centre = frame->convertToWorldSpace(eng::Vec2(frame->getContentSize().width / 2, 10));
        // Gives -150 to 149. The inner cast is needed because the generator returns unsigned
        // numbers: 20 - 150 would wrap to a huge value instead of -130.
        float distance = static_cast<float>(static_cast<int>(random() % 300) - 150);
        m_Action = "drag the backpack grid " + std::to_string(static_cast<int>(distance));
        Drag(centre.x, centre.y, centre.x, centre.y + distance, 6);
        // A drag past the bottom is pulled back by later frames, so the grid gets time to settle
        // before the next tap looks for visible slots.
        Step(20);
    }

    bool HoldCoins(std::mt19937& random)
    {
        if (!Screen("personalchest"))
            return false;
        const char* button = random() % 2 ? "plus" : "minus";
        // Holds the button for 1 to 60 frames, so both a short tap and a long press that may move
        // many coins are covered.
        int frames = 1 + static_cast<int>(random() % 60);
        m_Action = std::string("hold ") + button + " " + std::to_string(frames);
        return TapIn("personalchest", button, frames);
    }

    // The equipment slot that takes the selected backpack item, -1 none.
    int FittingSlot()
    {
        c_Chest* selected = c_Interface::m_ChestSelected;
        // The selection may be null or belong to another container, so the slot is read only after
        // the comparison with the backpack. An empty slot also ends as -1.
        int item = selected == &Backpack() ? selected->SlotItem(c_Interface::m_ChestSlotSelected) : -1;
        return item == -1 ? -1 : c_Equipment::SlotFor(item);
    }

    bool TapFittingSlot(int slot)
    {
        std::string name = "EquipmentBackground" + std::to_string(slot);
        m_Action = "equip in " + std::to_string(slot);
        return TapIn("equipment", name.c_str());
    }

    bool TapButton(const char* screen, const char* name)
    {
        m_Action = std::string("tap ") + screen + " " + name;
        return TapIn(screen, name);
    }

    // One tap of a kind the open windows offer, chosen by chance with these weights.
    void RandomTap(std::mt19937& random)
    {
        // Each entry pairs a weight with a tap that returns whether it could be made. Reopen and
        // ScrollGrid return nothing, so the comma expression reports them as made.
        std::vector<std::pair<int, std::function<bool()>>> kinds = {
            {5, [&] { return Reopen(random), true; }},
            {12, [&] { return TapNumbered(random, "interface", "HotBarBackground", 8); }},
        };
        if (Screen("backpack"))
        {
            kinds.push_back({35, [&] { return TapGridSlot(random, "backpack"); }});
            kinds.push_back({6, [&] { return ScrollGrid(random), true; }});
        }
        if (Screen("equipment"))
        {
            kinds.push_back({15, [&] { return TapNumbered(random, "equipment", "EquipmentBackground", 14); }});
            // A tap at random among the 14 equipment slots would seldom hit the one that takes the
            // selected item, so that slot gets a kind of its own with weight 60. The number is
            // captured by value because it is local to this block, while the lambdas run after it.
            int fitting = FittingSlot();
            if (fitting != -1)
                kinds.push_back({60, [&, fitting] { return TapFittingSlot(fitting); }});
        }
        if (Screen("personalchest"))
        {
            kinds.push_back({20, [&] { return TapGridSlot(random, "personalchest"); }});
            kinds.push_back({5, [&] { return TapButton("backpack", "SmartTransfer"); }});
            kinds.push_back({8, [&] { return HoldCoins(random); }});
        }
        if (Screen("lootchest"))
        {
            kinds.push_back({20, [&] { return TapNumbered(random, "lootchest", "InterfaceSlot_", 8); }});
            kinds.push_back({3, [&] { return TapButton("lootchest", "menuaccept"); }});
        }
        int total = 0;
        for (const auto& kind : kinds)
            total += kind.first;
        // Draws a number below the total and subtracts weights until it turns negative. With only
        // the backpack open the total is 5 + 12 + 35 + 6 = 58; a roll of 20 becomes 15, then 3,
        // then -32, which picks the grid slot tap.
        int roll = static_cast<int>(random() % static_cast<unsigned>(total));
        for (const auto& kind : kinds)
        {
            roll -= kind.first;
            if (roll >= 0)
                continue;
            // A tap that could not be made is replaced by a reopening, so the run cannot stick in
            // a state with nothing to tap. m_Action then names the reopening.
            if (!kind.second())
                Reopen(random);
            return;
        }
    }

    c_Chest* m_Storage = nullptr;
    std::string m_Action;
};

TEST_F(InvariantTest, TenThousandRandomTapsKeepEveryItemAndEveryCoin)
{
    SetUpWorld();
    // Taken after the world is filled, so whatever the new game already holds is part of the
    // reference as well.
    const t_Sums before = LiveSums();
    // The standard fixes this generator's sequence for a given seed, and plain remainders are used
    // in place of library distributions, whose results may differ between implementations. The
    // same seed therefore draws the same numbers everywhere.
    std::mt19937 random(k_Seed);
    Open("equipment", 0, "backpack");
    for (int tap = 0; tap < k_Taps; tap++)
    {
        RandomTap(random);
        // Counted after every single tap, so the first one that breaks the balance is the one
        // reported, with the ids that changed.
        t_Sums now = LiveSums();
        ASSERT_EQ(before, now) << "tap " << tap << " (" << m_Action << "):" << Differences(before, now);
    }
    // Closing the windows is checked too, in case something is moved or dropped at that point.
    CloseAll();
    EXPECT_EQ(before, LiveSums());
    // What save.db holds afterwards keeps every sum.
    ASSERT_TRUE(g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false));
    std::unique_ptr<c_GamePlayerData> player(SavedPlayer());
    std::unique_ptr<c_GameData> world(SavedWorld());
    std::unique_ptr<c_UserData> account(SavedAccount());
    t_Sums saved = Sums(*player, *world, *account);
    EXPECT_EQ(before, saved) << Differences(before, saved);
}
