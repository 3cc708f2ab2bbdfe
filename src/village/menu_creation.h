#pragma once
#include <string>
#include <vector>

#include "ui/menu.h"

class c_InterfaceLabel;
class c_InterfaceTouch;
class c_ObjectList;
class c_RecipeList;

// The recipe list, the left page of the crafting pair (scene "menucreation",
// opened with "detailcreation" beside it): every recipe the player may see,
// in eleven categories each ordered by its result's rank, as a grid of slots
// that scrolls vertically, with marks for a diamond price, a new recipe and
// an equipped result, the header and show-all toggles, the diamonds and the
// tab bar's marks. A slot shows its recipe on the detail page; held, the
// result's item detail.
class c_MenuCreation : public c_Menu
{
public:
    static const int k_NbCategories = 11;

    explicit c_MenuCreation(const char* name);
    ~c_MenuCreation() override;
    static c_MenuCreation* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int slot) override;
    void MenuItemInfo(int slot) override;

    void GenerateList();
    void CreateEmptySlots();
    void ShowItems();
    void InitiateScroll(float delta);
    void ShowItemInfo();
    void ShowExclamations();
    void quickSort(int lo, int hi);
    virtual void ChangeCraftFilter();
    virtual void ChangeCraftShowAll();

    // --- the crafting rules as the list applies them (one craft) ---
    int GetTotalAmountItemInHouse(int objectID);
    bool CanCraftItemHere(int recipeID);
    int HowManyDiamondRequired(int recipeID);

    std::vector<unsigned int> m_RecipeList;
    int m_CategoryCount[k_NbCategories] = {};
    char m_CategoryName[k_NbCategories][50] = {};
    float m_ScrollOffset = 0.0f;
    int m_Columns = 6;
    int m_Rows = 0;
    int m_Selected = -1;
    int m_SlotCount = 0;

private:
    // The five buttons of a slot, kept as made: the list may hold thousands.
    struct s_Slot
    {
        c_InterfaceTouch* m_Case;
        c_InterfaceTouch* m_Item;
        c_InterfaceTouch* m_Diamond;
        c_InterfaceTouch* m_New;
        c_InterfaceTouch* m_Equipped;
    };

    // Whether the category lists the recipe of that result (its definition, or null).
    bool Accepts(int category, int resultID, const c_ObjectList* result, bool available);
    c_InterfaceTouch* NewButton(const std::string& name, const char* action, const char* resource, int x, int y,
                                int parameter);
    // The slots of the last build, out of the window and the button list (the
    // headers deleted), for CreateSlot to put back.
    std::vector<s_Slot> TakeSlots();
    void TakeOutOfButtonList();
    void DeleteButton(c_InterfaceTouch* button);
    void DeleteSlots(const std::vector<s_Slot>& spare, size_t from);
    void PutBack(c_InterfaceTouch* button, int x, int y);
    void CreateSlot(int n, int x, int y, const std::vector<s_Slot>& spare);
    void CreateHeader(int category, int y);
    void ShowSlot(int n);
    void MovePage();
    void ToggleDone(bool on, const char* button, const char* onImage, const char* offImage, const char* onKey,
                    const char* offKey);

    std::vector<s_Slot> m_Slots;
    std::vector<eng::Node*> m_Headers;
    // The buttons of the list in the order made (the button list's tail, as built).
    std::vector<c_InterfaceTouch*> m_Appended;
};
