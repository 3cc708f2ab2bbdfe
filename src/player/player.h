#pragma once
#include <array>
#include <cstddef>

#include "ui/sprite.h"

class c_Chest;
class c_MainInterface;
class c_Map;
class c_MapObject;
class c_ObjectList;
class c_MapMonster;
class c_Levers;
class c_MonsterList;
class c_MonstersCondition;
class c_Tile;
struct s_TreasureMap;

// The on-map avatar (g_Player, one while a game runs): a character drawn as
// thirteen layers, each split into an upper half (under m_TopNode, drawn at
// depth 0.4) and a lower half (under m_BottomNode, depth 0.2), with a vehicle,
// a balloon shadow, a fishing line and a caught-item picture beside them. The
// game scene adds the holders, the vehicle, the shadow and the catch to the
// map's world node; the avatar owns every sprite it makes.
//
// It walks the current map with a floating pixel position (y down; tile (x, y)
// is centred on (x × P, y × P), P the tile size on screen) driven by the keys,
// the touch joystick or a forced walk, slides along what blocks it, and runs
// its timers every frame from the map's update.
//
// Files: player.cpp (life, sprites, sizes and places), player_image.cpp (the
// layered pictures), player_setup.cpp (set-up, fog, boss combat, work timer),
// player_movement.cpp (the input paths and the step), player_collision.cpp
// (sliding collision and the edge rules), player_update.cpp (the frame,
// sleep, the treasure beep), player_requests.cpp (what the actions and the
// screens ask of it), player_work.cpp (finishing a tool work),
// player_place.cpp and player_remove.cpp (placed structures),
// player_chests.cpp (the action button on placed objects and their chests).
class c_Player : public c_Sprite
{
public:
    c_Player();
    ~c_Player() override;

    // --- sprites (player.cpp) ---
    // Faces down and builds the fishing sprite and the layer halves in their
    // drawing order.
    void CreateAnimations();
    // The frame animation duration (seconds) and looping of the 30 animated sprites.
    void SetAllAnimDuration(float seconds);
    void SetAllAnimRepeat(bool loop);
    // Places the holders, the vehicle, the catch and the shadow (map pixels, y down).
    void SetAllPositionX(float x);
    void SetAllPositionY(float y);
    void SetAllPosition(float x, float y);
    void SetAllScaleX(float factor);
    void SetAllScale(float factor);
    // The avatar's own node back on the stock shader (dt unused).
    void resetShaders(float dt);
    void doDamageFlash() {}

    // --- the layered pictures (player_image.cpp) ---
    // Dresses every layer for the animation (an action word, "_", a direction
    // word); faceDown also turns the avatar down; loopWork makes attack and
    // tool pictures loop instead of playing once. Restarts every animation:
    // per-frame callers ask SameAnimation first.
    void SetAllImage(const char* animation, bool faceDown, bool loopWork);
    // Whether SetAllImage with this name would show what shows now (the
    // boat and the fishing line included).
    bool SameAnimation(const char* animation) const;
    // The same with the text contained in the current name.
    bool SameAnimationNoDir(const char* text) const;
    // Stands facing down.
    void ResetPlayerAnim();

    // --- set-up, fog, boss combat, work timer (player_setup.cpp) ---
    void Init();
    // Off gives the map its own music back; on plays the boss music (not on a
    // tower floor).
    void SetInBossCombat(bool on);
    // Marks the square around the avatar explored on the current map.
    void UpdateFog();
    // Ends walking and shows the standing picture (unless an item is held up);
    // a timed tool work is dropped.
    void StopMoving();
    // Cancels a timed tool work; an attack picture keeps running.
    void ResetWorkingTimer();

    // --- movement (player_movement.cpp) ---
    void UpdatePlayerMovement(bool forced, float touchX, float touchY, float dt);
    void UpdatePlayerMovementFromKey(bool forced, float keyX, float keyY, float dt);
    // One step of dx, dy pixels; step is the frame's full step length,
    // magnitude the joystick's (1 for keys).
    void DoPlayerMovement(float dx, float dy, float step, float magnitude, bool forced);
    // Starts a forced walk to the tile; keepAnim keeps the picture meanwhile.
    void ForceMovePlayer(int x, int y, bool keepAnim);
    // Put the avatar on a tile at once and place its layers there.
    void SetPlayerPosX(int x);
    void SetPlayerPosY(int y);
    // The frame's step length in pixels; the touch path knows the ship's speed on water.
    float StepLength(float dt, bool touch);

    // --- collision (player_collision.cpp) ---
    // May the avatar step from its tile by (dx, dy), each -1, 0 or 1.
    bool CanMoveTo(int dx, int dy);
    // May one orthogonal step go from (x, y) to (x + dx, y + dy) in direction d.
    bool CanMoveToDirection(int x, int y, int dx, int dy, int d);

    // --- the frame, sleep, the beep (player_update.cpp) ---
    void update(float dt) override;
    // Goes to bed on the avatar's tile: the respawn point moves beside it.
    void Sleep();
    void SetSleep(bool sleeping);
    // Refreshes the treasure detector's beep from what lies around.
    void SetBeep();
    void SetFallSound() {}

    // --- what the actions and screens ask (player_requests.cpp) ---
    // Marks the recipe new in the game scene and refreshes the HUD notice.
    void LearnedRecipe(int recipeID);
    // The action button on the faced tile: single on a tap, else once per
    // frame while held (player_action*.cpp). Tries talking, attacking, the
    // pet, then on taps the lever, the container, placing, walls, doors and
    // the altar, then the placed objects, picking up, treasure, mining,
    // hoeing, the seed plot, fishing, the bed and the workbench; runs the
    // timed work. Virtual so that a stand-in avatar can take the calls.
    virtual void Action(bool single, float dt);
    // Switches the lever, through the area condition that fired it when one
    // is given (player_levers.cpp). Callers decide whether it may switch.
    void ActivateLever(c_MonstersCondition* condition, c_Levers* lever);
    // Talks to the villager on the cell across an open edge: its shop, its
    // own lines or its ready quest (player_talk.cpp). False: nobody there.
    bool TalkToNPC(int x, int y);
    // Waters the faced planting spot with the held container and plants the
    // seed there; the emptied container comes back (player_planting.cpp).
    virtual void PlantSeed(int seedID);
    // Puts a dug-up treasure's loot chest on the first free cell around the
    // faced one (player_planting.cpp); false when none takes it.
    bool CreateTreasureChest(s_TreasureMap* map);
    // Finishes a piece of work on a tile of the current map (player_work.cpp):
    // uses wear units of the held item (0: the item is not touched), then
    // kind 0 removes the wall, 9 tills and 10 clears a farm plot, 1, 3, 5, 11
    // and 13 place the held structure in front of the avatar
    // (player_place.cpp), 2, 4 and 6 take a placed structure off again
    // (player_remove.cpp); the avatar stands and the HUD refreshes after.
    virtual void DoWorking(int kind, int uses, int column, int row);
    // Starts the reset's hour and puts the player on the first free cell out
    // from the world map's centre (player_reset.cpp); none, no move.
    virtual void ResetLocation();

    // --- combat (player_combat.cpp) ---
    // Takes the damage: armour a third (less the level penalty against a
    // weaker monster), at least 15 off tower floors, 30 from a boss; death
    // saves, then offers the revive or respawns.
    void GetAttacked(int damage, c_MonsterList* monster, bool ignoreArmour);
    // Hits the monster on the cell (normally the faced one); false when
    // nothing was hit. A kill gives the rewards and may fire a lever.
    bool Attack(int x, int y);
    // Never while flying; else while the combat timer runs or a monster that
    // is no caught chicken stands on the avatar's cell or an open side.
    bool IsInCombat() const;
    // Gives the player the object on the cell (player_pickup.cpp): walking
    // over it takes only "autopickup" objects that are not hidden; coins,
    // diamonds and collection pieces take no slot; an animal wants the net;
    // a grown crop's seeds come too. message (100 bytes or more) gets a text
    // key on refusal.
    bool PickUpObject(int x, int y, bool fromAction, char* message);

    // The cell the avatar faces (back, right, front, left of its own).
    void GetFacedCell(int& x, int& y) const;
    // A tip of that text key on the HUD for 4 s.
    void ShowTip(const char* key);

    // The fields, in this order.
    bool m_IsSleeping = false;
    float m_SleepTimer = 0.0f;
    float m_DamageTileTimer = 0.0f;
    bool m_IsWalking = false;
    // Forced walk target in map pixels (tile × P).
    int m_ForcedTargetX = 0;
    int m_ForcedTargetY = 0;
    bool m_IsForcedMoving = false;
    bool m_IsAttacking = false;
    bool m_ForcedMoveKeepsAnim = false;
    // 0 up ("Arriere"), 1 right ("Droit"), 2 down ("Devant"), 3 left ("Gauche").
    int m_Direction = 2;
    int m_PosX = 0;
    int m_PosY = 0;
    // Position on the map in pixels (y down); the view centres on it.
    float m_PixelX = 0.0f;
    float m_PixelY = 0.0f;
    // The touch point steering the walk (HUD pixels, y down) while m_TouchMoving
    // is set; the interface clears all three each update.
    float m_TouchMoveX = 0.0f;
    float m_TouchMoveY = 0.0f;
    // The keys' direction, each -1, 0 or 1 (y down), while m_KeyMoving is set.
    float m_KeyMoveX = 0.0f;
    float m_KeyMoveY = 0.0f;
    // Cooldown after an action or attack.
    float m_ActionTimer = 0.0f;
    int m_LungeX = 0;
    int m_LungeY = 0;
    float m_HitTimer = 0.0f;
    int m_ShakeOffset = 0;
    int m_ShakeFrames = 0;
    // Fishing wait left in seconds (0: not fishing) and the catch being shown.
    float m_FishingTimer = 0.0f;
    bool m_FishCaught = false;
    int m_CaughtItemID = 0;
    int m_CaughtItemY = 0;
    int m_CaughtItemX = 0;
    char m_CurrentAnim[100] = {};
    bool m_FishingShown = false;
    bool m_BoatShown = false;
    bool m_InBossCombat = false;
    // The pending death comes from the light running out.
    bool m_DiedInDarkness = false;
    bool m_TouchMoving = false;
    bool m_KeyMoving = false;
    c_Sprite* m_BottomNode = nullptr;
    c_Sprite* m_TopNode = nullptr;
    c_Sprite* m_VehicleSprite = nullptr;
    c_Sprite* m_BodyTop = nullptr;
    c_Sprite* m_BodyBottom = nullptr;
    c_Sprite* m_ShirtTop = nullptr;
    c_Sprite* m_ShirtBottom = nullptr;
    c_Sprite* m_ArmorTop = nullptr;
    c_Sprite* m_ArmorBottom = nullptr;
    c_Sprite* m_PantsTop = nullptr;
    c_Sprite* m_PantsBottom = nullptr;
    c_Sprite* m_HairTop = nullptr;
    c_Sprite* m_HairBottom = nullptr;
    c_Sprite* m_HitSprite = nullptr;
    c_Sprite* m_SleepSprite = nullptr;
    c_Sprite* m_FishingSprite = nullptr;
    c_Sprite* m_CaughtItemSprite = nullptr;
    c_Sprite* m_BalloonShadow = nullptr;
    c_Sprite* m_ToolBottom = nullptr;
    c_Sprite* m_ToolTop = nullptr;
    c_Sprite* m_HelmTop = nullptr;
    c_Sprite* m_HelmBottom = nullptr;
    c_Sprite* m_BeltTop = nullptr;
    c_Sprite* m_BeltBottom = nullptr;
    c_Sprite* m_BracersTop = nullptr;
    c_Sprite* m_BracersBottom = nullptr;
    c_Sprite* m_BootsTop = nullptr;
    c_Sprite* m_BootsBottom = nullptr;
    c_Sprite* m_ArmplateTop = nullptr;
    c_Sprite* m_ArmplateBottom = nullptr;
    c_Sprite* m_GlovesTop = nullptr;
    c_Sprite* m_GlovesBottom = nullptr;
    c_Sprite* m_GreavesTop = nullptr;
    c_Sprite* m_GreavesBottom = nullptr;
    // The playing step or sailing sound, -1 none.
    int m_WalkSoundID = -1;
    float m_SailSoundDistance = 0.0f;
    // The timed tool work under way: time left, kind, tile and wear.
    float m_WorkingTimer = 0.0f;
    int m_WorkKind = 0;
    int m_WorkX = 0;
    int m_WorkY = 0;
    int m_WorkUses = 0;
    // Save the game and the account at the next update that nothing steers.
    bool m_SaveRequested = false;
    // The current balloon walk is the take-off (clear: the landing).
    bool m_BalloonRising = false;
    // Seconds of combat left after the last hit.
    float m_CombatTimer = 0.0f;
    // Init has run.
    bool m_IsReady = false;

    // One call of Action: tap or held, the faced cell and what happened.
    struct s_ActionCall
    {
        bool single;
        float dt;
        int x;
        int y;
        bool done;
        bool monsterAhead;
        bool attacked;
        bool castStarted;
        char message[2000];
    };

private:
    // --- the action button (player_action*.cpp) ---
    bool CoolDownOver() const { return m_ActionTimer <= 0.0f; }
    // The animation (an action word) for the facing; none outside 0..3.
    void Animate(const char* action, bool loopWork = false);
    bool ActTalkAndFight(s_ActionCall& call);
    void ActReleasePet(s_ActionCall& call);
    void ActTapSteps(s_ActionCall& call);
    void ActLever(s_ActionCall& call);
    bool ActFillContainer(s_ActionCall& call);
    void ActPlace(s_ActionCall& call);
    void ActPlaceRules(s_ActionCall& call, c_ObjectList& held);
    void PlaceWork(s_ActionCall& call, int kind, const char* sound, int volume, const char* animation);
    void PlaceKey(s_ActionCall& call, c_ObjectList& held);
    void PlaceBridge(s_ActionCall& call);
    void ActCrackedWallAndDoor(s_ActionCall& call);
    void ActAltar(s_ActionCall& call);
    void SlideAltarGate(int x, int y);
    // The placed objects' wall, visual object and decoration
    // (player_chests.cpp): a house or a Type 12 object starts its removal, a
    // visual object is taken up, the chests open, or the missing tool is told.
    void ActOnPlacedWall(s_ActionCall& call);
    void ActOnPlacedVisualObject(s_ActionCall& call);
    void ActOnPlacedDecoration(s_ActionCall& call);
    void ActPickUp(s_ActionCall& call);
    void ActTreasure(s_ActionCall& call);
    void ActMining(s_ActionCall& call);
    void ActHoe(s_ActionCall& call);
    void ActSeedPlot(s_ActionCall& call);
    void ActFishing(s_ActionCall& call);
    void ActBedAndWorkbench(s_ActionCall& call);
    void StartWork(int kind, int uses, float seconds, int x, int y);
    // Steps the timed work on a held call, cancels it on a tap; true when
    // the call ends there.
    bool ActTimedWork(s_ActionCall& call);
    void FinishAct(const s_ActionCall& call);

    // The 30 sprites whose animation duration and looping go together.
    std::array<c_Sprite*, 30> Animated() const;
    // --- pictures (player_image.cpp) ---
    void DressLayers(const char* letter, const char* body);
    void DressTool(const char* animation, const char* letter, const char* body);
    void DressFishing(const char* animation, const char* body, bool loopWork);
    void ShowCatch(const char* animation);
    // The boat and balloon steps; body becomes the rider's standing name.
    void DressVehicle(char (&body)[100]);
    // The standing picture of the current facing (faceDown and loopWork off).
    void ShowStanding();
    // --- movement (player_movement.cpp) ---
    bool BusyForTouch() const;
    bool BusyForKeys() const;
    void CancelFishing();
    bool WakeUp(float dx, float dy);
    void ChooseWalkPicture(float dx, float dy);
    void HideSleep();
    void TurnInBossCombat();
    void Advance(float px0, float py0, float dx, float dy);
    void ArriveForced();
    void EndBalloonLanding(bool chooseMusic);
    bool AcceptTile(int x, int y, bool forced);
    void EnterTile(int x, int y);
    void OpenTowerDoor();
    void CheckBed();
    void PlayStepSound(float dx, float dy);
    void PlaySailSound(bool moving, bool flying);
    // Puts the layers at the pixel position (the rider stands 0.55 tile up).
    void PlaceLayers();
    // --- collision (player_collision.cpp) ---
    void SlideCollision(float px0, float py0, float dx, float dy, float step, float magnitude);
    // --- picking up (player_pickup.cpp) ---
    bool TakeObject(c_Tile& cell, const c_ObjectList& definition, int& item, int& amount, char* message);
    bool CatchAnimal(int item, int& amount, char* message);
    void AfterPickUp(int x, int y, c_Tile& cell, c_MapObject& object, c_ObjectList& definition, int item, int amount,
                     bool fromAction, bool tool);
    void Harvest(int x, int y, c_Tile& cell);
    void ShowCavePreview(c_Map* map);
    void PlayPickUpSound(const c_ObjectList& definition, bool tool, bool special);
    // --- combat (player_combat.cpp) ---
    // Death: counted and saved, then the revive offer or the respawn (a
    // starving one on a tower floor: the death screen).
    void Die(bool starving);
    void Poison(c_MapMonster* monster);
    void StartBossHit(bool towerFloor);
    // The attack picture, and the lunge of 8 pixels while on a vehicle.
    void Lunge();
    void Kill(c_MapMonster* monster, c_MonsterList* definition, int x, int y, bool chicken);
    // --- the frame (player_update.cpp) ---
    bool IdleThisFrame() const;
    void SaveRequestedGame();
    void UpdateShake();
    void UpdateSleepRegeneration(float dt);
    void UpdateDamageTile(float dt);
    void UpdateFishing(float dt);
    void MoveCatch(float t);
    void LandCatch();
    void UpdateActionTimer(float dt);
    void ShowSleepWidgets(bool shown);
    void MoveRespawnBeside(const char* mapName, int x, int y, const c_Map& map);
    // --- tool work (player_work.cpp) ---
    bool UseHeldItem(int kind);
    void RemoveWallWork(int x, int y);
    void TillPlot(int x, int y);
    void ClearPlot(int x, int y);
    void EndWork();
    // --- placing (player_place.cpp) ---
    void PlaceStructure(int kind);
    // --- removing (player_remove.cpp) ---
    void RemoveStructure(int kind, int x, int y);
    // --- placed objects (player_chests.cpp) ---
    void OpenArtifactChest(int object, int x, int y);
    void OpenHeartChest(int x, int y);
    void OpenLootChest(int object, int x, int y, int decorationTemplate, bool tools);
    void OpenPersonalChest(int x, int y);
    void SetWorkAnimation(const c_ObjectList& definition, bool hammerOnly);
    void TakeDownDecoration(s_ActionCall& call, int object, bool tools, int x, int y);
};

extern c_Player* g_Player;

// The avatar's helpers shared by its files and the screens.
namespace player_rules
{
// P: a tile's size in map pixels.
int TilePixels();
// The current map, or null.
c_Map* CurrentMap();
// The current map's cell (x, y), or null; positions off the map are answered
// without asking the map (which would report them).
c_Tile* CellAt(int x, int y);
// Whether a step of direction d from (px, py) to (x, y) crosses no closed
// edge: the own cell's side d and the target's opposite side; the own cell
// and a facing outside 0..3 are always open.
bool EdgeOpen(int px, int py, int x, int y, int d);
// The whole-game save of the current game (not nested).
void SaveGame();
// Draws the cell (and its upper cell) again, its block marked dirty when asked.
void RedrawCell(c_Map* map, int x, int y, bool markDirty);
void PlaySound(const char* name, int volume);
// Whether the backpack takes one of the item once a net is used up: room
// now, or the last net's slot.
bool RoomBesideLastNet(c_Chest& backpack, int item);
// Decorations on which water counts as land for boats and pictures.
bool IsWaterDecoration(int decorationID);
// How many of the item the backpack holds (0 without a record).
int BackpackCount(int itemID);
// The item id in the equipment slot, -1 for an empty or missing slot.
int EquippedItem(int slot);
bool Flying();
// The standing and the attack picture of a facing (0 to 3; others face down).
const char* StandingPicture(int direction);
const char* AttackPicture(int direction);
// The game's HUD, or null.
c_MainInterface* Hud();
// A statistic whose text is made of the cell (format takes x, then y).
void ReportCell(const char* name, const char* format, int x, int y);
// The buried treasures, found only with the detector working (equipment
// slots 11 and 12 both filled).
bool IsTreasure(int objectID);
bool DetectorWorks();
// The text key of the avatar's last tip (4 s on the HUD), and how many tips it
// has shown in this run: the host's trace tells each.
const char* LastTip(int& shown);
// A monster of a chicken kind that is not a variant: it neither blocks nor
// shows the weapon.
bool IsPlainChicken(const c_MapMonster* monster);
// The definition lists tools: a list whose first entry is not -1.
bool NeedsTool(const c_ObjectList& definition);
// A placeable, a container or a tool joins the hot bar once, in its first
// empty slot; true when the hot bar changed (nothing is saved).
bool KeepOnHotBar(int item);
// The rectangle of the placed structure marked on (x, y) of the map: the
// scans from the cell's row leftwards, up the leftmost column, then across
// the top row and down the leftmost column. False when the cell is unmarked.
bool StructureRectangle(c_Map& map, int x, int y, int& left, int& top, int& width, int& height);
// The one chest record on the map inside that rectangle, or null.
c_Chest* ChestInside(const char* mapName, int left, int top, int width, int height);
// The storage chest's record of the structure on (x, y) of the current map:
// the one inside its rectangle, wherever in it the record was made; -1 none.
int StructureChestID(int x, int y);
// A cell a player may be put on: no transition, villager or monster, not
// blocking, not water, and no object whose definition blocks.
bool IsFreeCell(const c_Tile& cell);
// The first free cell of squares growing out from the centre, each searched
// column by column from the left, rows from the top (player_free_cell.cpp);
// cells off the map are skipped and the search ends at its bounds. False and
// x, y untouched when the map has no free cell.
bool FirstFreeCell(c_Map& map, int centreX, int centreY, int& x, int& y);

// The avatar's recent deeds, numbered from 1 in the order done
// (player_deeds.cpp): a pick-up (item, amount), a hit taken (damage, HP
// left), a finished work (kind, x, y).
enum class e_Deed
{
    PickUp,
    Hurt,
    Work
};
struct s_Deed
{
    int m_Serial;
    e_Deed m_Kind;
    int m_A;
    int m_B;
    int m_C;
};
const int k_NbDeedsKept = 32;
void RecordDeed(e_Deed kind, int a, int b, int c);
// The number of the last deed (0: none yet).
int LastDeed();
// That deed while it is among the last k_NbDeedsKept, else null.
const s_Deed* DeedNumber(int serial);
}
