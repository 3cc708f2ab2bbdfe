#pragma once
#include <vector>

#include "ui/menu.h"

class c_RecipeList;

// The craft detail, the right page of the crafting pair (scene
// "detailcreation"): one recipe with its result, up to ten ingredients with
// what the player has against what is needed, the quantity, the diamond price
// of what is missing, the craft button with its label, and along the bottom
// a strip of the recipes that use the result. Showing another recipe closes
// this page and opens a new one; after a craft the same page rebuilds.
class c_MenuCreationDetail : public c_Menu
{
public:
    explicit c_MenuCreationDetail(const char* name);
    static c_MenuCreationDetail* create(const char* name, long value, bool flag);

    // The value is the recipe to show (-1, or an id without a recipe: none).
    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemClick(int item) override;
    void MenuItemInfo(int ingredient) override;

    void Setup();
    void GenerateList();
    void CreateBottomList();
    void InitiateScroll(float delta);
    void quickSort(int lo, int hi);
    // Steps the quantity (held buttons and the page keys too).
    virtual void AddCreationNumber(int step, int unused);
    virtual void ShowTowardItem(int recipeID);

    // --- the crafting rules for the shown recipe and quantity ---
    bool HasRequiredWorkBench();
    int GetTotalAmountItemInHouse(int objectID);
    int HowManyDiamondRequired(int recipeID);
    void RemoveItemGlobal(int objectID, int amount);

    int m_RecipeID = -1;
    int m_Quantity = 0;
    std::vector<unsigned int> m_UsedForCandidates;
    int m_UsedForCount = 0;
    float m_ScrollOffset = 0.0f;
    float m_CreatedTimer = 0.0f;

private:
    c_RecipeList* Recipe();
    void MovePage();
    void PlaceCraftButton();
    void ShowCraftLabel(c_RecipeList& recipe);
    void ShowIngredients(c_RecipeList& recipe, long long quantity);
    void ShowPrice(int price);
    void ShowCraftButton(c_RecipeList& recipe, bool atWorkbench);
    void RemoveStrip();
    void AddStripCase(unsigned int recipeID);
    // The craft (menu_creation_craft.cpp).
    bool ResultFits(c_RecipeList& recipe, long long amount);
    bool EverythingFits(c_RecipeList& recipe, long long amount);
    void CountCreation(int result, int amount);
    void GiveResult(int result, int amount);
    void ShowCreated(int result, int amount);
    void MarkTutorials(int result);
    void TakeIngredients(c_RecipeList& recipe);
    void SetLightTimes(int result);
    void PutOnHotBar(int result);
    void Equip(int result);
};
