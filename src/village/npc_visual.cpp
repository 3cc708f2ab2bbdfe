// The villager's two sprite sets on its cell, and its portrait.
#include <cstdio>

#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_FaceWidth = 64;
const int k_FaceHeight = 32;
const float k_FaceY = -24.0f;
const float k_UpperZ = 0.2f;
const int k_NbFacings = 4;
const int k_FrontFacing = 2;
// Indexed by m_Direction. Entries 1 and 3 share one image, which GenerateVisual mirrors for 3.
const char* const k_Standing[k_NbFacings] = {"Arret_Arriere", "Arret_Droit", "Arret_Devant", "Arret_Droit"};

const char* SexLetter(int sexe) { return sexe == 1 ? "f" : "m"; }

c_Sprite* NewHalf(const eng::Vec2& anchor)
{
    c_Sprite* sprite = new c_Sprite();
    sprite->setAnchorPoint(anchor);
    return sprite;
}

// Taking the pointer by reference lets it be cleared, so a second call deletes null, which does
// nothing.
void DeleteSprite(c_Sprite*& sprite)
{
    // A sprite still on a cell leaves its parent as it goes.
    delete sprite;
    sprite = nullptr;
}

// The cell's own map; a cell without one is on the current map.
c_Map* MapOfCell(c_Tile* tile)
{
    if (tile && tile->m_Map)
        return tile->m_Map;
    return g_Game ? g_Game->m_CurrentMap : nullptr;
}
}

void c_NPC::DestroySprites()
{
    for (c_Sprite** sprite : {&m_UpperBody, &m_LowerBody, &m_UpperShirt, &m_LowerShirt, &m_UpperPants,
                              &m_LowerPants, &m_UpperHair, &m_LowerHair})
        DeleteSprite(*sprite);
}

// Clearing both pointers makes a repeated call harmless, and GenerateFace relies on that by
// calling this before each new portrait.
void c_NPC::ReleaseFace()
{
    if (m_FaceImage)
        m_FaceImage->release();
    if (m_FaceTexture)
        m_FaceTexture->release();
    m_FaceImage = nullptr;
    m_FaceTexture = nullptr;
}

// Builds four layers (body, shirt, pants, hair), each as a lower and an upper half. The upper
// halves join the map's second layer here, while the lower ones have no parent until AddChild puts
// them on the cell. As the old sprites are deleted first, AddChild must run again after each call.
void c_NPC::GenerateVisual()
{
    DestroySprites();
    const eng::Vec2 centre(0.5f, 0.5f);
    c_Sprite** lower[] = {&m_LowerBody, &m_LowerShirt, &m_LowerPants, &m_LowerHair};
    c_Sprite** upper[] = {&m_UpperBody, &m_UpperShirt, &m_UpperPants, &m_UpperHair};
    for (c_Sprite** sprite : lower)
        *sprite = NewHalf(centre);
    c_Map* map = MapOfCell(m_Tile);
    // Without a map or a cell the upper halves are still made and given images, but they hang on
    // no node.
    c_Tile* layer2 = map && m_Tile ? map->CreateTileLayer2(m_Tile->m_PosX, m_Tile->m_PosY, -1) : nullptr;
    eng::Node* node = layer2 ? layer2->m_Sprite : nullptr;
    for (c_Sprite** sprite : upper)
    {
        *sprite = NewHalf(centre);
        if (node)
            node->addChild(*sprite);
        (*sprite)->setGlobalZOrder(k_UpperZ);
    }
    // A direction outside 0 to 3 shows the front, so it cannot index past k_Standing.
    bool known = m_Direction >= 0 && m_Direction < k_NbFacings;
    int facing = known ? m_Direction : k_FrontFacing;
    const char* animation = k_Standing[facing];
    const char* sex = SexLetter(m_Sexe);
    char names[4][100];
    // The order of names must match the lower and upper arrays, since one index serves all three.
    // Sex 1, body 2 and direction 3 give "npc_f_body_2_Arret_Droit".
    snprintf(names[0], sizeof(names[0]), "npc_%s_body_%i_%s", sex, m_Body, animation);
    snprintf(names[1], sizeof(names[1]), "npc_%s_shirt_%i_%i_%s", sex, 0, m_ShirtColor, animation);
    snprintf(names[2], sizeof(names[2]), "npc_%s_pants_%i_%i_%s", sex, 0, m_PantsColor, animation);
    snprintf(names[3], sizeof(names[3]), "npc_%s_hair_%i_%i_%s", sex, m_Hair, m_HairColor, animation);
    for (int layer = 0; layer < 4; ++layer)
    {
        c_Sprite* parts[2] = {*lower[layer], *upper[layer]};
        parts[0]->setPosition(16.0f, -20.0f);
        parts[1]->setPosition(0.0f, -28.0f);
        for (c_Sprite* part : parts)
        {
            // Facing left is facing right, mirrored.
            part->setScaleX(facing == 3 ? -0.5f : 0.5f);
            part->setScaleY(0.5f);
        }
        // Both halves use the same image name; the second argument is false for the lower half and
        // true for the upper.
        parts[0]->SetImage(names[layer], false, false);
        parts[1]->SetImage(names[layer], true, false);
    }
}

// Moves only the lower halves. The tile is stored even when null, and GenerateVisual later reads
// it to place the upper halves.
void c_NPC::AddChild(c_Tile* tile)
{
    m_Tile = tile;
    eng::Node* cell = tile ? tile->m_Sprite : nullptr;
    for (c_Sprite* sprite : {m_LowerBody, m_LowerShirt, m_LowerPants, m_LowerHair})
    {
        if (!sprite || !cell)
            continue;
        // The sprite leaves its old parent before it joins the new cell, as a node has one parent
        // at a time.
        sprite->removeFromParentAndCleanup(false);
        sprite->m_PlacedInParent = false;
        cell->addChild(sprite);
        // Replaces the position GenerateVisual gave the lower half.
        sprite->setPosition(16.0f, 12.0f);
    }
}

void c_NPC::GenerateFace()
{
    // The old portrait goes before the new target is created, so when that fails both pointers
    // stay null.
    ReleaseFace();
    eng::RenderTexture* target = eng::RenderTexture::create(k_FaceWidth, k_FaceHeight);
    if (!target)
        return;
    // Holds the target through the drawing; the release at the end gives this reference back.
    target->retain();
    target->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    const char* sex = SexLetter(m_Sexe);
    char names[3][100];
    // Portrait names have no "npc_" prefix and use the front pose whatever m_Direction is.
    snprintf(names[0], sizeof(names[0]), "%s_body_%i_Arret_Devant", sex, m_Body);
    snprintf(names[1], sizeof(names[1]), "%s_shirt_%i_%i_Arret_Devant", sex, 0, m_ShirtColor);
    snprintf(names[2], sizeof(names[2]), "%s_hair_%i_%i_Arret_Devant", sex, m_Hair, m_HairColor);
    c_Sprite* parts[6];
    target->begin();
    for (int i = 0; i < 6; ++i)
    {
        // Top halves first, then the bottom halves; a portrait has no pants.
        parts[i] = NewHalf(eng::Vec2(0.0f, 0.0f));
        // i % 3 picks body, shirt or hair, and i < 3 the top half: i = 4 draws the bottom half of
        // the shirt.
        parts[i]->SetImage(names[i % 3], i < 3, false);
        parts[i]->setPosition(0.0f, k_FaceY);
        parts[i]->setVisible(true);
        parts[i]->visit();
    }
    target->end();
    // The image stays in m_FaceImage beside the texture made from it; ReleaseFace gives up both.
    m_FaceImage = target->newImage();
    m_FaceTexture = new eng::Texture2D();
    m_FaceTexture->initWithImage(m_FaceImage);
    m_FaceTexture->setAliasTexParameters();
    // The parts were drawn by calling visit directly and never got a parent, so they are deleted
    // here.
    for (c_Sprite* part : parts)
        delete part;
    target->release();
}
