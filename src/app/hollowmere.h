#pragma once
#include <vector>

#include "app/network_binary_data.h"
#include "engine/http_client.h"
#include "engine/scene.h"

struct sqlite3;
struct sqlite3_stmt;
class c_IntroScreen;
class c_TutorialList;
class c_Sprite;
class c_InterfaceLabel;
class c_Cloud;
class GameNetworkListener;

// The app shell: the one engine scene of the whole program. It chooses the
// display scale, spreads the start-up over 150 frames behind a loading bar
// (creating every process-wide service in a fixed order and ending on the
// intro screen), then drives every frame: frame-rate adaptation, the
// connectivity poll, the energy refill, then sound, ads, the scene manager,
// both online links and the input. Its destructor deletes the services.
//
// It also holds the state other subsystems read directly (the running game's
// id, the save database's transaction handle, connectivity, keyboard, version
// texts, new-game options, tutorial definitions) and offers the storage,
// data-file and web-statistics services.
class Hollowmere : public eng::Scene
{
public:
    static const int k_StartUpSteps = 150;

    // Allocates without throwing and runs init; the scene is autoreleased, or
    // null when init fails.
    static Hollowmere* createScene();

    Hollowmere();
    // Deletes the process-wide services; nothing is saved.
    ~Hollowmere() override;

    // Sets the defaults, makes this g_Hollowmere, creates the text table, seeds
    // the draws, chooses the display scale and starts the 150-step loading.
    bool init() override;
    // One loading step per frame while loading; afterwards the frame driver.
    void update(float dt) override;

    // One step of the start-up (m_LoadingStep); most steps do nothing.
    virtual void AsyncLoading();
    virtual void SetRiverLevel(int level);
    virtual int GetRiverLevel();
    virtual void SetIslandLevel(int level);
    virtual int GetIslandLevel();
    virtual void SetMountainLevel(int level);
    virtual int GetMountainLevel();
    virtual void SetForestLevel(int level);
    virtual int GetForestLevel();
    virtual void SetMonsterLevel(int level);
    virtual int GetMonsterLevel();
    virtual void SetForceDino(int value);
    virtual bool GetForceDino();
    virtual void SetForceDesert(int value);
    virtual bool GetForceDesert();
    virtual void SetForceSnow(int value);
    virtual bool GetForceSnow();
    virtual void SetRandomArea(int value);
    virtual bool GetRandomArea();
    virtual void SetHardcore(int value);
    virtual bool GetHardcore();

    // "a.b.c" as a * 1000000 + b * 1000 + c.
    static int GetVersionInt(const char* version);

    // --- start-up overlay and frame driver (hollowmere_start.cpp) ---
    // The loading overlay of the start-up, as the screens' c_Progress builds it.
    void InitLoading(int steps, const char* titleKey);
    void StopLoading();
    // Asks the Java side every 300 running frames (the first one included).
    void PollConnectivity();
    // One energy point per 900 s up to 25; a due time turned far ahead by the
    // clock is pulled back (and only then saved).
    void RefillEnergy();

    // --- save database (hollowmere_database.cpp) ---
    // Opens "save.db" into m_Database and begins; true when the transaction is
    // open. A failed open is reported (statistic once per run, popup each time);
    // a refused BEGIN shows the popup; either way no handle is left open.
    bool StartDBTransaction();
    // True only when the COMMIT succeeded; otherwise the transaction is rolled back.
    bool EndDBTransaction();
    void RollbackDBTransaction();
    // The unpacked bytes of one blob column as a new[] text with a NUL after
    // them, or null when nothing is stored. Uses a connection of its own, or
    // the reading handle while one is open.
    char* LoadData(const char* table, const char* gameId, const char* column, const char* mapName, int& length);
    // Between these, LoadData reads through one handle: a loading step reads
    // a few dozen rows, and opening the save reads its whole schema each time.
    // Each read still sees what was committed last. Nothing is left open when
    // the open fails; LoadData then opens its own as before.
    void OpenForReading();
    void CloseForReading();
    // Whether the row exists: 1 yes, 0 no (or no such table), -1 when the
    // database cannot be asked. Beside LoadData, whose null does not tell them apart.
    int RowDataExists(const char* table, const char* gameId, const char* mapName);
    // Packs and stores bytes into an existing row, inside the transaction.
    bool SaveData(const char* table, const char* gameId, const char* mapName, const char* column, const char* data,
                  int length);
    // The same with bytes compressed already (BlobPacking::Compress's form,
    // sealed here in place; the caller keeps the buffer).
    bool SaveCompressedData(const char* table, const char* gameId, const char* mapName, const char* column,
                            char* compressed, int compressedLength);
    // The same with bytes packed already (BlobPacking::Pack's form).
    bool SavePackedData(const char* table, const char* gameId, const char* mapName, const char* column,
                        const char* blob, int blobLength);
    // Rows that the last statement on the transaction's handle changed: SaveData
    // counts an update of a missing row as done, this tells the two apart. 0
    // without a transaction.
    int RowsChanged();
    // Makes the row (a key that exists is left as it is), inside the transaction.
    bool CreateRowData(const char* table, const char* gameId, const char* mapName);
    // Creates every per-game table (Games, Players, Objects, Monsters, Maps,
    // NPCs, Seeds) that the file lacks, all or none; true when all are there.
    static bool CreateDatabaseTables(sqlite3* db);
    // Removes every row of the game and compacts the file.
    void DeleteGame(const char* gameId);

    // --- cipher and data files (hollowmere_data_files.cpp) ---
    static void Encrypt(char* buffer, long count, int salt);
    static void DecryptData(char* buffer, int length);
    // A data file's text, from its packed form "<path>c" when present, else the
    // plain file, else an empty text; new[], never null.
    char* LoadDataFile(const char* path);

    // --- tutorials (hollowmere_tutorials.cpp) ---
    // Reads "kvol_scenes/tutorial.data" into m_TutorialList, each definition at
    // its id. A definition whose id is taken or not 0 to 249, or that lacks its
    // text key, is refused and logged: its place stays null.
    void LoadTutorials();
    // Raises a trigger event; true when a definition fired. The first ready
    // definition opens "tutorial"; kinds 32 and 37 open the backpack first.
    bool CheckForTutorial(int kind, int a, int b, const char* text);

    // --- ambience (hollowmere_ambient.cpp) ---
    // Chooses the ambient track for the place, the time of day and the
    // situation, and hands it to g_Sound.
    void SetAmbient();

    // --- web statistics and uploads (hollowmere_web.cpp) ---
    // One GET to "sendstats2.php" per call; the statistic's name and value with
    // the version, the account and the world's game version.
    void SendStat(const char* name, int value, const char* user);
    void SendStat(const char* name, const char* value, const char* user);
    // POSTs the record's bytes (modified base64) and form fields to its path;
    // the handler gets the reply on the main thread (no target: no reply wanted).
    template <class Target>
    void SendBinaryRequest(s_NetworkBinaryData data, Target* target,
                           void (Target::*handler)(eng::HttpClient*, eng::HttpResponse*))
    {
        eng::HttpRequest* request = MakeBinaryRequest(data);
        if (target && handler)
            request->setResponseCallback(target, handler);
        SendRequest(request);
    }
    // The handler of requests whose reply nobody needs.
    void HTTPRespondNotNeeded(eng::HttpClient* client, eng::HttpResponse* response);

private:
    // SaveData's and CreateRowData's statement of that text, prepared once a
    // transaction; null when it cannot be prepared.
    sqlite3_stmt* SaveStatement(const char* sql);
    sqlite3_stmt* CreateStatement(const char* sql);
    // Finalizes the kept statements and closes the transaction's handle.
    void CloseDatabase();
    // Adds a plist sheet to the sprite-frame cache.
    void LoadSheet(const char* plist);
    // Step 80: the process-wide services in their order, then the intro screen.
    void CreateServices();
    // Steps 90 to 130: the character's sheets of that kind for the account's sex.
    void LoadCharacterSheets(const char* kind, const char* second);
    void RunFrame(float dt);

    static eng::HttpRequest* MakeBinaryRequest(const s_NetworkBinaryData& data);
    // Hands the request to the web client and lets go of it.
    static void SendRequest(eng::HttpRequest* request);

public:
    bool m_HasKeyboard = false;
    c_IntroScreen* m_IntroScreen = nullptr;
    bool m_IsConnectedToInternet = false;
    char m_Version[100] = {};
    char m_MinOnlineVersion[100] = {};
    char m_LastReleaseNoteVersion[100] = {};
    std::vector<c_TutorialList*> m_TutorialList;
    char m_CurrentGameID[32] = {};
    int m_LoadingStep = 0;
    c_Sprite* m_LoadingBar = nullptr;
    c_Sprite* m_LoadingEnd = nullptr;
    c_Sprite* m_LoadingFrame = nullptr;
    c_InterfaceLabel* m_LoadingTitle = nullptr;
    int m_LoadingSteps = 0;
    sqlite3* m_Database = nullptr;
    sqlite3* m_ReadDatabase = nullptr;
    sqlite3_stmt* m_SaveStatement = nullptr;
    char m_SaveStatementText[200] = {};
    sqlite3_stmt* m_CreateStatement = nullptr;
    char m_CreateStatementText[200] = {};
    c_Cloud* m_Cloud = nullptr;
    GameNetworkListener* m_NetworkListener = nullptr;
    int m_RiverLevel = 0;
    int m_IslandLevel = 0;
    int m_MountainLevel = 0;
    int m_ForestLevel = 0;
    int m_MonsterLevel = 0;
    bool m_ForceDino = false;
    bool m_ForceDesert = false;
    bool m_ForceSnow = false;
    bool m_RandomArea = false;
    bool m_Hardcore = false;
};

extern Hollowmere* g_Hollowmere;

// The engine's visible size, truncated to whole pixels.
int GetVisibleWidth();
int GetVisibleHeight();
