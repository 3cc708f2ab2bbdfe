#pragma once
#include <cstdint>
#include <cstddef>
#include <list>
#include <rapidxml/rapidxml.hpp>
#include <vector>

class c_Sprite;
class c_Tile;
class c_Quest;
class c_ObjectList;
struct s_VillageTier;

namespace eng
{
class Image;
class Texture2D;
}

// One row of a villager's shop: an item, its unit price (tokens at the token
// shop) and the pieces in stock (-1 unlimited).
struct s_ShopItem
{
    int32_t item;
    int32_t cost;
    int32_t amount;
};

// A villager standing on a map cell: its look, its type (0 quest giver; 1-4
// and 7 shops; 6 the token shop; 5 talks only), its quests by id in chain
// order, its shop stock, the timer that renews quests or stock, and its
// portrait. Owned by the game scene (c_Game::m_NPCs); it owns its sprites,
// its portrait, its list and its stock.
class c_NPC
{
public:
    static const int k_NbTypes = 8;

    explicit c_NPC(int id);
    ~c_NPC();
    c_NPC(const c_NPC&) = delete;
    c_NPC& operator=(const c_NPC&) = delete;

    // --- the record (npc.cpp) ---
    void Init();
    // Appends the quest (already in the game's table) and makes this villager its giver.
    void AddQuest(int questID);
    // Refuses, reported, a row of an undefined item, a cost below 0 or an amount below -1.
    void AddShop(int item, int cost, int amount);
    // The first quest of the list that is ready, else -1.
    int GetQuest();
    // The first quest of the list with a name (the story quest), else -1.
    int GetCurrentQuest();
    bool ContainQuest(int questID);
    void RemoveQuest(int questID);
    // Sells n pieces of the item's first row; a row sold out goes.
    void RemoveShopItem(int item, int n);
    bool ValidData();
    // Appends the villager's "NPC" element to the parent.
    void Save(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* parent);

    // --- per frame (npc_update.cpp) ---
    // True when the villager changed so that the game must be saved.
    bool update(float dt);

    // --- sprites and portrait (npc_visual.cpp) ---
    void GenerateVisual();
    void AddChild(c_Tile* tile);
    void GenerateFace();

    // --- quest chains (npc_quests.cpp) and stock (npc_shop.cpp) ---
    void GenerateNewQuest();
    void GenerateNewShop();

    c_Tile* m_Tile;
    int32_t m_ID;
    int16_t m_Sexe;
    int16_t m_Body;
    int16_t m_PantsColor;
    int16_t m_ShirtColor;
    int16_t m_Hair;
    int16_t m_HairColor;
    int16_t m_Direction;
    c_Sprite* m_UpperBody;
    c_Sprite* m_LowerBody;
    c_Sprite* m_UpperShirt;
    c_Sprite* m_LowerShirt;
    c_Sprite* m_UpperPants;
    c_Sprite* m_LowerPants;
    c_Sprite* m_UpperHair;
    c_Sprite* m_LowerHair;
    std::list<int32_t> m_QuestIDs;
    std::vector<s_ShopItem> m_Shop;
    int32_t m_NPCType;
    float m_Timer;
    eng::Texture2D* m_FaceTexture;
    eng::Image* m_FaceImage;
    int32_t m_OutsidePosX;
    int32_t m_OutsidePosY;

private:
    // npc_update.cpp
    bool NeedsFiller();
    void MakeFillerQuest();
    // npc_visual.cpp
    void DestroySprites();
    void ReleaseFace();
    // npc_quests.cpp
    c_Quest* NewChainQuest(int id, const char* textKey, const char* nameKey, bool repeat);
    // False when no second item could be found: the chain stops there.
    bool BuildOwnItemTask(c_Quest* task, c_Quest* reward, const s_VillageTier& tier);
    void BuildCraftTask(c_Quest* task, c_Quest* reward, const s_VillageTier& tier);
    void BuildKillTask(c_Quest* task, c_Quest* reward, const s_VillageTier& tier, const std::vector<int>& pool);
    // npc_shop.cpp
    std::vector<int> ShopPool();
    void FillShop(const std::vector<int>& pool);
    void RestockShop(const std::vector<int>& pool);
    void RestockType2(const std::vector<int>& pool);
    void RestockType3(const std::vector<int>& pool);
    void RestockType4(const std::vector<int>& pool);
    void RestockOthers(const std::vector<int>& pool);
    void SellDown(size_t row, int r);
    // An item of the pool not yet in stock; -1 when the pool is empty or 499
    // draws found none.
    int DrawShopItem(const std::vector<int>& pool);
    int PickUnchecked(const std::vector<int>& pool);
    // Draw, then append the item's new row or put it in the row; false (the
    // event sent) when the draw failed.
    bool AppendDrawn(const std::vector<int>& pool, const char* failEvent);
    bool ReplaceDrawn(size_t row, const std::vector<int>& pool, const char* failEvent);
    bool InShop(int item) const;
    s_ShopItem NewShopRow(int item);
    void AddScrollRow();
    void DropEmptyRows();
};

// Quest ids lie below this; the villagers-row reader refuses others, so that
// new ids never run out.
const int k_MaxQuestID = 1000000000;

// The id a new quest gets: the world record's counter, moved past every quest
// of the game's table when it is not above them (reported), then advanced.
int TakeNewQuestID();
