/*
 * Runs the growth of one planted seed and owns the two pictures that show it. StartGrowth sets the
 * remaining time, update counts it down, and GetTile turns what is left into a growth stage.
 * SetImage and SetSecondLayer create, change or remove the pictures, and Save writes the state
 * that has to outlast the session. m_PlantTimer and m_NbSteps must be set after Init, which clears
 * them, and before growth is started or a stage is asked for.
 */
#include "game/seed_list.h"

#include <cmath>
#include <cstring>

#include "app/display_scale.h"
#include "game/game.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "ui/resources.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_MaxPlantLessons = 5;
const int k_ShortestGrowth = 60;
const float k_FramePeriod = 0.7f;
const float k_SeedZ = 0.04f;
const float k_UpperZ = 0.4f;

bool Shows(const c_Sprite* sprite, const char* name)
{
    return sprite->m_ResourceName && strcmp(sprite->m_ResourceName, name) == 0;
}

// A picture the registry does not know is reported; it is set all the same.
void Retarget(c_Sprite* sprite, const char* name, int report)
{
    // Nothing is done when the picture is already shown, so setting the same name repeatedly is
    // cheap.
    if (Shows(sprite, name))
        return;
    if (g_Resources && !g_Resources->IsImageExist(name))
        ReportStat("ImageCorrupted", report);
    sprite->SetImage(name, false, false);
}

c_Sprite* NewPicture(const char* name, float z)
{
    c_Sprite* sprite = new c_Sprite(name, 0.0f, false);
    sprite->m_AnimationDuration = k_FramePeriod;
    sprite->setGlobalZOrder(z);
    return sprite;
}

// Limited to 0 to 5, so lessons take at most half off the growth time. Without player data there
// are none.
int PlantLessons()
{
    int lessons = g_GamePlayerData ? g_GamePlayerData->m_LessonPlantSpeed : 0;
    return lessons < 0 ? 0 : (lessons > k_MaxPlantLessons ? k_MaxPlantLessons : lessons);
}
}

c_SeedList::~c_SeedList()
{
    // Deleting a sprite takes it off its parent as well.
    delete m_Sprite;
    delete m_SecondLayer;
    // The game is told last, so that it drops its reference to this seed.
    if (g_Game)
        g_Game->ForgetSeed(this);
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

void c_SeedList::StartGrowth(int seconds, bool objectTaken)
{
    // Any value but -1 is taken as the remaining time, without lessons or minimum.
    if (seconds != -1)
    {
        m_CurrentTime = static_cast<float>(seconds);
    }
    else
    {
        // Each lesson takes off 10 percent: 600 seconds with 3 lessons become 600 - 180 = 420. A
        // timer of 100 with 5 lessons gives 50, which is raised to 60.
        int time = m_PlantTimer + m_PlantTimer * PlantLessons() * -10 / 100;
        m_CurrentTime = static_cast<float>(time < k_ShortestGrowth ? k_ShortestGrowth : time);
    }
    m_ObjectTaken = objectTaken;
}

void c_SeedList::update(float dt)
{
    if (m_CurrentTime <= 0.0f)
        return;
    m_CurrentTime -= dt;
    // Held at exactly 0, which GetTile compares against.
    if (m_CurrentTime <= 0.0f)
        m_CurrentTime = 0.0f;
}

int c_SeedList::GetTile() const
{
    // A seed without a growth time shows its first stage.
    if (m_CurrentTime == 0.0f || m_PlantTimer <= 0)
        return 0;
    float steps = static_cast<float>(m_NbSteps);
    // Rounding the remaining share up keeps a stage until its whole step has passed. With 4 steps
    // and a timer of 100, 100 seconds left give 4 - 4 = 0, 60 give 4 - 3 = 1 and 10 give 4 - 1 =
    // 3.
    return static_cast<int>(steps - std::ceil(m_CurrentTime * steps / static_cast<float>(m_PlantTimer)));
}

// A null name removes the picture. The cell matters only when the picture is created; later calls
// just change the image.
void c_SeedList::SetImage(const char* name, c_Tile* cell)
{
    if (!name)
    {
        delete m_Sprite;
        m_Sprite = nullptr;
        return;
    }
    if (m_Sprite)
    {
        Retarget(m_Sprite, name, 14);
        return;
    }
    m_Sprite = NewPicture(name, k_SeedZ);
    if (cell && cell->m_Sprite)
        cell->m_Sprite->addChild(m_Sprite);
}

void c_SeedList::SetSecondLayer(const char* name, int x, int y)
{
    if (!name)
    {
        delete m_SecondLayer;
        m_SecondLayer = nullptr;
        return;
    }
    if (m_SecondLayer)
    {
        Retarget(m_SecondLayer, name, 15);
        return;
    }
    // Positions are in whole tiles at display scale: with a tile of 32 and a scale of 2, x = 3
    // lands at 192. As in SetImage, they apply only on creation.
    int tile = g_TileSize * g_GlobalScalingGame;
    m_SecondLayer = NewPicture(name, k_UpperZ);
    m_SecondLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_SecondLayer->setPosition(static_cast<float>(x * tile), static_cast<float>(y * tile));
    m_SecondLayer->setScale(static_cast<float>(g_GlobalScalingGame * g_TileSize / 32));
    // This layer hangs on the map's node and not on the cell's sprite, so it needs a position of
    // its own.
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (map && map->m_Layer2Node)
        map->m_Layer2Node->addChild(m_SecondLayer);
}

// m_PlantTimer, m_NbSteps and the pictures are not written, so they must be set again after
// loading.
void c_SeedList::Save(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* parent) const
{
    rapidxml::xml_node<>* seed = RecordXml::AddElement(doc, parent, "Seed");
    RecordXml::AddInt(doc, seed, "PosX", m_PosX);
    RecordXml::AddInt(doc, seed, "PosY", m_PosY);
    RecordXml::AddInt(doc, seed, "SeedID", m_SeedID);
    RecordXml::AddDouble(doc, seed, "CurrentTime", m_CurrentTime);
    RecordXml::AddFlag(doc, seed, "ObjectTaken", m_ObjectTaken != 0);
}
