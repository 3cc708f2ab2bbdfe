// fuzz_seeds TARGET FOLDER: writes the seed corpus of one fuzz target into
// FOLDER. Seeds are what the game really reads: the files of the content pack
// (plain and packed), the rows of a save holding a game written by the
// records' own savers (tools/fuzz.sh adds fuzz/seeds/TARGET/ beside them), and
// the frames the online tests exchange. A target without seeds here has only
// its checked-in ones.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/blob_packing.h"
#include "app/save_schema.h"
#include "inventory/chest.h"
#include "online/message.h"
#include "online/message_ids.h"
#include "records/chest_xml.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_xml.h"
#include "support/fuzz_shell.h"
#include "support/save_fixture.h"

namespace fs = std::filesystem;

namespace
{
using t_Bytes = std::string;

// The output folder of one run. The count goes up with each Add, so two seeds of the same name
// leave one file, the later one, but count twice.
class c_Corpus
{
public:
    // Missing parent folders are made too, and a folder that already exists is kept with its
    // files.
    explicit c_Corpus(const std::string& folder) : m_Folder(folder) { fs::create_directories(folder); }

    void Add(const std::string& name, const t_Bytes& bytes)
    {
        // The stream is a temporary, flushed and closed at the end of this statement. Binary mode
        // keeps packed bytes unchanged on every platform.
        std::ofstream(m_Folder + "/" + name, std::ios::binary) << bytes;
        ++m_Count;
    }

    int Count() const { return m_Count; }

private:
    std::string m_Folder;
    int m_Count = 0;
};

// A file that can't be opened gives an empty string rather than an error.
t_Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return t_Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ContentPack ends with '/', so the relative path must not start with one; an empty path means the
// whole pack.
std::string Content(const std::string& relative) { return fuzz::ContentPack() + relative; }

// Files of a content pack folder with that extension, sorted.
std::vector<fs::path> ContentFiles(const std::string& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Content(folder)))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    // Directory iteration has no defined order; sorting by full path makes every run add the seeds
    // in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

t_Bytes Packed(const t_Bytes& raw)
{
    int length = 0;
    // Pack returns a new[] buffer and sets its length. The copy goes by that length because packed
    // bytes may hold zeros; a null result becomes an empty string.
    char* blob = BlobPacking::Pack(raw.data(), static_cast<int>(raw.size()), length);
    t_Bytes packed = blob ? t_Bytes(blob, length) : t_Bytes();
    delete[] blob;
    return packed;
}

// The content files every screen and the game scene read whole.
const char* const k_ContentData[] = {"tiles.data",    "mapstemplate.data", "objects.data", "monsters.data",
                                     "text.data",     "tutorial.data",     "game.data"};

// Compares only the last part of the path, so the folder plays no role.
bool IsContentData(const fs::path& path)
{
    for (const char* name : k_ContentData)
        if (path.filename() == name)
            return true;
    return false;
}

// --- the save holding a game ----------------------------------------------------

struct s_SaveRows
{
    std::map<std::string, t_Bytes> m_Blobs;  // "Games.data" → record blob
};

// Writes the fixture save on the first call, reads its record cells and keeps them until the
// process ends. The pointer is set before the work starts, so a failed write leaves an empty map
// that later calls return without trying again.
const s_SaveRows& SaveRows()
{
    static s_SaveRows* rows = nullptr;
    if (rows)
        return *rows;
    rows = new s_SaveRows();
    test_support::s_FixtureSave played;
    played.played = true;
    // This is test_support's writer, which takes a folder and a description of the game, not
    // fuzz::WriteFixtureSave. Asking for the writable folder also boots the shell, which the steps
    // after it need.
    if (!test_support::WriteFixtureSave(fuzz::WritableFolder(), played))
    {
        fprintf(stderr, "fuzz_seeds: the fixture save could not be written\n");
        return *rows;
    }
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    const char* columns[][2] = {{"UserData", "data"}, {"UserData", "stats"}, {"Games", "data"},
                                {"Players", "data"},  {"Players", "stats"}};
    for (auto& column : columns)
    {
        // Table and column names can't be bound as parameters, so they are joined in from the
        // fixed list above. There is no WHERE clause: only the first row is read.
        std::string sql = std::string("SELECT ") + column[1] + " FROM " + column[0];
        sqlite3_stmt* statement = nullptr;
        // A failed prepare or an empty table leaves the key out of the map, and RecordText then
        // returns an empty document. Finalizing a null statement does nothing.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
        {
            // The pointer belongs to the statement and is valid only until it is finalized, so the
            // bytes are copied into the map first. SQLite gives null for a NULL or zero-length
            // cell, stored here as an empty string.
            const char* blob = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            rows->m_Blobs[std::string(column[0]) + "." + column[1]] =
                t_Bytes(blob ? blob : "", sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return *rows;
}

// Unpacks a stored cell into its document, looked up by a key such as "Games.data". A missing key
// or a cell that can't be read gives an empty string.
t_Bytes RecordText(const std::string& column)
{
    auto found = SaveRows().m_Blobs.find(column);
    if (found == SaveRows().m_Blobs.end())
        return t_Bytes();
    int length = 0;
    char* text = BlobPacking::ReadRecord(found->second.data(), static_cast<int>(found->second.size()), length);
    t_Bytes document = text ? t_Bytes(text, length) : t_Bytes();
    delete[] text;
    return document;
}

// Each chest of the fixture game as a document of its own.
std::vector<t_Bytes> ChestDocuments()
{
    std::vector<c_Chest*> chests;
    // The chest pointers collected below come from these two records, so both must outlive the
    // loop that writes the chests.
    c_GameData world;
    t_Bytes worldText = RecordText("Games.data");
    // The parser gets a writable pointer into a local copy, so the cached rows stay as they were
    // read. For an empty string, &text[0] still points at its terminating zero.
    world.ParseXML(&worldText[0], static_cast<int>(worldText.size()));
    c_GamePlayerData player;
    t_Bytes playerText = RecordText("Players.data");
    player.Init();
    player.ParseXML(&playerText[0], static_cast<int>(playerText.size()));
    chests = world.GetChestList();
    // The order here sets the seed names in Chests: with two world chests, the backpack becomes
    // chest2 and the equipment chest3.
    chests.push_back(player.GetBackpack());
    chests.push_back(player.GetEquipments());
    std::vector<t_Bytes> documents;
    for (c_Chest* chest : chests)
    {
        RecordXml::Document doc;
        ChestXml::Write(doc, RecordXml::StartDocument(doc), "Chest", chest);
        int length = 0;
        char* text = RecordXml::Print(doc, length);
        documents.push_back(t_Bytes(text, length));
        delete[] text;
    }
    return documents;
}

// --- frames -----------------------------------------------------------------------

t_Bytes Wire(const Message& frame)
{
    // The header is copied as it stands, so the frame's body length must already be up to date
    // when it gets here.
    t_Bytes bytes(reinterpret_cast<const char*>(frame.HeaderBytes()), Message::k_HeaderSize);
    bytes.append(frame.Body().begin(), frame.Body().end());
    return bytes;
}

void PushShort(Message& frame, int16_t value)
{
    // High byte first: 7100 is 0x1BBC and goes out as 1B BC. The cast to unsigned keeps the shift
    // well defined for negative values, so -1 becomes FF FF.
    frame.Body().push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
    frame.Body().push_back(static_cast<uint8_t>(value));
    // The bytes went straight into the body, so the length in the header has to be brought up to
    // date by hand.
    frame.SyncBodyLength();
}

// A login reply in push order: [account id], [player id], port, host, ticket, token.
Message LoginReply(uint16_t id, bool withAccount, bool withPlayer)
{
    Message frame;
    frame.SetID(id);
    if (withAccount)
        frame.PushString("3Fh8Kd92LmQw0Zx7Vb5Nc1Ry6Tu4Io2P");
    if (withPlayer)
        frame.PushLong(918273645);
    PushShort(frame, 7100);
    frame.PushString("127.0.0.1");
    frame.PushLong(5551234);
    frame.PushString("tok-6c1f2e9a");
    return frame;
}

// The frames that Replies, Readings and Streams all build on. Seed names come from positions in
// this list, so a new frame belongs at the end if existing names are to stay the same.
std::vector<Message> GoldenFrames()
{
    std::vector<Message> frames;
    // These four cover each combination of the two optional leading fields.
    frames.push_back(LoginReply(MessageID::SC_REGISTER_SUCCEED, true, true));
    frames.push_back(LoginReply(MessageID::SC_REGISTER_SUCCEED, true, false));
    frames.push_back(LoginReply(MessageID::SC_LOGIN_SUCCEED, false, true));
    frames.push_back(LoginReply(MessageID::SC_LOGIN_SUCCEED, false, false));
    Message accepted;
    // Nothing is pushed into this frame, nor into the refused one below, so they exercise replies
    // that carry just an id.
    accepted.SetID(MessageID::SC_LOGIN_TOKEN_ACCEPTED);
    frames.push_back(accepted);
    Message rank;
    rank.SetID(MessageID::SEND_CURRENT_RANK);
    rank.PushLong(17);
    frames.push_back(rank);
    Message score;
    score.SetID(MessageID::CS_INFERNO_SCORE);
    score.PushLong(350);
    frames.push_back(score);
    Message refused;
    refused.SetID(MessageID::SC_LOGIN_FAILED);
    frames.push_back(refused);
    return frames;
}

// --- the seeds of each target -------------------------------------------------------

void FileSeeds(c_Corpus& corpus, const std::vector<fs::path>& files)
{
    for (const fs::path& file : files)
        corpus.Add(file.filename().string(), ReadFile(file));
}

void DataFile(c_Corpus& corpus, const char* name) { FileSeeds(corpus, {Content(std::string("kvol_scenes/") + name)}); }

void Scenes(c_Corpus& corpus)
{
    // The definition files are left out because they have targets of their own; the other .data
    // files of the folder are taken as scenes.
    for (const fs::path& file : ContentFiles("kvol_scenes", ".data"))
        if (!IsContentData(file))
            corpus.Add(file.filename().string(), ReadFile(file));
    fs::path fixture = fs::path(HM_SOURCE_DIR) / "tests/fixtures/ui/kvol_scenes/richscene.data";
    // The test fixture is optional: without it the corpus simply has one seed fewer.
    if (fs::exists(fixture))
        corpus.Add("richscene.data", ReadFile(fixture));
}

// Serves both blob_unpack and save_load_data, which take a packed blob as their whole input. An
// added "c" marks the packed form, as in "tiles.datac".
void PackedBlobs(c_Corpus& corpus)
{
    corpus.Add("empty", Packed(""));
    for (const char* name : k_ContentData)
        corpus.Add(std::string(name) + "c", Packed(ReadFile(Content(std::string("kvol_scenes/") + name))));
    corpus.Add("Games.data", Packed(RecordText("Games.data")));
}

void PackedFiles(c_Corpus& corpus)
{
    // The order of the target's own list: the first byte picks the file.
    const char* files[] = {"tiles.data", "mapstemplate.data", "objects.data", "monsters.data",
                           "text.data",  "tutorial.data",     "game.data",    "mainmenu.data"};
    // The list index becomes the seed's first byte: objects.data is at index 2, so its seed is the
    // byte 02 followed by the packed file. Reordering the list would pair contents with the wrong
    // file.
    for (size_t i = 0; i < sizeof(files) / sizeof(files[0]); ++i)
        corpus.Add(std::string(files[i]) + "c",
                   t_Bytes(1, static_cast<char>(i)) + Packed(ReadFile(Content(std::string("kvol_scenes/") + files[i]))));
}

// Adds the cells exactly as stored, still packed; Record below adds the unpacked document instead.
void RecordBlobs(c_Corpus& corpus)
{
    for (const auto& blob : SaveRows().m_Blobs)
        corpus.Add(blob.first, blob.second);
}

// The column key doubles as the seed's file name. A record that could not be read still adds an
// empty seed.
void Record(c_Corpus& corpus, const char* column) { corpus.Add(column, RecordText(column)); }

void Chests(c_Corpus& corpus)
{
    int index = 0;
    for (const t_Bytes& document : ChestDocuments())
        corpus.Add("chest" + std::to_string(index++), document);
}

void Replies(c_Corpus& corpus)
{
    int index = 0;
    for (const Message& frame : GoldenFrames())
    {
        // Each frame gives two seeds, so frame n becomes frame2n and frame2n+1: the rank frame at
        // position 5 is written as frame10 and, with its third byte set to 1, as frame11.
        t_Bytes wire = Wire(frame);
        corpus.Add("frame" + std::to_string(index++), wire);
        // The same with a player record that has its network id.
        wire[2] = 1;
        corpus.Add("frame" + std::to_string(index++), wire);
    }
}

void Readings(c_Corpus& corpus)
{
    // The reads the handlers make: text, long, text, short, [long], [text].
    const t_Bytes reads = {2, 0, 2, 1, 0, 2};
    int index = 0;
    // A seed is one count byte, that many read codes, then the frame. The count here is 6, since
    // size() also counts the zero codes; 2 stands for a text, 0 for a long and 1 for a short.
    for (const Message& frame : GoldenFrames())
        corpus.Add("frame" + std::to_string(index++), t_Bytes(1, static_cast<char>(reads.size())) + reads + Wire(frame));
}

void Streams(c_Corpus& corpus)
{
    t_Bytes all;
    // The frames are joined without separators, so a reader has to find each boundary from the
    // headers.
    for (const Message& frame : GoldenFrames())
        all += Wire(frame);
    // The value goes in as one leading byte, so it must stay within 0 to 255; 255 is stored as FF.
    for (int chunk : {0, 6, 255})
        corpus.Add("stream" + std::to_string(chunk), t_Bytes(1, static_cast<char>(chunk)) + all);
}

void CloudAnswers(c_Corpus& corpus)
{
    t_Bytes image = Packed(RecordText("Games.data"));
    int32_t length = static_cast<int32_t>(image.size());
    // The four length bytes are in the machine's own order: an image of 300 bytes starts with 2C
    // 01 00 00 on a little-endian machine. The claimed length matches the image, so this seed is a
    // well-formed answer.
    t_Bytes claimed(reinterpret_cast<const char*>(&length), 4);
    corpus.Add("backup", claimed + image);
}

// Maps a target's name to the function that makes its seeds. Only the chosen one runs, so the
// fixture save is written just for targets that need it. Keys must match the names given to
// HM_FUZZ_TARGET.
const std::map<std::string, std::function<void(c_Corpus&)>>& Seeders()
{
    static const std::map<std::string, std::function<void(c_Corpus&)>> seeders = {
        {"blob_unpack", PackedBlobs},
        {"blob_record", RecordBlobs},
        {"save_load_data", PackedBlobs},
        {"record_user_data", [](c_Corpus& c) { Record(c, "UserData.data"); }},
        {"record_global_stats", [](c_Corpus& c) { Record(c, "UserData.stats"); }},
        {"record_game_data", [](c_Corpus& c) { Record(c, "Games.data"); }},
        {"record_game_player_data", [](c_Corpus& c) { Record(c, "Players.data"); }},
        {"record_stats", [](c_Corpus& c) { Record(c, "Players.stats"); }},
        {"record_chest", Chests},
        {"new_game_defaults", [](c_Corpus& c) { DataFile(c, "game.data"); }},
        {"data_tiles", [](c_Corpus& c) { DataFile(c, "tiles.data"); }},
        {"data_maps_template", [](c_Corpus& c) { DataFile(c, "mapstemplate.data"); }},
        {"data_objects", [](c_Corpus& c) { DataFile(c, "objects.data"); }},
        {"data_monsters", [](c_Corpus& c) { DataFile(c, "monsters.data"); }},
        {"data_text", [](c_Corpus& c) { DataFile(c, "text.data"); }},
        {"data_tutorials", [](c_Corpus& c) { DataFile(c, "tutorial.data"); }},
        {"data_scene", Scenes},
        {"data_file_packed", PackedFiles},
        {"data_plist", [](c_Corpus& c) { FileSeeds(c, ContentFiles("kvol_res", ".plist")); }},
        {"data_font", [](c_Corpus& c) { FileSeeds(c, ContentFiles("kvol_fonts", ".fnt")); }},
        {"data_png", [](c_Corpus& c) { FileSeeds(c, ContentFiles("", ".png")); }},
        {"online_message", Readings},
        {"online_replies", Replies},
        {"online_stream", Streams},
        {"cloud_answers", CloudAnswers},
    };
    return seeders;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: fuzz_seeds TARGET FOLDER\n");
        return 2;
    }
    // The folder is made before the name is looked up, so a target with no entry ends with "0
    // seeds" and exit code 0, not an error.
    c_Corpus corpus(argv[2]);
    auto seeder = Seeders().find(argv[1]);
    if (seeder != Seeders().end())
        seeder->second(corpus);
    printf("%d seeds\n", corpus.Count());
    // Empties the autorelease pool and pending work before exit, whether or not a seeder started
    // the shell.
    fuzz::EndRun();
    return 0;
}
