/*
 * Shows an object lying on the map as a sprite, with an optional amount label and a hand pointing
 * at it. The constructor picks the picture from a given name or from the definition and the
 * amount, and update then fades the sprite in. The label and the hand are made on request,
 * attached as children and deleted by the destructor.
 */
#include "world/map_object.h"

#include <cstdio>

#include "app/display_scale.h"
#include "engine/label.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/object_list.h"
#include "records/record_validation.h"
#include "ui/resources.h"

namespace
{
const float k_ObjectZ = 0.05f;
// Opacity per second: from 0 to full takes about 0.42 seconds.
const float k_FadeInSpeed = 2.4f;
const float k_LabelZ = 1.1f;
const float k_HandZ = 2.0f;
// Collection pieces of this type turn faster.
const int k_CollectionType = 36;
const int k_FirstCollectionID = 8500;

// Without resources to ask, each name counts as present, so the caller tries it anyway.
bool ImageExists(const char* name) { return !g_Resources || g_Resources->IsImageExist(name); }

// The picture of a pile of that many: "_15" serves piles of 21 to 25 too.
void PileName(char* name, size_t size, const char* resource, int amount)
{
    // 7 gives "_7", 12 and 23 give "_15", 18 gives "_20" and 26 gives "_30". The lower bound of 20
    // in the second test leaves 16 to 20 to the third.
    if (amount <= 10)
        snprintf(name, size, "%s_%i", resource, amount);
    else if (amount <= 15 || (amount > 20 && amount <= 25))
        snprintf(name, size, "%s_15", resource);
    else if (amount <= 20)
        snprintf(name, size, "%s_20", resource);
    else
        snprintf(name, size, "%s_30", resource);
}
}

// A null definition is allowed: the object then gets a picture only if a name is passed.
c_MapObject::c_MapObject(c_SpawnList* spawn, c_ObjectList* definition, int amount, int value, const char* picture)
    : m_Spawn(spawn), m_Definition(definition), m_Amount(amount), m_Value(value)
{
    bool collection = definition && definition->m_ID >= k_FirstCollectionID && definition->m_Type == k_CollectionType;
    m_AnimationDuration = collection ? 0.8f : 6.0f;
    ChoosePicture(picture);
    if (definition && definition->m_Hidden)
        setVisible(false);
    m_Life = 0.0f;
    // The cast drops the fraction: scaling 2 and tile size 32 give 1.5, stored as 1.
    if (definition && !definition->m_Special)
        m_Rise = static_cast<int32_t>(1.5 * g_GlobalScalingGame * g_TileSize / 64.0);
    setGlobalZOrder(k_ObjectZ);
}

// A given name wins and is set even when missing, after a report. Otherwise an amount of 1 goes
// straight to the plain picture.
void c_MapObject::ChoosePicture(const char* picture)
{
    if (picture)
    {
        if (!ImageExists(picture))
            ReportStat("ImageCorrupted", 12);
        SetImage(picture, false, false);
        return;
    }
    if (!m_Definition)
        return;
    const char* resource = m_Definition->GetResource();
    char name[100];
    if (m_Amount != 1)
    {
        PileName(name, sizeof(name), resource, m_Amount);
        // A pile picture the sheets lack falls back to the plain one.
        if (ImageExists(name))
        {
            SetImage(name, false, false);
            return;
        }
    }
    SetImage(resource, false, false);
}

c_MapObject::~c_MapObject()
{
    // Children are detached before the label and the hand are deleted, so the node keeps no
    // pointer to either.
    removeAllChildren();
    delete m_HandSprite;
    delete m_Label;
    if (g_Game)
        g_Game->ResetFirstTutorialItem(this);
}

void c_MapObject::update(float dt)
{
    float opacity = GetOpacity();
    // Fades only while m_Life is exactly 0, as the constructor leaves it. Steps of 0.1 seconds add
    // 0.24 each, and the fifth is capped at 1.
    if (opacity >= 1.0f || m_Life != 0.0f)
        return;
    opacity += k_FadeInSpeed * dt;
    SetOpacity(opacity > 1.0f ? 1.0f : opacity);
}

void c_MapObject::CreateLabel(int amount)
{
    // The first amount stays: later calls return here without changing the text.
    if (m_Label)
        return;
    char text[50];
    snprintf(text, sizeof(text), "X %i", amount);
    char font[200];
    snprintf(font, sizeof(font), "kvol_fonts/%s.fnt", "font_extra_small");
    m_Label = new eng::Label();
    m_Label->init();
    m_Label->setBMFontFilePath(font);
    m_Label->setScale(0.8f);
    m_Label->setLineSpacing(-5.0f);
    if (eng::Texture2D* atlas = m_Label->getFontTexture())
        atlas->setAliasTexParameters();
    m_Label->setWidth(100.0f);
    m_Label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    m_Label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Three digits make a wider text, so from 100 on it is set 10 further right.
    m_Label->setPosition(eng::Vec2(amount < 100 ? 44.0f : 54.0f, 16.0f));
    m_Label->setString(text);
    m_Label->setColor(eng::Color3B(0, 0, 0));
    m_Label->setOpacity(255);
    m_Label->setGlobalZOrder(k_LabelZ);
    addChild(m_Label);
}

void c_MapObject::ShowHand()
{
    if (m_HandSprite)
        return;
    m_HandSprite = new c_Sprite();
    m_HandSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    eng::Size size = getContentSize();
    // Centred across and 12 above the middle: a 64 by 64 picture puts it at 32, 44.
    m_HandSprite->setPosition(size.width * 0.5f, size.height * 0.5f + 12.0f);
    m_HandSprite->setVisible(true);
    m_HandSprite->m_AnimationDuration = 1.0f;
    m_HandSprite->m_Loop = true;
    m_HandSprite->setScale(0.5f);
    m_HandSprite->SetImage("handarrow", false, false);
    m_HandSprite->setGlobalZOrder(k_HandZ);
    addChild(m_HandSprite);
}

// Only hides the hand; the sprite lives on until the destructor.
void c_MapObject::HideHand()
{
    if (m_HandSprite)
        m_HandSprite->setVisible(false);
}
