// The pieces of dressing a cell carries: the cave preview over an overworld
// entrance, the villager's bubble, the tutorial hand, the seed's watering and
// the damage-over-time effect. Every piece is owned by the cell.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "records/game_data.h"
#include "records/user_data.h"
#include "ui/owned_text.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Builds, shows and deletes the extra sprites a cell carries. Reads go through Dressing(), which
// yields a shared empty record when the cell has none, while code that adds a piece calls
// OwnDressing(), which makes the record first. Most pieces hang on the cell's base sprite and are
// still kept by the cell when there is none; the bubble hangs on the map's second-layer node
// instead. A piece is deleted before its pointer is replaced, so each kind exists at most once per
// cell. The cave preview is drawn once into a texture, after which only its visibility changes
// until it is rebuilt.
const float k_PourLength = 1.5f;
const float k_PourZ = 0.4f;
const float k_PourY = -25.0f;
const float k_PourTime = 1.4f;
const float k_DoTLength = 2.0f;
const float k_HandLength = 1.0f;
const float k_HandZ = 2.0f;
const float k_BubbleZ = 1.0f;
const int k_PreviewWidth = 88;
const int k_PreviewHeight = 48;
const size_t k_MaxPreviewItems = 12;
const int k_ItemsPerRow = 4;
const float k_PreviewZ = 0.9f;
const float k_PreviewOpacity = 0.7f;

// Tells whether the game's seed list holds this pointer; SetSeed uses it to decide whether a
// replaced seed may be deleted.
bool IsListedSeed(c_SeedList* seed)
{
    return g_Game && std::find(g_Game->m_Seeds.begin(), g_Game->m_Seeds.end(), seed) != g_Game->m_Seeds.end();
}

// A dressing sprite: empty, then its animation length, loop flag and picture.
c_Sprite* NewDressing(const char* picture, float length, bool loop)
{
    c_Sprite* sprite = new c_Sprite();
    sprite->m_AnimationDuration = length;
    sprite->m_Loop = loop;
    sprite->SetImage(picture, false, false);
    return sprite;
}

// The pointer is taken by reference and nulled, so a second call on the same field does nothing.
void DeleteSprite(c_Sprite*& sprite)
{
    // Deleting takes the sprite off its parent as well.
    delete sprite;
    sprite = nullptr;
}

// What a cave behind the entrance holds: the visible objects and the drops
// of its monsters but the bosses. With markBoss (a further map behind the
// cave) a boss there sets boss.
void CollectCaveItems(c_MapTemplate* cave, bool markBoss, std::vector<int>& items, bool& boss)
{
    // Ids are appended without regard to duplicates; GenerateCaveElements removes them after all
    // maps are collected.
    for (const MapTemplateSpawn& spawn : cave->m_ObjectsPossibility)
    {
        auto object = g_Game->m_Objects.find(spawn.m_ID);
        if (object != g_Game->m_Objects.end() && object->second && !object->second->m_Hidden)
            items.push_back(spawn.m_ID);
    }
    for (const MapTemplateSpawn& spawn : cave->m_MonstersPossibility)
    {
        auto found = g_Game->m_Monsters.find(spawn.m_ID);
        if (found == g_Game->m_Monsters.end() || !found->second)
            continue;
        c_MonsterList* monster = found->second;
        if (!monster->m_Boss)
            items.insert(items.end(), monster->m_DropID.begin(), monster->m_DropID.end());
        else if (markBoss)
            boss = true;
    }
}

// Draws the sprite into the open render texture and keeps it in the list.
void DrawKept(c_Sprite* sprite, std::list<c_Sprite*>& kept)
{
    // The zero anchor makes a position the sprite's lower left corner, which the preview's grid
    // relies on. Call this only between the target's begin and end; the kept sprites are deleted
    // by RemoveCaveElements.
    sprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    sprite->setGlobalZOrder(0.0f);
    sprite->setVisible(true);
    sprite->visit();
    kept.push_back(sprite);
}

bool IsShopType(int type) { return (type >= 1 && type <= 4) || type == 7; }
}

// --- cave preview ---

void c_Tile::GenerateCaveElements()
{
    // Only a cell with no map set, or on the map with template 0, gets a preview.
    if (m_Map && m_Map->m_TemplateID != 0)
        return;
    // Removal comes before the checks below, so a cell that is no longer an entrance also loses
    // its old preview.
    RemoveCaveElements();
    if (!m_IsTransition || !g_Game)
        return;
    c_MapTemplate* cave = g_Game->GetMapTemplate(m_TransitionTemplateID);
    if (!cave || cave->m_Type != MapTemplateType_Cave)
        return;
    std::vector<int> items;
    bool boss = false;
    // With markBoss false, a boss in the first cave adds neither its drops nor a marker.
    CollectCaveItems(cave, false, items, boss);
    std::string bossName;
    if (m_SubsequentEntrances)
    {
        for (const s_SubsequentEntrance& entrance : *m_SubsequentEntrances)
        {
            c_MapTemplate* further = g_Game->GetMapTemplate(entrance.m_TemplateID);
            bool furtherBoss = false;
            if (further)
                CollectCaveItems(further, true, items, furtherBoss);
            if (!furtherBoss)
                continue;
            // When several further maps hold a boss, the last one in the list names the marker.
            boss = true;
            bossName = entrance.m_Name;
        }
    }
    // unique drops only neighbouring equals, so the ids are sorted first: 7, 3, 7 becomes 3, 7.
    // The cut to twelve then keeps the lowest ids and fits three rows of four.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    items.resize(std::min(items.size(), k_MaxPreviewItems));
    DrawCavePreview(items, boss, bossName);
}

void c_Tile::DrawCavePreview(const std::vector<int>& items, bool boss, const std::string& bossName)
{
    eng::RenderTexture* target = eng::RenderTexture::create(k_PreviewWidth, k_PreviewHeight);
    if (!target)
        return;
    // Keeps the target alive until its picture has been taken out; the release after newImage
    // matches it.
    target->retain();
    s_TileDressing& dressing = OwnDressing();
    int n = static_cast<int>(items.size());
    // Rounds up: 5 items need (5 + 3) / 4 = 2 rows. The start height centres the rows in the 48
    // pixels, as each row first steps down 16: one row lies at 16, two at 24 and 8, three at 32,
    // 16 and 0.
    int rows = (n + k_ItemsPerRow - 1) / k_ItemsPerRow;
    int h = rows == 1 ? 32 : (rows == 2 ? 40 : 48);
    target->begin();
    if (boss)
    {
        // The kill state is baked into the picture, so a boss killed later shows only after
        // GenerateCaveElements runs again.
        bool killed = g_GameData && g_GameData->IsBossKilled(bossName);
        c_Sprite* marker = NewDressing(killed ? "boss_killed" : "boss_not_killed", 0.0f, false);
        marker->setPosition(1.0f, 12.0f);
        marker->SetOpacity(k_PreviewOpacity);
        DrawKept(marker, dressing.m_CaveElementSprites);
    }
    int column = 0;
    for (int i = 0; i < n; ++i)
    {
        if (i % k_ItemsPerRow == 0)
        {
            h -= 16;
            int left = n - i;
            // A full row starts at 24 and runs 24, 40, 56, 72, leaving the left side to the boss
            // marker. A shorter row is centred in the same span: one item lies at 48, two at 40
            // and 56, three at 32, 48 and 64.
            column = left >= k_ItemsPerRow ? 24 : 56 - 8 * left;
        }
        else
        {
            column += 16;
        }
        c_Sprite* background = NewDressing("background_cave_item", 0.0f, false);
        background->setPosition(static_cast<float>(column), static_cast<float>(h));
        background->SetOpacity(k_PreviewOpacity);
        DrawKept(background, dressing.m_CaveElementSprites);
        // A drop without definition keeps its background but shows no icon.
        c_ObjectList* object = FindObjectDefinition(items[static_cast<size_t>(i)]);
        if (!object)
            continue;
        c_Sprite* icon = NewDressing(object->GetIconResource(), 0.0f, false);
        icon->setPosition(static_cast<float>(column), static_cast<float>(h));
        icon->setScale(0.5f);
        if (icon->getTexture())
            icon->getTexture()->setAntiAliasTexParameters();
        DrawKept(icon, dressing.m_CaveElementSprites);
    }
    target->end();
    // The image must outlive the texture that shows its pixels, so the cell holds it until
    // RemoveCaveElements has deleted the preview.
    dressing.m_CaveElementImage = target->newImage();
    target->release();
    eng::Texture2D* texture = new eng::Texture2D();
    // The texture shows the kept picture itself, with no copy of its pixels.
    texture->showImage(dressing.m_CaveElementImage);
    texture->setAliasTexParameters();
    dressing.m_CaveElement = new c_Sprite();
    dressing.m_CaveElement->initWithTexture(texture, eng::Rect(eng::Vec2(), texture->getContentSize()));
    // The preview's sprite holds the texture from now on.
    texture->release();
    dressing.m_CaveElementTexture = texture;
    dressing.m_CaveElement->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    dressing.m_CaveElement->setGlobalZOrder(k_PreviewZ);
    ShowCaveElement();
    // Without a base sprite the finished preview stays with the cell, unattached and unpositioned.
    if (!m_Sprite)
        return;
    m_Sprite->addChild(dressing.m_CaveElement);
    dressing.m_CaveElement->setPosition(4.0f, -20.0f);
}

void c_Tile::ShowCaveElement()
{
    c_Sprite* preview = Dressing().m_CaveElement;
    if (!preview)
        return;
    // The zone is looked up by the transition's name, so an entrance without a name stays hidden.
    // The account setting must be on as well.
    bool explored = g_GameData && m_TransitionName && g_GameData->IsZoneExplored(m_TransitionName);
    preview->setVisible(explored && g_UserData && g_UserData->m_ShowCaveElements);
}

void c_Tile::RemoveCaveElements()
{
    if (!m_Dressing)
        return;
    s_TileDressing& dressing = *m_Dressing;
    // Deleting the preview takes it off the base sprite and lets the texture go.
    DeleteSprite(dressing.m_CaveElement);
    if (dressing.m_CaveElementImage)
        dressing.m_CaveElementImage->release();
    dressing.m_CaveElementImage = nullptr;
    // Only the pointer is cleared: the cell gave up its reference to the texture when the preview
    // sprite took it over.
    dressing.m_CaveElementTexture = nullptr;
    for (c_Sprite* sprite : dressing.m_CaveElementSprites)
        delete sprite;
    dressing.m_CaveElementSprites.clear();
}

// --- the villager's bubble ---

void c_Tile::RemoveDialogBubble()
{
    if (m_Dressing)
        DeleteSprite(m_Dressing->m_DialogBubble);
}

// Overwrites m_DialogBubble without deleting it, so the caller must have removed any earlier
// bubble or checked that there is none.
void c_Tile::MakeBubble(const char* picture, bool shop)
{
    c_Map* map = OwnerMap();
    if (!map || !map->m_Layer2Node)
        return;
    int p = g_TileSize;
    int s = g_GlobalScalingGame;
    c_Sprite* bubble = NewDressing(picture, 0.0f, false);
    OwnDressing().m_DialogBubble = bubble;
    bubble->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    map->m_Layer2Node->addChild(bubble);
    // Positions are in map pixels because the parent is the layer node. At tile 96 and scale 1,
    // cell (2, 3) puts a dialog bubble at (232, 203) and a shop bubble at (192, 163). The integer
    // divisions round down on smaller tiles: 40 * 32 / 96 is 13.
    float x = shop ? static_cast<float>(p * m_PosX * s) : static_cast<float>((40 * p / 96 + p * m_PosX) * s);
    float y = shop ? static_cast<float>((p * m_PosY - 125 * p / 96) * s) : static_cast<float>((p * m_PosY - 85 * p / 96) * s);
    bubble->setPositionX(x);
    // The plain engine y, as the second-layer node counts it.
    bubble->setPosition(eng::Vec2(bubble->getPosition().x, y));
    bubble->setScale(static_cast<float>(s));
    bubble->setGlobalZOrder(k_BubbleZ);
}

void c_Tile::SetDialogBubble()
{
    if (!m_NPC)
        return;
    bool big = g_TileSize == 96;
    int type = m_NPC->m_NPCType;
    // Shop bubbles are rebuilt on each call, whereas a dialog bubble already in place is kept.
    if (IsShopType(type) || type == 6)
    {
        RemoveDialogBubble();
        if (type == 6)
            MakeBubble(big ? "shop_token" : "shop_token_small", true);
        else
            MakeBubble(big ? "shop_bubble" : "shop_bubble_small", true);
        return;
    }
    // Type 5 skips the quest test and gets its dialog bubble regardless.
    if (type != 5)
    {
        c_Quest* quest = FindQuestByID(m_NPC->GetQuest());
        // No quest ready: the bubble stays as it is.
        if (!quest)
            return;
        // A repeatable quest with m_Exp below 1 takes the bubble away.
        if (quest->m_Repeat && quest->m_Exp < 1)
        {
            RemoveDialogBubble();
            return;
        }
    }
    if (!Dressing().m_DialogBubble)
        MakeBubble(big ? "dialog_bubble" : "dialog_bubble_small", false);
}

// --- the tutorial hand ---

void c_Tile::ShowHand()
{
    // The hand is placed from the base sprite's size, so it needs one; a second call keeps the
    // hand already there.
    if (!m_Sprite || Dressing().m_HandSprite)
        return;
    c_Sprite* hand = NewDressing("handarrow", k_HandLength, true);
    OwnDressing().m_HandSprite = hand;
    hand->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_Sprite->addChild(hand);
    eng::Size size = m_Sprite->getContentSize();
    hand->setPositionX(size.width / 2.0f);
    // Centred across and 12 above the middle: a 32 by 32 base sprite puts the hand at (16, 28).
    hand->setPosition(eng::Vec2(hand->getPosition().x, size.height / 2.0f + 12.0f));
    hand->setVisible(true);
    hand->setScale(0.5f);
    hand->setGlobalZOrder(k_HandZ);
}

bool c_Tile::HideHand()
{
    if (!m_Sprite || !Dressing().m_HandSprite)
        return false;
    // A non-null hand means the cell has its own dressing, since the shared empty record holds
    // none.
    DeleteSprite(m_Dressing->m_HandSprite);
    return true;
}

// --- the seed and its watering ---

c_Sprite* c_Tile::NewPourSprite(float y)
{
    c_Sprite* pour = NewDressing("pour", k_PourLength, false);
    pour->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Without a base sprite the watering sprite is still made and returned; the caller stores it
    // in the dressing.
    if (m_Sprite)
        m_Sprite->addChild(pour);
    pour->setScaleX(-1.0f);
    pour->setGlobalZOrder(k_PourZ);
    pour->setPosition(eng::Vec2(0.0f, y));
    pour->setVisible(false);
    return pour;
}

void c_Tile::SetSeed(c_SeedList* seed)
{
    // The watering sprite goes in both cases: a removed seed needs none, and a new seed gets a
    // fresh one below.
    if (m_Dressing)
        DeleteSprite(m_Dressing->m_PourSprite);
    if (!seed)
    {
        delete m_Seed;
        m_Seed = nullptr;
        return;
    }
    // A seed attached before stays when the game's seed list holds it; an
    // empty slot of the loader is held by nobody else.
    if (m_Seed && m_Seed != seed && !IsListedSeed(m_Seed))
        delete m_Seed;
    m_Seed = seed;
    OwnDressing().m_PourSprite = NewPourSprite(k_PourY);
}

void c_Tile::SetPourTimer(bool mirrored)
{
    s_TileDressing& dressing = OwnDressing();
    DeleteSprite(dressing.m_PourSprite);
    c_Sprite* pour = NewPourSprite(0.0f);
    dressing.m_PourSprite = pour;
    // The timer starts at 1.4, a little below the animation's length of 1.5.
    dressing.m_PourTimer = k_PourTime;
    // Overrides the mirrored scale and zero x that NewPourSprite sets; the x offset differs by
    // facing, 8 when mirrored and 19 otherwise.
    pour->setScaleX(mirrored ? -1.0f : 1.0f);
    pour->setPositionX(mirrored ? 8.0f : 19.0f);
    pour->setVisible(true);
    pour->m_AnimationDuration = k_PourLength;
    pour->m_Loop = false;
    pour->SetImage("pour", false, false);
}

// --- damage over time ---

void c_Tile::SetDoT(bool on, int damage, const char* image)
{
    m_DoT = on;
    // Stored in 16 bits, so damage must stay within -32768 to 32767.
    m_DoTDamage = static_cast<int16_t>(damage);
    if (m_Dressing)
        DeleteSprite(m_Dressing->m_DoTSprite);
    // Without a picture the flag and damage still apply, and any earlier effect is already gone.
    if (!image)
        return;
    s_TileDressing& dressing = OwnDressing();
    c_Sprite* effect = NewDressing(image, k_DoTLength, false);
    dressing.m_DoTSprite = effect;
    effect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The name is kept so that ShowDotAnimation can set the picture again each time it plays.
    ReplaceText(dressing.m_DoTImage, image);
    if (m_Sprite)
        m_Sprite->addChild(effect);
    effect->setPosition(16.0f, -16.0f);
    // Stays hidden until ShowDotAnimation shows it.
    effect->setVisible(false);
}

void c_Tile::ShowDotAnimation()
{
    // An effect sprite exists only after SetDoT was given a picture, so the dressing and its
    // picture name are there too.
    c_Sprite* effect = Dressing().m_DoTSprite;
    if (!effect)
        return;
    effect->m_AnimationDuration = k_DoTLength;
    effect->m_Loop = false;
    effect->SetImage(m_Dressing->m_DoTImage, false, false);
    effect->setVisible(true);
}
