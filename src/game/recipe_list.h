#pragma once
#include <cstdint>
#include <rapidxml/rapidxml.hpp>
#include <vector>

// One crafting recipe ("plan" of objects.data): ingredients with amounts make
// m_CreateAmount of the result.
class c_RecipeList
{
public:
    explicit c_RecipeList(int id);
    ~c_RecipeList();
    c_RecipeList(const c_RecipeList&) = delete;
    c_RecipeList& operator=(const c_RecipeList&) = delete;

    // A name of 50 characters or more is reported and cut to 48; an amount of
    // 0 or 1 is 1.
    void Init(const char* name, int create, int createAmount);
    void InitIngredient(rapidxml::xml_node<>* element);

    // Whether the player can use the recipe; with onlyCheck false an available
    // recipe is also learned.
    bool CheckForAvailablerecipe(bool onlyCheck);
    // What the player has at hand: the backpack, the chests of the house the
    // player stands in, and the weapon in hand for object 51 (the same for
    // every recipe).
    static unsigned int GetTotalAmountItemInHouse(int id);
    bool CanCreate(int n);
    // The result has reached its crafting limit in this game.
    bool GotMax();

    char m_Name[50];
    int32_t m_Create;
    int32_t m_ID;
    std::vector<int32_t> m_Ingredients;
    std::vector<int32_t> m_Nb;
    int32_t m_CreateAmount;

private:
    // path: the crafted ingredients being looked into, so that a loop in the
    // recipe data ends.
    bool IsAvailable(std::vector<int>& path);
};
