/*
 * Fills in tile definitions, keeping the rarely used properties in a separate block that most
 * setters reach through one accessor. The accessor creates the block on first use and the template
 * deletes it. Reading never creates it, so a template without the block simply has the defaults.
 */
#include "game/tile_template.h"

c_TileTemplate::c_TileTemplate(int id)
    : m_ID(id), m_Extra(nullptr), m_Type(TileType_None), m_bbL(0), m_bbR(0), m_bbT(0), m_bbB(0), m_Block(false),
      m_Opaque(false), m_FullTop(false), m_SecondLayer(false), m_NoMonster(false)
{
}

c_TileTemplate::~c_TileTemplate() { delete m_Extra; }

s_TileTemplateExtra* c_TileTemplate::Extra()
{
    if (!m_Extra)
        m_Extra = new s_TileTemplateExtra();
    return m_Extra;
}

// 255 marks "no NPC", so a block made for another property does not count as one.
bool c_TileTemplate::HasNPC() const { return m_Extra && m_Extra->m_NPCType != 255; }

void c_TileTemplate::SetFire(bool fire) { Extra()->m_Fire = fire; }

void c_TileTemplate::SetSleep(bool sleep) { Extra()->m_Sleep = sleep; }

void c_TileTemplate::SetCantCross(int side, bool cantCross)
{
    // Checked before Extra(), so a wrong side neither writes outside the four flags nor creates
    // the block.
    if (side < 0 || side > 3)
        return;
    Extra()->m_CantCross[side] = cantCross;
}

// Stored in 16 bits, so the value must fit.
void c_TileTemplate::SetDoT(int damage) { Extra()->m_DoT = (int16_t)damage; }

void c_TileTemplate::SetObjectGathering(int object, int8_t amount)
{
    s_TileTemplateExtra* extra = Extra();
    extra->m_ObjectWhenRemoved = object;
    extra->m_GiveAmount = amount;
}

void c_TileTemplate::SetWorkbenchTool(int tool) { Extra()->m_WorkbenchTool = tool; }

void c_TileTemplate::SetSpawnObject(int object) { Extra()->m_SpawnObject = object; }

void c_TileTemplate::SetEntrance(int leadTo, int x, int y)
{
    s_TileTemplateExtra* extra = Extra();
    extra->m_LeadTo = leadTo;
    extra->m_LeadToX = (int16_t)x;
    extra->m_LeadToY = (int16_t)y;
    extra->m_Entrance = true;
}

void c_TileTemplate::SetNPC(int type, int direction)
{
    s_TileTemplateExtra* extra = Extra();
    extra->m_NPCType = (uint8_t)type;
    extra->m_NPCDirection = (uint8_t)direction;
}
