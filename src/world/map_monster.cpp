// A monster on the map: its making from the spawn point, its two-part
// pictures, its glow or cage and its health bar.
#include "world/map_monster.h"

#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "engine/clock.h"
#include "engine/gl_program.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "records/record_validation.h"
#include "ui/resources.h"
#include "world/map.h"

namespace
{
// Builds a monster's sprite from its spawn point and keeps its picture, its place and its health
// bar in line with its state. The constructor looks up the definition, sets the picture, rolls the
// hit points and hangs the glow on; the picture has to come before the glow, which is centred on
// the picture's size. A monster drawn in two parts shows the lower half itself and the upper half
// as a child sprite. Without a definition the sprite stays bare with 0 hit points.
const float k_MonsterZ = 0.08f;
const float k_TwoPartZ = 0.1f;
const float k_TopZ = 0.41f;
const float k_HealthBarZ = 2.0f;
const float k_GlowPeriod = 0.5f;
const int k_NameSize = 200;

// The three picture reports of all monsters share one flag: one a run.
bool g_MonsterImageReported = false;

void ReportMissingPicture(const char* name, int number)
{
    // Without the resources nothing can be looked up, so nothing is reported and the flag stays
    // free for a real finding.
    if (!g_Resources || g_Resources->IsImageExist(name) || g_MonsterImageReported)
        return;
    g_MonsterImageReported = true;
    ReportStat("ImageCorrupted", number);
}

float Scale() { return static_cast<float>(g_GlobalScalingGame); }
// A cell's side in scaled pixels: a g_TileSize of 64 at scaling 2 gives 128.
float TileSize() { return static_cast<float>(g_TileSize * g_GlobalScalingGame); }

// The glow under the monster, if its kind or variant has one.
struct s_GlowKind
{
    const char* m_Picture;
    float m_Z;
    float m_DY;
    float m_Opacity;
};

bool GlowOf(c_MonsterList* definition, bool variant, s_GlowKind& glow)
{
    // The first match wins: a chicken gets its cage even as a variant, and a boss that is also a
    // variant shows the rare glow. The cage's 0.09 lies just above a one-part monster's 0.08, the
    // glows' 0.0 below it.
    if (definition->m_Chicken)
        glow = {"tiny_cage", 0.09f, -16.0f, 1.0f};
    else if (variant)
        glow = {"rare_glow", 0.0f, 3.0f, 0.5f};
    else if (definition->m_Boss)
        glow = {"boss_glow", 0.0f, 5.0f, 0.5f};
    else
        return false;
    return true;
}
}

c_MapMonster::c_MapMonster(c_SpawnMonster* spawn) : m_Spawn(spawn)
{
    c_MonsterList* definition = Definition();
    if (!definition)
        return;
    float unit = static_cast<float>(g_TileSize) * Scale();
    setPosition(static_cast<float>(definition->m_OffsetX) * unit, static_cast<float>(definition->m_OffsetY) * unit);
    SetMonsterImage(definition->GetResource(), static_cast<float>(definition->m_AnimationSpeed));
    m_HP = definition->GetHP();
    if (!definition->m_Boss)
    {
        // r is a percentage from -20 to 20: 50 hit points with r = -13 give 50 - 6 = 44, as the
        // division drops the fraction. Bosses skip this and keep the defined number.
        int64_t r = eng::Random::next() % 41 - 20;
        m_HP += static_cast<int32_t>((m_HP * r) / 100);
    }
    m_MaxHP = m_HP;
    MakeGlow(definition);
}

c_MapMonster::~c_MapMonster()
{
    // The children come off first, so that none of the three sprites is deleted while it still
    // hangs here; those not made are null, which delete accepts.
    removeAllChildrenWithCleanup(true);
    delete m_HealthBar;
    delete m_TopSprite;
    delete m_GlowSprite;
}

c_MonsterList* c_MapMonster::Definition() const
{
    if (!g_Game || !m_Spawn)
        return nullptr;
    // Looked up anew on each call, and with find, so that an unknown id adds no entry to the
    // table.
    auto found = g_Game->m_Monsters.find(m_Spawn->GetMonsterID(true));
    return found == g_Game->m_Monsters.end() ? nullptr : found->second;
}

void c_MapMonster::MakeGlow(c_MonsterList* definition)
{
    setGlobalZOrder(definition->m_UseTop ? k_TwoPartZ : k_MonsterZ);
    s_GlowKind kind;
    if (!GlowOf(definition, m_Spawn->m_Variant != 0, kind))
        return;
    m_GlowSprite = new c_Sprite(kind.m_Picture, k_GlowPeriod, true);
    m_GlowSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_GlowSprite->setGlobalZOrder(kind.m_Z);
    const eng::Size& size = getContentSize();
    m_GlowSprite->setPosition(size.width * 0.5f, size.height * 0.5f + kind.m_DY);
    m_GlowSprite->SetOpacity(kind.m_Opacity);
    m_GlowSprite->setVisible(true);
    addChild(m_GlowSprite);
}

void c_MapMonster::SetMonsterImage(const char* name, float period)
{
    c_MonsterList* definition = Definition();
    if (!definition)
    {
        int monsterID = m_Spawn ? m_Spawn->GetMonsterID(true) : 0;
        ReportStat("SetMonsterImageNull", monsterID);
        ReportStat("SetMonsterImageNull", g_Game && g_Game->m_CurrentMap ? g_Game->m_CurrentMap->m_TemplateID : -1);
        return;
    }
    if (!name)
        name = "";
    if (!definition->m_UseTop)
    {
        m_AnimationDuration = period;
        ReportMissingPicture(name, 11);
        SetImage(name, false, false);
        return;
    }
    setGlobalZOrder(k_TwoPartZ);
    // Made once and kept: later pictures, such as the moving one, are set on the same sprite.
    if (!m_TopSprite)
    {
        m_TopSprite = new c_Sprite();
        m_TopSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        m_TopSprite->setGlobalZOrder(k_TopZ);
        addChild(m_TopSprite);
    }
    char top[k_NameSize];
    char bottom[k_NameSize];
    const char* cut = strstr(name, "_bottom");
    if (cut)
    {
        // "_bottom" has 7 characters: for "slime_bottom" keep is 12 - 7 = 5, so the halves are
        // "slime_top" and "slime_bottom". A bare "slime" gets both endings below.
        int keep = static_cast<int>(strlen(name)) - 7;
        snprintf(top, sizeof(top), "%.*s_top", keep < 0 ? 0 : keep, name);
        snprintf(bottom, sizeof(bottom), "%s", name);
    }
    else
    {
        snprintf(top, sizeof(top), "%s_top", name);
        snprintf(bottom, sizeof(bottom), "%s_bottom", name);
    }
    m_AnimationDuration = period;
    m_TopSprite->m_AnimationDuration = period;
    ReportMissingPicture(top, 31);
    ReportMissingPicture(bottom, 32);
    m_TopSprite->SetImage(top, false, false);
    SetImage(bottom, false, false);
}

void c_MapMonster::SetPosX(int x)
{
    c_MonsterList* definition = Definition();
    m_PosX = static_cast<int16_t>(x);
    // m_PixelX leaves the definition's offset out, because MoveStep divides it by the cell size to
    // find the column. With cells of 96 pixels, column 5 gives 480, and an offset of one cell puts
    // the sprite at 576.
    m_PixelX = static_cast<float>(x) * TileSize();
    float offset = definition ? static_cast<float>(definition->m_OffsetX) * static_cast<float>(g_TileSize) * Scale() : 0;
    setPositionX(m_PixelX + offset);
}

void c_MapMonster::SetPosY(int y)
{
    c_MonsterList* definition = Definition();
    m_PosY = static_cast<int16_t>(y);
    m_PixelY = static_cast<float>(y) * TileSize();
    float offset = definition ? static_cast<float>(definition->m_OffsetY) * static_cast<float>(g_TileSize) * Scale() : 0;
    setPosition(getPositionX(), m_PixelY + offset);
}

void c_MapMonster::IsAttacked()
{
    if (!m_HealthBar)
    {
        m_HealthBar = new c_Sprite("monster_life", 0.0f, false);
        m_HealthBar->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_HealthBar->setVisible(false);
        m_HealthBar->setGlobalZOrder(k_HealthBarZ);
        addChild(m_HealthBar);
    }
    const eng::Size& size = getContentSize();
    m_HealthBar->setPosition(size.width * 0.5f, size.height * 0.5f - 22.0f);
    m_HealthBar->setVisible(true);
    // No hit points to measure against: a bar of one step.
    int e = m_MaxHP > 0 ? static_cast<int>((16.0f * static_cast<float>(m_HP)) / static_cast<float>(m_MaxHP)) : 1;
    // The bar is stretched in up to 16 whole steps: 30 of 100 hit points give 4.8, cut to 4.
    // Anything under 2 shows as one step, and at 0 the bar is hidden below.
    m_HealthBar->setScaleX(static_cast<float>(e < 2 ? 1 : e));
    if (m_HP < 1)
    {
        m_HealthBar->setVisible(false);
        if (m_GlowSprite)
            m_GlowSprite->setVisible(false);
    }
    // PostFrame counts both down; a new hit during a shake starts the count again.
    m_ShakeCount = 9;
    m_HitTimer = 0.1f;
}

void c_MapMonster::resetShaders(float)
{
    eng::GLProgram* program =
        eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP);
    setGLProgram(program);
    // The upper half is a sprite of its own and needs the program set on it too.
    if (m_TopSprite)
        m_TopSprite->setGLProgram(program);
}
