// What the words do while the finger stays down on their button, every frame.
// A word whose condition fails answers NotActed; the dispatcher then takes the
// touch for any button with a word.
#include "app/hollowmere.h"
#include "app/input.h"
#include "game/game.h"
#include "game/recipe_list.h"
#include "inventory/main_interface.h"
#include "inventory/menu_sell.h"
#include "inventory/personal_chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "ui/action_word_handlers.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "village/buy_quantity.h"
#include "village/menu_creation_detail.h"

namespace
{
// Seconds the food button must stay down before the selector opens. It is shorter than the 0.3 s
// of the shared hold timing, so this word keeps its own test.
const float k_FoodSelectorHold = 0.2f;
// The coin word repeats the 0.3 s and 0.27 s rhythm of RepeatStep by hand because it also has to
// advance the total hold time that CoinStep reads. If the shared rhythm changes, these two must
// follow.
const float k_CoinThreshold = 0.3f;
const float k_CoinRestart = 0.27f;
// Report reasons of an object without definition.
const int k_IngredientReason = 5;
// Like the two reasons beside it, this number travels to OpenItemDetail and tells the statistics
// from which hold word the undefined object came.
const int k_ResultReason = 6;
const int k_HotBarReason = 7;

// A missing game counts as paused, so a handler that gets past this test may use g_Game without a
// check of its own.
bool GamePaused() { return !g_Game || g_Game->m_Paused; }

// The coin step grows with the hold time accumulated on the chest screen.
int CoinStep(int step)
{
    // With a button step of 10, a repeat moves 10 coins below 2 s, 50 from 2 s and 250 from 4 s. A
    // negative step keeps its sign and grows in the same way.
    if (c_Interface::m_TotalTimePressed < 2.0f)
        return step;
    if (c_Interface::m_TotalTimePressed < 4.0f)
        return step * 5;
    return step * 25;
}

// The recipe of the open recipe detail that the button lies on, or null.
c_RecipeList* DetailRecipe(const c_InterfaceTouch& button)
{
    // The button must lie on the very screen that was found, otherwise its parameter would be
    // applied to a recipe it does not belong to. A recipe ID of -1 means that none is open, and
    // the caller gets null.
    c_MenuCreationDetail* detail = action_words::FindMenu<c_MenuCreationDetail>("detailcreation");
    if (!detail || button.m_Interface != detail || detail->m_RecipeID == -1 || !g_Game)
        return nullptr;
    return g_Game->GetRecipe(detail->m_RecipeID);
}
}

namespace action_words
{
e_TouchEnding HoldAction(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // While the gate is closed the touch is still consumed, so it neither acts nor reaches a
    // button further on.
    if (!c_Input::ActionGateOpen())
        return e_TouchEnding::Kept;
    c_Interface::m_TimePressed += touch.dt;
    // False marks a hold frame; ReleaseAction makes the same call with true when the finger is
    // lifted.
    if (g_Player)
        g_Player->Action(false, touch.dt);
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldMovePlayer(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (GamePaused())
        return e_TouchEnding::NotActed;
    if (g_Player)
    {
        g_Player->m_TouchMoveX = static_cast<float>(touch.x);
        // The vertical axis is flipped: with a visible height of 720, a touch at y 100 becomes
        // 620. The cast to int lets a y beyond the height give a negative number instead of a
        // wrapped unsigned one.
        g_Player->m_TouchMoveY = static_cast<float>(GetVisibleHeight() - static_cast<int>(touch.y));
        g_Player->m_TouchMoving = true;
    }
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldFoodItem(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (GamePaused())
        return e_TouchEnding::NotActed;
    // Until 0.2 s have built up the hold only counts time, which leaves a short tap to
    // ReleaseFoodItem, where the food is eaten.
    if (c_Interface::m_TimePressed < k_FoodSelectorHold)
    {
        c_Interface::m_TimePressed += touch.dt;
        return e_TouchEnding::NotActed;
    }
    bool sleeping = g_Player && g_Player->m_IsSleeping;
    // A sleeping player gets no selector, but the touch is consumed all the same. The timer is not
    // set back here; ReleaseFoodItem and SelectFood do that.
    if (!sleeping && g_Game->m_Interface)
    {
        g_Game->m_Interface->ShowFoodSelector();
        if (g_SceneManager)
            g_SceneManager->RemoveAllMenus();
    }
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldAddCreation(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // The frames between two steps answer NotActed, and the menu is looked up on the frames that
    // make a step.
    if (!hold_timing::RepeatStep(touch.dt))
        return e_TouchEnding::NotActed;
    c_MenuCreationDetail* detail = TopMenu<c_MenuCreationDetail>();
    if (detail)
        detail->AddCreationNumber(button.m_Parameter1, button.m_Parameter2);
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldAddChestCoin(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // The total grows on waiting frames, not on frames that make a step, so it runs behind the
    // real hold. At 60 frames per second the timer goes 0.27, 0.287, 0.303 and then a step
    // follows: two frames in three are counted.
    if (c_Interface::m_TimePressed < k_CoinThreshold)
    {
        c_Interface::m_TimePressed += touch.dt;
        c_Interface::m_TotalTimePressed += touch.dt;
        return e_TouchEnding::NotActed;
    }
    c_PersonalChest* chest = FindMenu<c_PersonalChest>("personalchest");
    if (chest)
        chest->AddCoinInChest(CoinStep(button.m_Parameter1));
    // The short timer restarts but the total is left alone; this is what lets CoinStep grow from
    // one repeat to the next.
    c_Interface::m_TimePressed = k_CoinRestart;
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldAddQuantity(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (!hold_timing::RepeatStep(touch.dt))
        return e_TouchEnding::NotActed;
    c_BuyQuantity* quantity = TopMenu<c_BuyQuantity>();
    if (quantity)
        quantity->AddCreationNumber(button.m_Parameter1, button.m_Parameter2);
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldAddSellItem(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (!hold_timing::RepeatStep(touch.dt))
        return e_TouchEnding::NotActed;
    c_MenuSell* sell = FindMenu<c_MenuSell>("detailsell");
    if (sell)
        sell->AddSellItem(button.m_Parameter1);
    return e_TouchEnding::Kept;
}

e_TouchEnding HoldMenuItemInfo(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // The screen is tested before LongPress because LongPress adds the frame time as a side
    // effect; a button on another screen must not advance the shared timer.
    if (!OnScreen(button, "detailcreation") || !FindMenu<c_MenuCreationDetail>("detailcreation"))
        return e_TouchEnding::NotActed;
    if (!hold_timing::LongPress(touch.dt))
        return e_TouchEnding::NotActed;
    c_RecipeList* recipe = DetailRecipe(button);
    int ingredient = button.m_Parameter1;
    // The button's first parameter is an index into the ingredients, not an object ID. A slot
    // beyond the end of a short recipe opens nothing.
    if (recipe && ingredient >= 0 && ingredient < static_cast<int>(recipe->m_Ingredients.size()))
        OpenItemDetail(recipe->m_Ingredients[ingredient], k_IngredientReason);
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldCraftResultDetail(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // The order of the two tests matters: when the screen does not match, LongPress is not called
    // and the timer stays as it is.
    if (!OnScreen(button, "detailcreation") || !hold_timing::LongPress(touch.dt))
        return e_TouchEnding::NotActed;
    c_RecipeList* recipe = DetailRecipe(button);
    if (recipe && recipe->m_Create != -1)
        OpenItemDetail(recipe->m_Create, k_ResultReason);
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldSelectEquipmentItem(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (!OnScreen(button, "equipment") || !hold_timing::LongPress(touch.dt))
        return e_TouchEnding::NotActed;
    // OnScreen has already ruled out a button without an interface, so the pointer can be used
    // directly.
    button.m_Interface->MenuItemInfo(button.m_Parameter1);
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldMenuItemClick(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // The hold shows the item's information on these four grids, while a tap goes through
    // MenuItemClick on whatever screen the button has.
    bool grid = OnScreen(button, "menucreation") || OnScreen(button, "backpack") ||
                OnScreen(button, "personalchest") || OnScreen(button, "lootchest");
    if (!grid || !hold_timing::LongPress(touch.dt))
        return e_TouchEnding::NotActed;
    button.m_Interface->MenuItemInfo(button.m_Parameter1);
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldSmartTransfer(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (!OnScreen(button, "backpack"))
        return e_TouchEnding::NotActed;
    // A drag is passed on before the timer is touched, so dragging across this button does not
    // build up a long press.
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (hold_timing::LongPress(touch.dt) && g_SceneManager)
        g_SceneManager->PushMenu("smarttransferexplanation", 0, true, true, nullptr);
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldSelectHotBarItem(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (!hold_timing::LongPress(touch.dt) || !g_GamePlayerData)
        return e_TouchEnding::NotActed;
    int slot = button.m_Parameter1;
    // The parameter indexes a fixed array in the player's record, so it is checked on both sides
    // before the read; -1 in the array is an empty slot.
    if (slot < 0 || slot >= c_GamePlayerData::k_NbHotBarSlots)
        return e_TouchEnding::NotActed;
    int item = g_GamePlayerData->m_HotBarItems[slot];
    if (item != -1)
        OpenItemDetail(item, k_HotBarReason);
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldUp(c_InterfaceTouch&, const s_WordTouch&)
{
    // No timer is used here: the top menu is told to scroll on every frame the finger stays down.
    c_Menu* top = TopMenu<c_Menu>();
    if (top)
        top->ScrollUp();
    return e_TouchEnding::NotActed;
}

e_TouchEnding HoldDown(c_InterfaceTouch&, const s_WordTouch&)
{
    c_Menu* top = TopMenu<c_Menu>();
    if (top)
        top->ScrollDown();
    return e_TouchEnding::NotActed;
}
}
