/*
 * These tests check what a tile draws on top of its ground: the preview of what lies behind a cave
 * entrance, villager bubbles, the hand, the watering picture and the damage-over-time picture. A
 * fresh world map is stored and loaded for each test, and the checks work on its cell 5,5. Cave
 * templates and item definitions are written straight into the tables of g_Game, the entrance is
 * pointed at a template by id, and GenerateCaveElements then builds sprites from them. Because the
 * sprites are a snapshot, a change to a template, a definition or a recorded boss kill is followed
 * by another generate call before anything is checked.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/image.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/user_data.h"
#include "support/world_test.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
// Keys into the game's template table. CaveOf replaces whatever stands under such a key, so a test
// can redefine a cave halfway through.
const int k_Cave = 900001;
const int k_EmptyCave = 900002;
const int k_BossCave = 900003;
const int k_Troll = 5;  // a boss
const int k_Slime = 1;

// Holds the world and its entrance cell, with helpers that build caves and read the preview back
// by the sprites' resource names.
class TileDressing : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        c_FixtureMap world("worldmap", 20, 20, 0);
        m_World = StoreAndLoad(world);
        m_Entrance = At(m_World, 5, 5);
        // User data is created only if none exists, and m_OwnUserData remembers that, so TearDown
        // deletes only what this fixture made and leaves a shared object alone.
        if (!g_UserData)
        {
            g_UserData = new c_UserData();
            m_OwnUserData = true;
        }
    }

    void TearDown() override
    {
        if (m_OwnUserData)
        {
            delete g_UserData;
            g_UserData = nullptr;
        }
        WorldTest::TearDown();
    }

    // A cave template listing these objects (items 9000 + n with icons
    // "cave_icon_<id>", defined unless listed as missing).
    static void CaveOf(int id, const std::vector<int>& objects, const std::vector<int>& monsters = {})
    {
        c_MapTemplate* cave = new c_MapTemplate(id, 1, false);
        cave->m_Type = MapTemplateType_Cave;
        for (int object : objects)
        {
            MapTemplateSpawn spawn;
            spawn.m_ID = object;
            cave->m_ObjectsPossibility.push_back(spawn);
        }
        for (int monster : monsters)
        {
            MapTemplateSpawn spawn;
            spawn.m_ID = monster;
            cave->m_MonstersPossibility.push_back(spawn);
        }
        // The old template is deleted before its slot is overwritten, so a pointer kept from an
        // earlier call dangles. The entrance names its cave by id, so redefining the same id needs
        // no new LeadTo.
        delete g_Game->m_MapTemplates[id];
        g_Game->m_MapTemplates[id] = cave;
    }

    static void Item(int id)
    {
        // A reference to the table's own slot, so the assignment below stores the new definition
        // in place of the deleted one.
        c_ObjectList*& slot = g_Game->m_Objects[id];
        delete slot;
        slot = new c_ObjectList(id);
        // The id is part of the resource name, which lets Icons() recover it from the finished
        // sprite: item 9001 gets "cave_icon_9001".
        snprintf(slot->m_Resource, sizeof(slot->m_Resource), "cave_icon_%d", id);
    }

    void LeadTo(int templateId)
    {
        m_Entrance->SetTransition("Zone7", 3, 3, true, false, 20, 20, templateId, 1, 0, false);
    }

    // The icons' ids in drawing order.
    std::vector<int> Icons() const
    {
        std::vector<int> ids;
        for (c_Sprite* sprite : m_Entrance->Dressing().m_CaveElementSprites)
        {
            int id = 0;
            // Backgrounds and boss markers do not match the pattern, so they fall out here, as do
            // sprites without a resource name.
            if (sprite->m_ResourceName && sscanf(sprite->m_ResourceName, "cave_icon_%d", &id) == 1)
                ids.push_back(id);
        }
        return ids;
    }

    std::vector<c_Sprite*> Backgrounds() const
    {
        std::vector<c_Sprite*> found;
        for (c_Sprite* sprite : m_Entrance->Dressing().m_CaveElementSprites)
            if (sprite->m_ResourceName && std::string(sprite->m_ResourceName) == "background_cave_item")
                found.push_back(sprite);
        return found;
    }

    // The entrance is a cell inside m_World, not an object of its own, so it is valid only as long
    // as that map.
    c_Map* m_World = nullptr;
    c_Tile* m_Entrance = nullptr;
    bool m_OwnUserData = false;
};
}

TEST_F(TileDressing, ACavePreviewShowsTheTwelveLowestIds)
{
    std::vector<int> objects;
    // Thirteen ids go in from high to low and each one twice, 26 entries in all. The preview must
    // sort them, drop the repeats and cut off 9013 to end with 9001 to 9012.
    for (int id = 9013; id >= 9001; --id)
    {
        Item(id);
        objects.push_back(id);
        objects.push_back(id);
    }
    CaveOf(k_Cave, objects);
    LeadTo(k_Cave);
    m_Entrance->GenerateCaveElements();
    std::vector<int> expected;
    for (int id = 9001; id <= 9012; ++id)
        expected.push_back(id);
    EXPECT_EQ(expected, Icons());
    ASSERT_NE(nullptr, m_Entrance->Dressing().m_CaveElementImage);
    EXPECT_EQ(88, m_Entrance->Dressing().m_CaveElementImage->getWidth());
    EXPECT_EQ(48, m_Entrance->Dressing().m_CaveElementImage->getHeight());
    ASSERT_NE(nullptr, m_Entrance->Dressing().m_CaveElement);
    EXPECT_EQ(m_Entrance->Dressing().m_CaveElementTexture, m_Entrance->Dressing().m_CaveElement->getTexture());
    // Rebuilt, not added to.
    m_Entrance->GenerateCaveElements();
    // Twelve backgrounds and twelve icons make 24. Had the second call appended to the first,
    // there would be 48.
    EXPECT_EQ(24u, m_Entrance->Dressing().m_CaveElementSprites.size());
    m_Entrance->RemoveCaveElements();
    EXPECT_TRUE(m_Entrance->Dressing().m_CaveElementSprites.empty());
    EXPECT_EQ(nullptr, m_Entrance->Dressing().m_CaveElement);
    EXPECT_EQ(nullptr, m_Entrance->Dressing().m_CaveElementImage);
}

TEST_F(TileDressing, FiveIconsLieInTwoCentredRows)
{
    for (int id = 9001; id <= 9005; ++id)
        Item(id);
    // An id without definition keeps its background but has no icon.
    CaveOf(k_Cave, {9001, 9002, 9003, 9004, 9005});
    LeadTo(k_Cave);
    m_Entrance->GenerateCaveElements();
    std::vector<c_Sprite*> backgrounds = Backgrounds();
    ASSERT_EQ(5u, backgrounds.size());
    // Neighbours stand 16 apart. The four in the first row are centred on (24 + 72) / 2 = 48, and
    // the fifth, alone in its row, stands at exactly that 48.
    const float columns[] = {24, 40, 56, 72, 48};
    const float rows[] = {24, 24, 24, 24, 8};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(columns[i], backgrounds[i]->getPosition().x) << i;
        EXPECT_FLOAT_EQ(rows[i], backgrounds[i]->getPosition().y) << i;
    }
    EXPECT_EQ(10u, m_Entrance->Dressing().m_CaveElementSprites.size());
}

TEST_F(TileDressing, ABossBehindAFurtherEntranceIsMarked)
{
    // A boss in the cave itself marks nothing; its drops are never listed.
    CaveOf(k_EmptyCave, {}, {k_Troll});
    CaveOf(k_BossCave, {}, {k_Troll});
    LeadTo(k_EmptyCave);
    m_Entrance->GenerateCaveElements();
    EXPECT_TRUE(m_Entrance->Dressing().m_CaveElementSprites.empty());
    // The zone name given here is the key under which the boss kill is looked up below; the
    // template id supplies the monsters.
    m_Entrance->AddSubsequentEntrance(k_BossCave, "Zone9");
    m_Entrance->GenerateCaveElements();
    ASSERT_EQ(1u, m_Entrance->Dressing().m_CaveElementSprites.size()) << "the marker alone";
    EXPECT_STREQ("boss_not_killed", m_Entrance->Dressing().m_CaveElementSprites.front()->m_ResourceName);
    g_GameData->AddBossKilled("Zone9");
    m_Entrance->GenerateCaveElements();
    EXPECT_STREQ("boss_killed", m_Entrance->Dressing().m_CaveElementSprites.front()->m_ResourceName);
    // Shown once the cave is explored and the account wants it.
    g_UserData->m_ShowCaveElements = true;
    m_Entrance->ShowCaveElement();
    // The account setting alone is not enough: Zone7, the zone this entrance leads to, has not
    // been explored yet.
    EXPECT_FALSE(m_Entrance->Dressing().m_CaveElement->isVisible());
    g_GameData->AddZoneExplored("Zone7");
    m_Entrance->ShowCaveElement();
    EXPECT_TRUE(m_Entrance->Dressing().m_CaveElement->isVisible());
    // The other monsters of a further map give their drops.
    CaveOf(k_BossCave, {}, {k_Troll, k_Slime});
    m_Entrance->GenerateCaveElements();
    // The boss contributes only its marker, so every further sprite must come from the drops of
    // k_Slime.
    EXPECT_LT(1u, m_Entrance->Dressing().m_CaveElementSprites.size());
    // No template behind the entrance: no preview.
    LeadTo(123456789);
    m_Entrance->GenerateCaveElements();
    EXPECT_EQ(nullptr, m_Entrance->Dressing().m_CaveElement);
}

TEST_F(TileDressing, BubblesByKindOfVillager)
{
    // The villager lives on the stack while the tile survives until TearDown, so the tile's
    // pointer to it has to be cleared before the test returns.
    c_NPC villager(1);
    m_Entrance->m_NPC = &villager;
    c_Sprite* layer = m_World->m_Layer2Node;
    const struct
    {
        int type;
        const char* picture;
    } shops[] = {{1, "shop_bubble_small"}, {7, "shop_bubble_small"}, {6, "shop_token_small"}};
    for (const auto& shop : shops)
    {
        villager.m_NPCType = shop.type;
        // Called twice on purpose: for shop types the old bubble is replaced, and the layer's
        // child count below would show one left behind.
        m_Entrance->SetDialogBubble();
        m_Entrance->SetDialogBubble();
        ASSERT_NE(nullptr, m_Entrance->Dressing().m_DialogBubble);
        EXPECT_STREQ(shop.picture, m_Entrance->Dressing().m_DialogBubble->m_ResourceName) << shop.type;
        EXPECT_EQ(1u, layer->getChildren().size()) << "rebuilt, not added to";
    }
    // A talker keeps any bubble it has, else gets the dialog bubble.
    villager.m_NPCType = 5;
    c_Sprite* shopBubble = m_Entrance->Dressing().m_DialogBubble;
    m_Entrance->SetDialogBubble();
    // Same pointer as before, so type 5 does not rebuild the bubble, even though the one present
    // shows a shop picture.
    EXPECT_EQ(shopBubble, m_Entrance->Dressing().m_DialogBubble);
    delete m_Entrance->OwnDressing().m_DialogBubble;
    // Changes to the dressing go through OwnDressing(), reads through Dressing(). Without the
    // reset the next call would find a deleted bubble and keep it.
    m_Entrance->OwnDressing().m_DialogBubble = nullptr;
    m_Entrance->SetDialogBubble();
    c_Sprite* talk = m_Entrance->Dressing().m_DialogBubble;
    EXPECT_STREQ("dialog_bubble_small", talk->m_ResourceName);
    m_Entrance->SetDialogBubble();
    EXPECT_EQ(talk, m_Entrance->Dressing().m_DialogBubble);
    // A quest giver without a ready quest keeps whatever it had.
    villager.m_NPCType = 0;
    m_Entrance->SetDialogBubble();
    EXPECT_EQ(talk, m_Entrance->Dressing().m_DialogBubble);
    // A repeated quest that pays no experience takes it away.
    c_Quest* quest = new c_Quest(77);
    quest->m_Repeat = true;
    quest->m_Exp = 0;
    g_Game->m_Quests[77] = quest;
    // The villager lists only the quest's id; the quest itself is found in g_Game->m_Quests, so it
    // has to be entered there too.
    villager.m_QuestIDs.push_back(77);
    m_Entrance->SetDialogBubble();
    EXPECT_EQ(nullptr, m_Entrance->Dressing().m_DialogBubble);
    // Only the experience differs from the step before, so it alone decides whether this repeated
    // quest brings the bubble back.
    quest->m_Exp = 5;
    m_Entrance->SetDialogBubble();
    EXPECT_NE(nullptr, m_Entrance->Dressing().m_DialogBubble);
    m_Entrance->m_NPC = nullptr;
    delete m_Entrance->OwnDressing().m_DialogBubble;
    m_Entrance->OwnDressing().m_DialogBubble = nullptr;
}

TEST_F(TileDressing, TheHandIsHiddenOnce)
{
    g_Player->m_PosX = 5;
    g_Player->m_PosY = 5;
    // The hand is attached to the tile's m_Sprite, so the cell needs its picture before ShowHand
    // is called.
    m_World->ReloadTiles(false, false);
    ASSERT_NE(nullptr, m_Entrance->m_Sprite);
    // The result tells whether a hand was actually hidden: false with none shown, true after
    // ShowHand, false again on the repeat.
    EXPECT_FALSE(m_Entrance->HideHand());
    m_Entrance->ShowHand();
    ASSERT_NE(nullptr, m_Entrance->Dressing().m_HandSprite);
    EXPECT_EQ(m_Entrance->m_Sprite, m_Entrance->Dressing().m_HandSprite->getParent());
    EXPECT_TRUE(m_Entrance->HideHand());
    EXPECT_FALSE(m_Entrance->HideHand());
    // Watering starts at once and stops with its timer.
    m_Entrance->SetPourTimer(true);
    ASSERT_NE(nullptr, m_Entrance->Dressing().m_PourSprite);
    EXPECT_TRUE(m_Entrance->Dressing().m_PourSprite->isVisible());
    EXPECT_FLOAT_EQ(-1.0f, m_Entrance->Dressing().m_PourSprite->getScaleX());
    // A single step of 1.5 outlasts the timer, so the picture is hidden within one update.
    m_Entrance->update(1.5f);
    EXPECT_FALSE(m_Entrance->Dressing().m_PourSprite->isVisible());
    // Damage over time with and without its picture.
    m_Entrance->SetDoT(true, 3, "boom");
    ASSERT_NE(nullptr, m_Entrance->Dressing().m_DoTSprite);
    EXPECT_FALSE(m_Entrance->Dressing().m_DoTSprite->isVisible());
    m_Entrance->ShowDotAnimation();
    EXPECT_TRUE(m_Entrance->Dressing().m_DoTSprite->isVisible());
    // Without a picture name the earlier sprite is removed, yet the damage is still replaced, from
    // 3 to 4.
    m_Entrance->SetDoT(true, 4, nullptr);
    EXPECT_EQ(nullptr, m_Entrance->Dressing().m_DoTSprite);
    EXPECT_EQ(4, m_Entrance->m_DoTDamage);
}
