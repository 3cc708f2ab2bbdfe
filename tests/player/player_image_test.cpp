// The avatar's layered picture: mirroring, the body name of tool pictures and
// their timing, the weapon, the helm's hair rule, boats, the balloon and the
// fishing stages, read from the sprites' picture names.
#include <cstring>

#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Rows run down in y and columns across in x, both from 0. Row 2 holds water of depth 1 at x 2 and
// 3 and of depth 2 at x 4 and 5, and the 'l' at (2,3) is a lily pad. Tests that need dry ground
// start at (1,1) or (1,2).
const std::vector<std::string> k_Field = {
    "........",
    "........",
    "..1122..",
    "..l.....",
    "........",
};
}

// The empty subclass only gives these tests a suite name of their own. The helpers they call, such
// as Load, Equip, Give and Picture, are inherited from PlayerTest.
class PlayerImageTest : public PlayerTest
{
};

TEST_F(PlayerImageTest, WalkingLeftShowsTheRightPicturesMirroredButNotInTheBalloon)
{
    Load(k_Field, 1, 1);
    // There are no separate pictures for the left. The requested name stays in m_CurrentAnim,
    // while the layers load the "Droit" picture and both holders get a negative x scale.
    g_Player->SetAllImage("Marche_Gauche", false, false);
    EXPECT_STREQ("Marche_Gauche", g_Player->m_CurrentAnim);
    EXPECT_LT(g_Player->m_TopNode->getScaleX(), 0.0f);
    EXPECT_LT(g_Player->m_BottomNode->getScaleX(), 0.0f);
    EXPECT_EQ("m_body_0_Marche_Droit", Picture(g_Player->m_BodyBottom));
    EXPECT_EQ("m_hair_0_0_Marche_Droit", Picture(g_Player->m_HairTop));
    EXPECT_TRUE(g_Player->m_BodyTop->getTexture()) << "the look's walking frames are in the avatar's atlas";

    // Only the balloon flag changes between the two identical calls, so the positive scale and the
    // standing body come from the balloon alone. In the balloon the vehicle sprite takes the
    // walking picture, and the rider's two holders are hidden.
    g_GamePlayerData->m_IsInBalloon = true;
    g_Player->SetAllImage("Marche_Gauche", false, false);
    EXPECT_GT(g_Player->m_TopNode->getScaleX(), 0.0f);
    EXPECT_GT(g_Player->m_VehicleSprite->getScaleX(), 0.0f);
    EXPECT_EQ("Marche_Droit_Balloon", Picture(g_Player->m_VehicleSprite));
    EXPECT_EQ("m_body_0_Arret_Droit", Picture(g_Player->m_BodyBottom)) << "the rider stands";
    EXPECT_TRUE(g_Player->m_VehicleSprite->isVisible());
    EXPECT_FLOAT_EQ(1.2f, g_Player->m_VehicleSprite->getGlobalZOrder());
    EXPECT_FALSE(g_Player->m_TopNode->isVisible());
    EXPECT_FALSE(g_Player->m_BottomNode->isVisible());
    EXPECT_TRUE(g_Player->m_BalloonShadow->isVisible());
}

TEST_F(PlayerImageTest, ToolPicturesShowTheBodyAttackingAndPlayOnceOrLoop)
{
    Load(k_Field, 1, 1);
    // The body picture is derived from the tool's name: axe, pickaxe and hammer use the Attack
    // body, the shovel uses the Work body. loopWork makes a tool picture repeat, and for the axe
    // it also stretches the duration from 0.5 to 0.6 seconds, while the pickaxe stays at 0.5.
    // Walking loops even with loopWork false.
    struct s_Case
    {
        const char* animation;
        bool loopWork;
        const char* body;
        const char* tool;
        float duration;
        bool loop;
    } cases[] = {
        {"Axe_Devant", false, "m_body_0_Attack_Devant", "m_axe_Devant", 0.5f, false},
        {"Axe_Devant", true, "m_body_0_Attack_Devant", "m_axe_Devant", 0.6f, true},
        {"Pickaxe_Devant", true, "m_body_0_Attack_Devant", "m_pickaxe_Devant", 0.5f, true},
        {"Pickaxe_Gauche", false, "m_body_0_Attack_Droit", "m_pickaxe_Droit", 0.5f, false},
        {"Hammer_Devant", true, "m_body_0_Attack_Devant", "m_hammer_Devant", 0.5f, true},
        {"Shovel_Devant", false, "m_body_0_Work_Devant", "m_shovel_Devant", 0.5f, false},
        {"Attack_Droit", false, "m_body_0_Attack_Droit", nullptr, 0.5f, false},
        {"Marche_Arriere", false, "m_body_0_Marche_Arriere", nullptr, 0.6f, true},
    };
    // The cases share one avatar with no reset between them, so each call has to overwrite what
    // the last one left. Attack_Droit, for example, follows the shovel and must hide both tool
    // sprites again, since no monster stands ahead to bring out a weapon.
    for (const s_Case& c : cases)
    {
        g_Player->SetAllImage(c.animation, false, c.loopWork);
        EXPECT_EQ(c.body, Picture(g_Player->m_BodyBottom)) << c.animation;
        EXPECT_EQ(c.tool != nullptr, g_Player->m_ToolTop->isVisible()) << c.animation;
        EXPECT_EQ(c.tool != nullptr, g_Player->m_ToolBottom->isVisible()) << c.animation;
        if (c.tool)
        {
            EXPECT_EQ(c.tool, Picture(g_Player->m_ToolTop)) << c.animation;
        }
        // Every animated sprite takes the timing; the lower holder keeps the record.
        for (c_Sprite* sprite : {g_Player->m_BottomNode, g_Player->m_BodyTop, g_Player->m_GreavesBottom,
                                 g_Player->m_VehicleSprite, g_Player->m_FishingSprite, g_Player->m_ToolTop})
        {
            EXPECT_FLOAT_EQ(c.duration, sprite->m_AnimationDuration) << c.animation;
            EXPECT_EQ(c.loop, sprite->m_Loop) << c.animation;
        }
    }
}

TEST_F(PlayerImageTest, TheWeaponShowsOnlyAgainstAMonsterAhead)
{
    Load(k_Field, 1, 1);
    // Slot 0 is the weapon slot, and facing 1 is right, so from (1,1) the cell ahead is (2,1). The
    // weapon picture needs both an equipped weapon and a monster in that cell.
    Equip(0, 51);
    g_Player->m_Direction = 1;
    g_Player->SetAllImage("Attack_Droit", false, false);
    EXPECT_FALSE(g_Player->m_ToolTop->isVisible()) << "no monster ahead: no weapon";
    g_Player->SetAllImage("Axe_Droit", false, false);
    EXPECT_EQ("m_axe_Droit", Picture(g_Player->m_ToolTop)) << "the tool instead";

    PutMonster(2, 1, 1);
    g_Player->SetAllImage("Attack_Droit", false, false);
    EXPECT_EQ("m_weapon_51_Attack_Droit", Picture(g_Player->m_ToolBottom));
    EXPECT_TRUE(g_Player->m_ToolTop->isVisible());
    // The picture name says down but m_Direction is still 1, so the monster is looked for at (2,1)
    // and found. The name only picks which weapon picture is shown.
    g_Player->SetAllImage("Attack_Devant", false, false);
    EXPECT_EQ("m_weapon_51_Attack_Devant", Picture(g_Player->m_ToolBottom)) << "the facing decides the cell";

    // The net held in front of a plain chicken catches it: no weapon.
    Tile(2, 1)->m_Monster = nullptr;
    // Monster 6 is the chicken. The tile's pointer is cleared before each new monster is placed,
    // so that just one creature decides the outcome.
    PutMonster(2, 1, 6);
    Give(2835, 1);
    g_GamePlayerData->m_CurrentItem = 2835;
    g_Player->SetAllImage("Attack_Droit", false, false);
    EXPECT_FALSE(g_Player->m_ToolTop->isVisible());
    Tile(2, 1)->m_Monster = nullptr;
    // The net is still the current item and the facing has not changed, so the variant flag, the
    // last argument, is the only difference from the case before.
    PutMonster(2, 1, 6, true);
    g_Player->SetAllImage("Attack_Droit", false, false);
    EXPECT_TRUE(g_Player->m_ToolTop->isVisible()) << "a variant is fought";
}

TEST_F(PlayerImageTest, SomeHelmsHideTheHair)
{
    Load(k_Field, 1, 1);
    // Two more helms of the hair rule, defined here.
    for (int id : {154, 160})
    {
        // The reference stands for the entry in m_Objects itself, so the delete and the assignment
        // replace the game's own definition rather than a local copy. Deleting a null entry does
        // nothing, so this also works for an id that had no object.
        c_ObjectList*& helm = g_Game->m_Objects[id];
        delete helm;
        helm = new c_ObjectList(id);
        helm->m_Type = 24;
    }
    // Helms 151 and 160 hide the hair, 152 and 154 leave it, and -1 empties the slot. In this
    // order the hair goes off, on, on, off and on, so hiding and bringing it back are both
    // exercised.
    struct s_Case
    {
        int helm;
        bool hair;
    } cases[] = {{151, false}, {152, true}, {-1, true}, {160, false}, {154, true}};
    for (const s_Case& c : cases)
    {
        Equip(2, c.helm);
        g_Player->SetAllImage("Arret_Devant", false, false);
        EXPECT_EQ(c.hair, g_Player->m_HairTop->isVisible()) << c.helm;
        EXPECT_EQ(c.hair, g_Player->m_HairBottom->isVisible()) << c.helm;
        EXPECT_EQ(c.helm >= 0, g_Player->m_HelmTop->isVisible()) << c.helm;
    }
    Equip(2, 151);
    g_Player->SetAllImage("Marche_Devant", false, false);
    EXPECT_EQ("m_helm_151_Marche_Devant", Picture(g_Player->m_HelmTop));
    Equip(2, -1);
    // A different animation is asked for on purpose. Had the helm layer been refreshed, its name
    // would now end in Arret_Droit, so the unchanged Marche_Devant shows that an empty slot only
    // hides the sprite.
    g_Player->SetAllImage("Arret_Droit", false, false);
    EXPECT_EQ("m_helm_151_Marche_Devant", Picture(g_Player->m_HelmTop)) << "an emptied slot keeps its old picture";
    EXPECT_FALSE(g_Player->m_HelmTop->isVisible());
}

TEST_F(PlayerImageTest, OnWaterTheShipCarriesTheRiderAndTheCanoeSitsBetweenTheHalves)
{
    Load(k_Field, 2, 2);
    // With both boats carried the ship wins, and it hides the rider's holders. The canoe keeps
    // them visible and is drawn at 0.3, on depth 1 as well as depth 2. Aboard, the body stands
    // instead of walking. No boat appears without one in the backpack, on the lily pad at (2,3) or
    // on land at (1,1).
    struct s_Case
    {
        int x, y;
        int ship, canoe;
        const char* vehicle;
        float z;
        bool holders;
        const char* body;
    } cases[] = {
        {2, 2, 1, 1, "Marche_Droit_Ship", 0.2f, false, "m_body_0_Arret_Droit"},
        {2, 2, 0, 1, "Marche_Droit_Canoe", 0.3f, true, "m_body_0_Arret_Droit"},
        {4, 2, 0, 1, "Marche_Droit_Canoe", 0.3f, true, "m_body_0_Arret_Droit"},
        {2, 2, 0, 0, nullptr, 0.0f, true, "m_body_0_Marche_Droit"},
        {2, 3, 1, 1, nullptr, 0.0f, true, "m_body_0_Marche_Droit"},
        {1, 1, 1, 1, nullptr, 0.0f, true, "m_body_0_Marche_Droit"},
    };
    for (const s_Case& c : cases)
    {
        // Items 505 and 504 are the ship and the canoe. The whole stock of both is removed first,
        // because anything given in an earlier case would still be carried and could change which
        // boat is shown.
        Backpack().RemoveItem(505, Backpack().GetItemAmountTotal(505), -1, false);
        Backpack().RemoveItem(504, Backpack().GetItemAmountTotal(504), -1, false);
        if (c.ship)
            Give(505, 1);
        if (c.canoe)
            Give(504, 1);
        // The position has to be set before SetAllImage, which chooses the boat from the tile the
        // avatar is on at the moment of the call.
        g_Player->SetPlayerPosX(c.x);
        g_Player->SetPlayerPosY(c.y);
        g_Player->SetAllImage("Marche_Gauche", false, false);
        std::string at = std::to_string(c.x) + "," + std::to_string(c.y) + " ship " + std::to_string(c.ship);
        EXPECT_EQ(c.vehicle != nullptr, g_Player->m_VehicleSprite->isVisible()) << at;
        EXPECT_EQ(c.vehicle != nullptr, g_Player->m_BoatShown) << at;
        if (c.vehicle != nullptr)
        {
            EXPECT_EQ(c.vehicle, Picture(g_Player->m_VehicleSprite)) << at;
            EXPECT_FLOAT_EQ(c.z, g_Player->m_VehicleSprite->getGlobalZOrder()) << at;
        }
        EXPECT_EQ(c.holders, g_Player->m_TopNode->isVisible()) << at;
        EXPECT_EQ(c.body, Picture(g_Player->m_BodyBottom)) << at;
        EXPECT_FALSE(g_Player->m_ToolTop->isVisible()) << at;
    }
    // On a boat the tools stay away.
    g_Player->SetPlayerPosX(2);
    g_Player->SetPlayerPosY(2);
    // The last case left both boats in the backpack, so moving back to (2,2) is enough to be
    // aboard. The tool is dropped and the body falls back to standing.
    g_Player->SetAllImage("Pickaxe_Droit", false, false);
    EXPECT_FALSE(g_Player->m_ToolTop->isVisible());
    EXPECT_EQ("m_body_0_Arret_Droit", Picture(g_Player->m_BodyBottom));
}

TEST_F(PlayerImageTest, WalkingEndsTheWaitForABiteButNotTheCatchBeingShown)
{
    Load(k_Field, 1, 1);
    // A running timer without a catch means the line is out and waiting. Standing keeps that stage
    // and shows the line for 1.5 seconds a cycle, whereas a walking picture sets the timer to zero
    // and takes the line away.
    g_Player->m_FishingTimer = 3.0f;
    g_Player->SetAllImage("Arret_Devant", false, false);
    EXPECT_TRUE(g_Player->m_FishingShown);
    EXPECT_TRUE(g_Player->m_FishingSprite->isVisible());
    EXPECT_EQ("Arret_Devant_Fishing", Picture(g_Player->m_FishingSprite));
    EXPECT_FLOAT_EQ(0.5f, g_Player->m_FishingSprite->getGlobalZOrder()) << "the line in front, facing down";
    EXPECT_FLOAT_EQ(1.5f, g_Player->m_BottomNode->m_AnimationDuration);
    EXPECT_TRUE(g_Player->SameAnimation("Arret_Devant"));

    g_Player->SetAllImage("Marche_Droit", false, false);
    EXPECT_EQ(0.0f, g_Player->m_FishingTimer);
    EXPECT_FALSE(g_Player->m_FishingSprite->isVisible());
    EXPECT_FALSE(g_Player->m_FishingShown);

    // With m_FishCaught set, the same walking picture no longer cancels anything: the timer keeps
    // its 1.7 and the catch stage plays with a duration of 2 seconds.
    g_Player->m_FishingTimer = 1.7f;
    g_Player->m_FishCaught = true;
    g_Player->m_CaughtItemID = 3030;
    g_Player->SetAllImage("Marche_Droit", false, false);
    EXPECT_FLOAT_EQ(1.7f, g_Player->m_FishingTimer);
    EXPECT_TRUE(g_Player->m_FishingShown);
    EXPECT_FLOAT_EQ(2.0f, g_Player->m_BottomNode->m_AnimationDuration);
    EXPECT_TRUE(g_Player->m_CaughtItemSprite->isVisible());
    EXPECT_EQ("trout", Picture(g_Player->m_CaughtItemSprite));
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_CaughtItemSprite->getTextureRect().size.height) << "revealed by the frame";
    int k = TilePixels();
    // The product is formed before the division, so the integer arithmetic keeps the offset: for k
    // = 64, 95 * 64 / 96 is 63 and 80 * 64 / 96 is 53. The holder's position is cut to whole
    // pixels before the offset is added.
    EXPECT_EQ(static_cast<int>(g_Player->m_BottomNode->getPositionX()) + 95 * k / 96, g_Player->m_CaughtItemX);
    EXPECT_EQ(static_cast<int>(g_Player->m_BottomNode->getPositionY()) + 80 * k / 96, g_Player->m_CaughtItemY);

    // A catch the game does not define shows nothing.
    g_Player->m_CaughtItemID = 9999;
    // The trout was visible just before, so this also checks that an unknown item hides the sprite
    // instead of leaving the previous catch on screen.
    g_Player->SetAllImage("Arret_Devant", false, false);
    EXPECT_FALSE(g_Player->m_CaughtItemSprite->isVisible());
}

TEST_F(PlayerImageTest, MissingPicturesAreReportedTenTimesAndLongNamesAreRefused)
{
    Load(k_Field, 1, 1);
    // A body the pack draws no picture of.
    g_UserData->m_Body = 9;
    // Twelve calls ask for missing pictures more than ten times, so the count of exactly 10 can
    // only come from a cap. The picture name is still recorded on the layer although no texture
    // was found.
    for (int i = 0; i < 12; ++i)
        g_Player->SetAllImage("Work_Droit", false, false);
    EXPECT_EQ(10, SpriteNoTextureReports());
    EXPECT_LE(Stats("NoTexture"), 10);
    EXPECT_EQ("m_body_9_Work_Droit", Picture(g_Player->m_BodyTop)) << "the other layers go on";

    // This name has 106 characters and is refused before anything changes, so m_CurrentAnim keeps
    // the earlier Work_Droit. Two refusals leave the statistic at 1, which shows it is not sent
    // again for the repeat.
    std::string longName = "Arret_" + std::string(100, 'D');
    g_Player->SetAllImage(longName.c_str(), true, false);
    g_Player->SetAllImage(longName.c_str(), true, false);
    EXPECT_STREQ("Work_Droit", g_Player->m_CurrentAnim) << "refused whole";
    EXPECT_EQ(1, Stats("PlayerPictureNameTooLong"));
    // A name that fits whose layer names do not: those layers are left as they were.
    std::string fitting = "Arret_" + std::string(88, 'D');
    // At 94 characters the name itself is accepted, but the prefix "m_body_9_" brings the body
    // layer's name to 103, which is too long. The current animation and a layer's picture can
    // therefore differ after such a call.
    g_Player->SetAllImage(fitting.c_str(), false, false);
    EXPECT_STREQ(fitting.c_str(), g_Player->m_CurrentAnim);
    EXPECT_EQ("m_body_9_Work_Droit", Picture(g_Player->m_BodyTop));
}

TEST_F(PlayerImageTest, SameAnimationAlsoAsksForTheBoatAndTheLine)
{
    Load(k_Field, 1, 2);
    g_Player->SetAllImage("Marche_Droit", false, false);
    EXPECT_TRUE(g_Player->SameAnimation("Marche_Droit"));
    // Left and right share their pictures, yet they count as different animations because the
    // requested names are compared. SameAnimationNoDir leaves the direction out.
    EXPECT_FALSE(g_Player->SameAnimation("Marche_Gauche"));
    EXPECT_TRUE(g_Player->SameAnimationNoDir("Marche"));
    // The timer is set without redrawing, so the name still matches but the shown state does not.
    // SameAnimation must answer false here, or a caller relying on it would skip the redraw that
    // brings out the line.
    g_Player->m_FishingTimer = 2.5f;
    EXPECT_FALSE(g_Player->SameAnimation("Marche_Droit")) << "a line is expected now";
    g_Player->m_FishingTimer = 0.0f;
    Give(504, 1);
    // Owning the canoe changes nothing on land at x 1. At x 2 the tile is water and no boat has
    // been drawn yet, so the answer is false until SetAllImage runs again.
    g_Player->SetPlayerPosX(2);
    EXPECT_FALSE(g_Player->SameAnimation("Marche_Droit")) << "a boat is expected on water";
    g_Player->SetAllImage("Marche_Droit", false, false);
    EXPECT_TRUE(g_Player->SameAnimation("Marche_Droit"));
    g_Player->ResetPlayerAnim();
    EXPECT_STREQ("Arret_Devant", g_Player->m_CurrentAnim);
    EXPECT_EQ(2, g_Player->m_Direction);
}

TEST_F(PlayerImageTest, PicturesOfTheAvatarStandingWalkingLeftInACanoeAndInTheBalloon)
{
    // The pond covers x 4 to 5 and y 2 to 3, and the avatar starts beside it. Each Snapshot
    // follows a SetAllImage, since moving the avatar or setting the balloon flag does not by
    // itself choose new pictures.
    Load({"........", "........", "....11..", "....11..", "........"}, 3, 2);
    g_Player->SetAllImage("Arret_Devant", true, false);
    Snapshot("player_standing");
    g_Player->SetAllImage("Marche_Gauche", false, false);
    Snapshot("player_left");
    Give(504, 1);
    g_Player->SetPlayerPosX(4);
    g_Player->SetAllImage("Marche_Droit", false, false);
    Snapshot("player_canoe");
    // The canoe is still in the backpack, so the avatar is put back on dry ground to have the
    // balloon as the only vehicle in question.
    g_Player->SetPlayerPosX(2);
    g_GamePlayerData->m_IsInBalloon = true;
    g_Player->SetPlayerPosY(2);
    g_Player->SetAllImage("Marche_Droit", false, false);
    Snapshot("player_balloon");
    EXPECT_TRUE(g_Player->m_BalloonShadow->isVisible());
}
