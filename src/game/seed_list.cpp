#include "game/seed_list.h"

#include "ui/sprite.h"

c_SeedList::~c_SeedList()
{
    delete m_Sprite;
    delete m_SecondLayer;
}

void c_SeedList::Init(int x, int y)
{
    m_PosX = x;
    m_PosY = y;
    m_SeedID = -1;
    m_NbSteps = 0;
    m_CurrentTime = 0.0f;
    m_PlantTimer = 0;
    m_ObjectTaken = 1;
}
