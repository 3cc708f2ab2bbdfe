// What the words of play do when the finger is lifted over their button: the
// avatar and the HUD, the full map, inventories, crafting, quests and rewards,
// death, revive, videos, energy, the tower, level-up and pause.
#include <cstdlib>

#include "app/firebase_event.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/map_template.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/loot_chest.h"
#include "inventory/main_interface.h"
#include "inventory/menu_item_detail.h"
#include "inventory/menu_sell.h"
#include "inventory/personal_chest.h"
#include "online/ad_manager.h"
#include "online/choose_reward.h"
#include "online/pop_up_wheel.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "render/full_map.h"
#include "render/pop_up_add_pin.h"
#include "render/portal.h"
#include "screens/pause.h"
#include "screens/pop_up_no_energy.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_touch.h"
#include "village/buy_quantity.h"
#include "village/menu_creation.h"
#include "village/menu_creation_detail.h"
#include "village/menu_quest_detail.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using action_words::FindMenu;
using action_words::TopMenu;

// A hot-bar press that wandered farther than this is a drag, not a choice.
const int k_HotBarDrift = 30;
// Paid in diamonds by Revived. ReviveDiamond compares the balance with it beforehand.
const int k_ReviveCost = 5;
// Put into m_ReviveOfferPause by both kinds of revive; the video revive is refused until that
// value is 0 again.
const float k_ReviveWait = 20.0f;
const int k_FullHealPotion = 10;
const int k_Torch = 4001;
const int k_Lamp = 4005;
const int k_LampOil = 5012;
// The light and its oil have fixed places in the equipment chest. NeedsLight and GiveLight index
// the item array with them.
const int k_LightSlot = 10;
const int k_OilSlot = 13;
// A handed-out torch burns for 180, oil for a lamp for 480; SetCandleTimeLeft receives the one
// that fits the item.
const float k_TorchLight = 180.0f;
const float k_LampLight = 480.0f;
const int k_TowerColumn = 15;
const int k_TowerRow = 26;
const int k_TowerSize = 30;
const float k_TowerFade = 0.04f;
// Rows between the ground and the floating avatar. Rising subtracts them and landing adds them, so
// row 20 becomes 18 and then 20 again.
const int k_BalloonRows = 2;
const char k_Tower[] = "Tower";

bool MenuOpen() { return g_SceneManager && g_SceneManager->m_MenuCount > 0; }

c_MainInterface* Hud() { return g_Game ? g_Game->m_Interface : nullptr; }

// A result other than null also proves that g_Game exists, which EnterTowerFloor relies on.
c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

void Push(const char* name)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(name, 0, true, false, nullptr);
}

void PopOne()
{
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}

void ResetSlot(const s_WordTouch& touch)
{
    if (g_Input)
        g_Input->Reset(touch.slot);
}

void Click()
{
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
}

// Also vouches for g_GlobalAdManager: ShowVideo uses it unchecked, so callers must have had a true
// answer from here first.
bool VideoReady()
{
    bool online = g_Hollowmere && g_Hollowmere->m_IsConnectedToInternet;
    return online && g_GlobalAdManager && g_GlobalAdManager->AdAvailable();
}

void ShowVideo()
{
    g_GlobalAdManager->Show();
    if (g_Input)
        g_Input->ForceTouchEnd();
}

void SaveAccount()
{
    if (g_UserData)
        g_UserData->SaveUserData();
}

// The avatar's cell becomes the way into a tower floor, and the move begins.
void EnterTowerFloor()
{
    c_Map* map = CurrentMap();
    // This returns without starting the move, so the retry words close their popup even when there
    // is no map or player.
    if (!map || !g_Player)
        return;
    c_MapTemplate* floor = CurrentMapTemplate();
    // The tile gets the current map's template ID and level along with the tower target, with
    // level 0 when there is no template. If the avatar stands on no tile, that step is skipped and
    // the move still begins.
    if (c_Tile* tile = map->GetTile(g_Player->m_PosX, g_Player->m_PosY))
        tile->SetTransition(k_Tower, k_TowerColumn, k_TowerRow, false, false, k_TowerSize, k_TowerSize,
                            map->m_TemplateID, floor ? floor->m_Level : 0, -1, false);
    g_Game->SetTransit(k_Tower, k_TowerColumn, k_TowerRow, k_TowerFade);
}

void Revived()
{
    // Needs g_Game and g_UserData and a balance already checked by the caller: 12 diamonds become
    // 7, but 3 would become -2. The account is saved after the deduction so that the payment is
    // kept.
    g_Game->m_ReviveOfferPause = k_ReviveWait;
    PopOne();
    g_UserData->m_Diamonds -= k_ReviveCost;
    SaveAccount();
}

// A dark map and no usable light: the revive hands out a light first.
bool NeedsLight(c_Chest* equipment)
{
    c_Map* map = CurrentMap();
    // The chest must have more than 13 places, because slots 10 and 13 are read below; a smaller
    // one counts as needing nothing.
    if (!map || map->m_Lit || !equipment || equipment->m_BagSize <= k_OilSlot)
        return false;
    int light = equipment->m_ItemID[k_LightSlot];
    // An empty light slot needs a light, and so does a lamp without oil. A torch, or a lamp with
    // something in the oil slot, does not.
    return light < 0 || (light == k_Lamp && equipment->m_ItemID[k_OilSlot] < 0);
}

void GiveLight(c_Chest* equipment)
{
    Click();
    // Called after NeedsLight was true, so a lamp found here is one without oil: it gets oil in
    // slot 13. Otherwise slot 10 is empty and gets a torch.
    bool lamp = equipment->m_ItemID[k_LightSlot] == k_Lamp;
    int item = lamp ? k_LampOil : k_Torch;
    int slot = lamp ? k_OilSlot : k_LightSlot;
    // Charged only when the light is really there: an item without a
    // definition is "added" as nothing, with nothing left over.
    bool fitted = equipment->AddItem(item, 1, -1, slot, false) == 0 && equipment->m_ItemID[slot] == item;
    if (!fitted)
    {
        // The player is told that the light could not be handed out. Returning here skips Revived,
        // so nothing is charged and the popup stays.
        if (c_MainInterface* hud = Hud())
            hud->SetExplanation(g_Localization ? g_Localization->GetString("code_24") : nullptr, 4.0f, false);
        return;
    }
    if (g_Stats)
        g_Stats->AddObjectReceived(item, 1);
    Revived();
    // The remaining time and the kind of light are recorded before SetCandle is called on the
    // game. The kind is the lamp, not the oil that was just added.
    g_GamePlayerData->SetCandleTimeLeft(lamp ? k_LampLight : k_TorchLight, lamp ? k_Lamp : k_Torch);
    g_Game->SetCandle();
}

bool Dragged(const s_WordTouch& touch) { return touch.dragged; }
}

namespace action_words
{
// --- the avatar and the HUD ---

e_TouchEnding ReleaseAction(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // With a menu open the release does nothing to the world, yet it is consumed.
    if (MenuOpen())
        return e_TouchEnding::Kept;
    // The same gate as in HoldAction, but here the slot is reset whether or not the action ran.
    if (g_Player && c_Input::ActionGateOpen())
        g_Player->Action(true, touch.dt);
    return e_TouchEnding::Reset;
}

e_TouchEnding ReleaseFoodItem(c_InterfaceTouch&, const s_WordTouch&)
{
    if (MenuOpen() || (g_Player && g_Player->m_IsSleeping))
        return e_TouchEnding::Kept;
    // While a creation is pending the release is swallowed before the timers are touched or any
    // food is considered.
    if (g_SceneManager && g_SceneManager->m_CreatePending)
        return e_TouchEnding::Reset;
    // Both hold timers return to zero, so the time counted by HoldFoodItem does not carry over
    // into the next press.
    c_Interface::m_TimePressed = 0.0f;
    c_Interface::m_TotalTimePressed = 0.0f;
    if (!g_GamePlayerData || g_GamePlayerData->m_FoodItem == -1)
        return e_TouchEnding::Reset;
    int food = g_GamePlayerData->m_FoodItem;
    c_Chest* backpack = g_GamePlayerData->GetBackpack();
    bool held = backpack && backpack->GetItemAmountTotal(food) > 0;
    // Full-heal potions are counted in the account, not in the backpack, so one of them is enough
    // even when the backpack holds none.
    bool potion = food == k_FullHealPotion && g_UserData && g_UserData->m_FullHealPotions >= 1;
    if (!held && !potion)
        return e_TouchEnding::Reset;
    c_MainInterface* hud = Hud();
    // The selector test matters after a long hold: the hold has opened the selector, and the
    // release that follows must not eat as well.
    if (!hud || hud->m_FoodCooldown > 0 || hud->FoodSelectorActif() || MenuOpen())
        return e_TouchEnding::Reset;
    hud->Eat();
    return e_TouchEnding::Reset;
}

e_TouchEnding SelectFood(c_InterfaceTouch& button, const s_WordTouch&)
{
    c_MainInterface* hud = Hud();
    int entry = button.m_Parameter1;
    // An index outside the list or an empty entry (-1) consumes the touch and leaves the selector
    // open, with the chosen food unchanged.
    if (!hud || !g_GamePlayerData || entry < 0 || entry >= static_cast<int>(hud->m_FoodItems.size()) ||
        hud->m_FoodItems[entry] == -1)
        return e_TouchEnding::Kept;
    hud->CloseFoodSelector();
    c_Interface::m_TimePressed = 0.0f;
    c_Interface::m_TotalTimePressed = 0.0f;
    // The entry is read after the selector was closed, so closing must leave m_FoodItems intact.
    // The choice is stored before ShowItems redraws the HUD.
    g_GamePlayerData->m_FoodItem = hud->m_FoodItems[entry];
    hud->ShowItems();
    return e_TouchEnding::Click;
}

e_TouchEnding CloseFoodSelector(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (c_MainInterface* hud = Hud())
        hud->CloseFoodSelector();
    return Sound(touch, "sound_close_menu");
}

e_TouchEnding SelectSeed(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    c_MainInterface* hud = Hud();
    int entry = button.m_Parameter1;
    // The selector has six entries, 0 to 5, and -1 marks an empty one.
    if (!hud || !g_Player || entry < 0 || entry >= 6 || hud->m_SeedItems[entry] == -1)
        return e_TouchEnding::Reset;
    // Copied before the selector closes, so planting does not depend on what closing does to the
    // entries.
    int seed = hud->m_SeedItems[entry];
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    // The selector may list a seed that has since run out, so the backpack is asked again before
    // planting.
    if (!backpack || backpack->GetItemAmountTotal(seed) < 1)
        return e_TouchEnding::Reset;
    hud->CloseSeedSelector();
    Click();
    ResetSlot(touch);
    g_Player->PlantSeed(seed);
    // The slot is reset already; the touch goes on unconsumed.
    return e_TouchEnding::Refused;
}

e_TouchEnding CloseSeedSelector(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_MainInterface* hud = Hud())
        hud->CloseSeedSelector();
    return e_TouchEnding::Reset;
}

e_TouchEnding SelectHotBarItem(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    int slot = touch.slot;
    // Each axis may move up to and including 30: a press from x 100 to 130 still selects, one to
    // 131 does not. Without input data the press does not count as still.
    bool still = g_Input && abs(g_Input->m_StartX[slot] - g_Input->m_TouchX[slot]) <= k_HotBarDrift &&
                 abs(g_Input->m_StartY[slot] - g_Input->m_TouchY[slot]) <= k_HotBarDrift;
    if (still && button.m_Interface)
        button.m_Interface->SetCurrentSelectedItem(button.m_Interface, button.m_Parameter1, nullptr);
    return e_TouchEnding::Reset;
}

e_TouchEnding SelectEquipmentItem(c_InterfaceTouch& button, const s_WordTouch&)
{
    // The equipment chest is passed along as the source of the item; the hot bar passes null in
    // its place.
    if (button.m_Interface && g_GamePlayerData)
        button.m_Interface->SetCurrentSelectedItem(button.m_Interface, button.m_Parameter1,
                                                   g_GamePlayerData->GetEquipments());
    return e_TouchEnding::Reset;
}

e_TouchEnding RotateObjectLeft(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_MainInterface* hud = Hud())
        hud->RotateObjectLeft();
    return e_TouchEnding::Click;
}

e_TouchEnding RotateObjectRight(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_MainInterface* hud = Hud())
        hud->RotateObjectRight();
    return e_TouchEnding::Click;
}

e_TouchEnding Balloon(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (MenuOpen())
        return e_TouchEnding::Kept;
    c_Map* map = CurrentMap();
    // When the balloon cannot be used here the touch is handed on, so another button may still
    // take it.
    if (!map || !map->CanUseBalloon() || !g_Player || !g_GamePlayerData)
        return e_TouchEnding::Refused;
    int rows = k_BalloonRows;
    // The record's flag tells which way to go. Rising sets it at once, while landing leaves it set
    // for the length of the walk.
    if (!g_GamePlayerData->m_IsInBalloon)
    {
        g_Player->m_BalloonRising = true;
        g_GamePlayerData->m_IsInBalloon = true;
        rows = -k_BalloonRows;
    }
    else
    {
        // The landing clears the record's flag when the walk ends.
        g_Player->m_BalloonRising = false;
    }
    g_Player->ForceMovePlayer(g_Player->m_PosX, g_Player->m_PosY + rows, false);
    g_Player->SetAllImage("Arret_Devant", false, false);
    // Slot and sound are handled here, so the answer is Kept and the dispatcher does not do them a
    // second time.
    ResetSlot(touch);
    Click();
    ChooseAmbience("PosX_%i_PosY_%i_6");
    return e_TouchEnding::Kept;
}

e_TouchEnding RemoveHouse(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_Player)
    {
        int column = 0;
        int row = 0;
        // The cell comes from where the avatar is facing at the moment of confirmation, not from
        // the button. The popup closes even without a player.
        g_Player->GetFacedCell(column, row);
        g_Player->DoWorking(2, 1, column, row);
    }
    PopOne();
    return e_TouchEnding::Click;
}

e_TouchEnding ResetLocation(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_Player)
        g_Player->ResetLocation();
    return e_TouchEnding::Click;
}

e_TouchEnding Teleport(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // The slot is reset and the click played before the teleport starts; the ending is kept aside
    // and returned once the popup is closed.
    e_TouchEnding ending = Sound(touch, "sound_menu_click");
    if (g_Game)
        g_Game->Teleport(button.m_Parameter1, 0, nullptr, false);
    PopOne();
    return ending;
}

e_TouchEnding PortalTeleport(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // The portal receives the touch position as it came, without the vertical flip that
    // HoldMovePlayer applies.
    if (c_Portal* portal = TopMenu<c_Portal>())
        portal->Teleport(static_cast<int>(touch.x), static_cast<int>(touch.y));
    return e_TouchEnding::Reset;
}

e_TouchEnding AddPin(c_InterfaceTouch&, const s_WordTouch&)
{
    c_FullMap* map = FindMenu<c_FullMap>("fullmap");
    // Without the full map the touch is passed on, whereas the two zoom words consume it even
    // then.
    if (!map)
        return e_TouchEnding::Refused;
    map->AddPin();
    return e_TouchEnding::Click;
}

e_TouchEnding SetPinSelected(c_InterfaceTouch& button, const s_WordTouch&)
{
    c_PopUpAddPin* pin = FindMenu<c_PopUpAddPin>("popupaddpin");
    if (!pin)
        return e_TouchEnding::Refused;
    pin->SetPinSelected(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding ZoomIn(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_FullMap* map = FindMenu<c_FullMap>("fullmap"))
        map->Zoom_in();
    return e_TouchEnding::Click;
}

e_TouchEnding ZoomOut(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_FullMap* map = FindMenu<c_FullMap>("fullmap"))
        map->Zoom_out();
    return e_TouchEnding::Click;
}

// --- inventories, crafting, quests and rewards ---

e_TouchEnding ReleaseAddCreation(c_InterfaceTouch& button, const s_WordTouch&)
{
    // One step with the button's own parameters. A tap shorter than 0.3 s gets its step from here,
    // since the hold handler has made none by then.
    if (c_MenuCreationDetail* detail = TopMenu<c_MenuCreationDetail>())
        detail->AddCreationNumber(button.m_Parameter1, button.m_Parameter2);
    return e_TouchEnding::Click;
}

e_TouchEnding ReleaseAddQuantity(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_BuyQuantity* quantity = TopMenu<c_BuyQuantity>())
        quantity->AddCreationNumber(button.m_Parameter1, button.m_Parameter2);
    return e_TouchEnding::Click;
}

e_TouchEnding ReleaseAddSellItem(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_MenuSell* sell = FindMenu<c_MenuSell>("detailsell"))
        sell->AddSellItem(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding ReleaseAddChestCoin(c_InterfaceTouch& button, const s_WordTouch&)
{
    // The release adds the button's plain step; the growth of CoinStep belongs to the hold.
    if (c_PersonalChest* chest = FindMenu<c_PersonalChest>("personalchest"))
        chest->AddCoinInChest(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding ShowTowardItem(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_MenuCreationDetail* detail = FindMenu<c_MenuCreationDetail>("detailcreation"))
        detail->ShowTowardItem(button.m_Parameter1);
    return e_TouchEnding::Reset;
}

e_TouchEnding ChangeCraftFilter(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_UserData)
    {
        // The tutorial is marked as read and saved before the list is looked up, so this happens
        // even when the crafting list is not open.
        g_UserData->m_TutorialsRead[42] = true;
        g_UserData->SaveUserData();
    }
    if (c_MenuCreation* list = FindMenu<c_MenuCreation>("menucreation"))
        list->ChangeCraftFilter();
    return e_TouchEnding::Click;
}

e_TouchEnding ChangeCraftShowAll(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_MenuCreation* list = FindMenu<c_MenuCreation>("menucreation"))
        list->ChangeCraftShowAll();
    return e_TouchEnding::Click;
}

e_TouchEnding ReleaseSmartTransfer(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // The same rule as while holding: a drag belongs to the next button and transfers nothing.
    if (Dragged(touch))
        return e_TouchEnding::Refused;
    if (c_Backpack* backpack = FindMenu<c_Backpack>("backpack"))
        backpack->SmartTransfer();
    return e_TouchEnding::Click;
}

e_TouchEnding TransferLootChest(c_InterfaceTouch& button, const s_WordTouch&)
{
    // The cast picks the loot chest that owns this button. On another kind of screen it gives null
    // and nothing is moved, though the click is still heard.
    if (c_LootChest* loot = dynamic_cast<c_LootChest*>(button.m_Interface))
        loot->TransfertAllItems();
    return e_TouchEnding::Click;
}

e_TouchEnding DeleteItem(c_InterfaceTouch&, const s_WordTouch& touch)
{
    c_PersonalChest* chest = FindMenu<c_PersonalChest>("personalchest");
    c_Backpack* backpack = FindMenu<c_Backpack>("backpack");
    // The personal chest deletes when the selection lies in it; otherwise the backpack does. The
    // test for a selection keeps a null selection from matching a chest screen whose own chest is
    // null.
    if (chest && c_Interface::m_ChestSelected && c_Interface::m_ChestSelected == chest->m_Chest)
        chest->DeleteItem();
    else if (backpack)
        backpack->DeleteItem();
    ResetSlot(touch);
    // Saved right after the deletion, so the removed item does not come back when the game is
    // loaded.
    SaveGame();
    return e_TouchEnding::Kept;
}

e_TouchEnding Learn(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // This word serves the item detail on top; LearnContextMenu does the same for the backpack's
    // own menu. The sound is played even if the top menu is of another type.
    if (c_MenuItemDetail* detail = TopMenu<c_MenuItemDetail>())
        detail->Learn();
    return Sound(touch, "sound_got_special_item");
}

e_TouchEnding LearnContextMenu(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (c_Backpack* backpack = TopMenu<c_Backpack>())
        backpack->Learn();
    return Sound(touch, "sound_got_special_item");
}

e_TouchEnding DrinkPotion(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // The potion words are split like the learning ones: the item detail here, the backpack in
    // DrinkPotionContextMenu.
    if (c_MenuItemDetail* detail = TopMenu<c_MenuItemDetail>())
        detail->DrinkPotion();
    return Sound(touch, "sound_drink");
}

e_TouchEnding DrinkPotionContextMenu(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (c_Backpack* backpack = TopMenu<c_Backpack>())
        backpack->DrinkPotion();
    return Sound(touch, "sound_drink");
}

e_TouchEnding ReleaseAnimal(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (c_Backpack* backpack = TopMenu<c_Backpack>())
        backpack->ReleaseAnimal();
    return Sound(touch, "sound_pickup_item");
}

e_TouchEnding MakePet(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_Backpack* backpack = TopMenu<c_Backpack>())
        backpack->MakePet();
    return e_TouchEnding::Reset;
}

e_TouchEnding DeleteQuest(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_MenuQuestDetail* detail = FindMenu<c_MenuQuestDetail>("detailquest"))
        detail->DeleteQuest();
    return e_TouchEnding::Click;
}

e_TouchEnding SelectReward(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_ChooseReward* reward = TopMenu<c_ChooseReward>())
        reward->SelectReward(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding Spin(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_PopUpWheel* wheel = TopMenu<c_PopUpWheel>())
        wheel->Spin();
    return e_TouchEnding::Click;
}

// --- death, revive, videos, energy, the tower, level-up and pause ---

e_TouchEnding Revive(c_InterfaceTouch&, const s_WordTouch&)
{
    // The pause must be exactly zero, so a revive by video or by diamonds blocks this word until
    // the wait has run out. The refusal makes no sound.
    if (!g_Game || g_Game->m_ReviveOfferPause != 0.0f || !VideoReady())
        return e_TouchEnding::Reset;
    FirebaseEvent::SendEventCustom("Watchvideo", "Revive");
    g_Game->m_ReviveOfferPause = k_ReviveWait;
    // The offer is popped before the pause screen is pushed; the other way round the pop would
    // take away the pause screen.
    PopOne();
    Push("paused");
    ShowVideo();
    return e_TouchEnding::Click;
}

e_TouchEnding ReviveDiamond(c_InterfaceTouch&, const s_WordTouch&)
{
    // A balance of exactly 5 is enough. This line also establishes the pointers that Revived and
    // GiveLight use without checking.
    if (!g_UserData || g_UserData->m_Diamonds < k_ReviveCost || !g_Game || !g_GamePlayerData)
        return e_TouchEnding::Reset;
    c_Chest* equipment = g_GamePlayerData->GetEquipments();
    // The light is dealt with before the health test, so this path also serves a player who has
    // health left. It takes its own payment in GiveLight and ends here, which prevents a second
    // charge.
    if (NeedsLight(equipment))
    {
        GiveLight(equipment);
        return e_TouchEnding::Kept;
    }
    // A player who is still alive is not charged for a revive.
    if (g_GamePlayerData->m_Hp >= 1)
        return e_TouchEnding::Kept;
    Revived();
    g_GamePlayerData->SetHp(g_GamePlayerData->m_MaxHP);
    // Hunger is filled up to the maximum health: the two values share one scale, as they do in
    // RetryTowerFloorDied.
    g_GamePlayerData->SetHunger(g_GamePlayerData->m_MaxHP);
    return e_TouchEnding::Kept;
}

e_TouchEnding NotRevive(c_InterfaceTouch&, const s_WordTouch&)
{
    // The offer goes first, because the death popup may be pushed below and a later pop would
    // remove that instead.
    PopOne();
    if (!g_Game || !g_Player)
        return e_TouchEnding::Click;
    // Death in darkness is settled at once. Otherwise the death popup opens if tutorial 2 was
    // read, and AcceptDeath settles it later; if not, the death is settled here too.
    if (g_Player->m_DiedInDarkness)
        g_Game->PlayerDied(true);
    else if (g_UserData && g_UserData->m_TutorialsRead[2])
        Push("popupdied");
    else
        g_Game->PlayerDied(false);
    g_Player->SetInBossCombat(false);
    return e_TouchEnding::Click;
}

e_TouchEnding AcceptDeath(c_InterfaceTouch&, const s_WordTouch&)
{
    PopOne();
    if (g_Game && g_Player)
    {
        // The cause of death is read from the player here, since the popup that led to this word
        // may have been opened some time after the death.
        g_Game->PlayerDied(g_Player->m_DiedInDarkness);
        g_Player->SetInBossCombat(false);
    }
    return e_TouchEnding::Click;
}

e_TouchEnding WatchVideo(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_UserData)
    {
        // The explaining screen counts as seen and the wait starts even if no video turns out to
        // be ready, because both are stored before that check.
        g_UserData->m_ShowMovieScreen = false;
        g_UserData->m_TimeToMovie = 180;
        g_UserData->SaveUserData();
    }
    if (!VideoReady())
        return e_TouchEnding::Reset;
    PopOne();
    Push("paused");
    ShowVideo();
    return e_TouchEnding::Reset;
}

e_TouchEnding VideoEnergy(c_InterfaceTouch&, const s_WordTouch&)
{
    // Unlike WatchVideo, this closes the popup without pushing a pause screen and leaves the offer
    // timer alone.
    if (!VideoReady())
        return e_TouchEnding::Reset;
    PopOne();
    ShowVideo();
    return e_TouchEnding::Reset;
}

e_TouchEnding TakeNoEnergy(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_PopUpNoEnergy* popup = TopMenu<c_PopUpNoEnergy>())
        popup->Close();
    return e_TouchEnding::Reset;
}

e_TouchEnding RetryTowerFloor(c_InterfaceTouch&, const s_WordTouch&)
{
    // Missing account data counts as no energy. The energy popup is pushed over the current one,
    // which is not closed. The energy is tested in this handler, not deducted.
    if (!g_UserData || g_UserData->m_Energy <= 0)
    {
        Push("popupnoenergy");
        return e_TouchEnding::Kept;
    }
    if (g_Game)
        EnterTowerFloor();
    PopOne();
    return e_TouchEnding::Click;
}

e_TouchEnding RetryTowerFloorDied(c_InterfaceTouch&, const s_WordTouch&)
{
    if (!g_UserData || g_UserData->m_Energy < 1)
    {
        // The death popup stays under the energy popup.
        Push("popupnoenergy");
        return e_TouchEnding::Click;
    }
    if (g_GamePlayerData)
    {
        int most = g_GamePlayerData->m_MaxHP;
        g_GamePlayerData->SetHp(most);
        // Hunger is raised to three quarters of the maximum but never lowered: with a maximum of
        // 40, a hunger of 10 becomes 30 and one of 35 stays.
        if (g_GamePlayerData->m_Hunger < 0.75 * most)
            g_GamePlayerData->SetHunger(0.75 * most);
    }
    // Health and hunger are restored before the move begins, so the avatar does not enter the
    // floor dead.
    if (g_Game)
        EnterTowerFloor();
    PopOne();
    return e_TouchEnding::Click;
}

e_TouchEnding Upgrade(c_InterfaceTouch& button, const s_WordTouch&)
{
    c_GamePlayerData* player = g_GamePlayerData;
    // The button's parameter picks the bonus: 0 heart, 1 attack, 2 defense. A bonus already at the
    // top rank is left as it is, yet the game is still saved and the menus close.
    if (player && button.m_Parameter1 == 0 && player->m_BonusHeart < c_GamePlayerData::k_MaxBonusRank)
        player->SetBonusHeart(player->m_BonusHeart + 1);
    if (player && button.m_Parameter1 == 1 && player->m_BonusAttack < c_GamePlayerData::k_MaxBonusRank)
    {
        ++player->m_BonusAttack;
        // Raising attack or defense also refills health; for the heart bonus this handler leaves
        // everything to SetBonusHeart.
        player->SetHp(player->m_MaxHP);
    }
    if (player && button.m_Parameter1 == 2 && player->m_BonusDefense < c_GamePlayerData::k_MaxBonusRank)
    {
        ++player->m_BonusDefense;
        player->SetHp(player->m_MaxHP);
    }
    SaveGame();
    if (g_SceneManager)
        g_SceneManager->RemoveAllMenus();
    return e_TouchEnding::Click;
}

e_TouchEnding ClosePause(c_InterfaceTouch&, const s_WordTouch&)
{
    // The pause screen is looked up by name rather than taken from the top, so it can be closed
    // even with another menu above it.
    if (c_Pause* pause = FindMenu<c_Pause>("paused"))
        pause->Close();
    return e_TouchEnding::Reset;
}
}
