/*
 * Damages one chosen cell or row of a save, lets the host open the result, and reports what became
 * of the game. Damage works on three levels: the row itself, the stored bytes, or the document
 * inside them, which is unpacked, changed and packed again. Applies decides which damage fits
 * which cell. OpenDamagedCopy is called after the damage, so its picture of the save before the
 * run already contains it, and the differences it finds afterwards come from the run. Random
 * choices come from the generator passed in, so the same seed and order of calls repeat the same
 * damage.
 */
#include "save_damage.h"

#include <fstream>
#include <iterator>
#include <set>

#include "app/blob_packing.h"
#include "records/record_xml.h"
#include "reliability_fixture.h"
#include "support/host_run.h"
#include "support/save_fixture.h"

namespace reliability
{
const e_Damage k_AllDamage[] = {
    e_Damage::FlipBits,      e_Damage::CutShort,      e_Damage::Lengthen,       e_Damage::Empty,
    e_Damage::Null,          e_Damage::HugeValue,     e_Damage::NegativeValue,  e_Damage::EmptyValue,
    e_Damage::WordValue,     e_Damage::DoubledElement, e_Damage::RemovedElement, e_Damage::CutText,
    e_Damage::DeepNesting,   e_Damage::DeletedRow,    e_Damage::RenamedRow,
};
const int k_NbDamage = sizeof(k_AllDamage) / sizeof(k_AllDamage[0]);

// Each entry gives table, column, map name, attribute and form. A null map name leaves the
// statements without a WHERE clause, which Damage accepts only while the table holds exactly one
// row. A null attribute goes with PackedBytes, where Applies rules out the damages that would look
// for it.
const s_Cell k_Cells[] = {
    {"UserData", "data", nullptr, "Diamonds", e_Form::Record},
    {"UserData", "stats", nullptr, "NbMonsterKilled", e_Form::Record},
    {"Games", "data", nullptr, "GameSize", e_Form::Record},
    {"Players", "data", nullptr, "Level", e_Form::Record},
    {"Players", "stats", nullptr, "NbWalkedTile", e_Form::Record},
    {"Maps", "Data", "worldmap_MainInfo", "sizeX", e_Form::PackedText},
    {"Maps", "Data", "worldmap_0", "id", e_Form::PackedText},
    {"Objects", "Data", "worldmap", "posX", e_Form::PackedText},
    {"Monsters", "Data", "worldmap", "posX", e_Form::PackedText},
    {"Seeds", "Data", nullptr, "PosX", e_Form::PackedText},
    {"NPCs", "Data", nullptr, "NPCType", e_Form::PackedText},
    {"Objects", "Data", "game", nullptr, e_Form::PackedBytes},
    {"Monsters", "Data", "game", nullptr, e_Form::PackedBytes},
    {"Maps", "Discovered", "worldmap_MainInfo", nullptr, e_Form::PackedBytes},
};
const int k_NbCells = sizeof(k_Cells) / sizeof(k_Cells[0]);

namespace
{
// DamageName indexes this list with the enumerator's value, so the names must stand in the order
// of e_Damage.
const char* const k_DamageNames[] = {"bits flipped",   "cut short",       "lengthened",        "emptied",
                                     "set to NULL",    "a huge value",    "a negative value",  "an empty value",
                                     "a word for a number", "an element doubled", "an element removed", "the text cut",
                                     "nested too deep", "its row deleted", "its row renamed"};

// Far deeper than any document the game writes.
const int k_DeepNesting = 100000;

// The first element below the root stands on the line after it (the records
// print one element a line).
bool FirstElementLine(const std::string& text, size_t& start, size_t& end)
{
    // Start and end enclose the line without its newline. For "<root>\n<a/>\n" start is 7 and end
    // is 11, and callers take end - start + 1 = 5 characters so that the newline goes along with
    // the element.
    start = text.find("<root>\n");
    if (start == std::string::npos)
        return false;
    start += 7;
    end = text.find('\n', start);
    return end != std::string::npos;
}

// Changes the first occurrence only and returns the text as it was when there is none. The space
// in front of the key keeps "Level" from matching the tail of a longer attribute name.
std::string WithAttribute(std::string text, const char* attribute, const std::string& value)
{
    std::string key = std::string(" ") + attribute + "=\"";
    size_t at = text.find(key);
    if (at == std::string::npos)
        return text;
    at += key.size();
    size_t end = text.find('"', at);
    return end == std::string::npos ? text : text.replace(at, end - at, value);
}

std::string ChangedDocument(std::string text, const s_Cell& cell, e_Damage damage, std::mt19937& draw)
{
    size_t start = 0;
    size_t end = 0;
    switch (damage)
    {
    // Too large for a 32-bit integer, while the next case uses the smallest value one can hold.
    case e_Damage::HugeValue: return WithAttribute(text, cell.m_Attribute, "99999999999");
    case e_Damage::NegativeValue: return WithAttribute(text, cell.m_Attribute, "-2147483648");
    case e_Damage::EmptyValue: return WithAttribute(text, cell.m_Attribute, "");
    case e_Damage::WordValue: return WithAttribute(text, cell.m_Attribute, "plenty");
    case e_Damage::DoubledElement:
        if (FirstElementLine(text, start, end))
            text.insert(start, text.substr(start, end - start + 1));
        return text;
    case e_Damage::RemovedElement:
        if (FirstElementLine(text, start, end))
            text.erase(start, end - start + 1);
        return text;
    case e_Damage::DeepNesting:
    {
        // Inside the first element past the declaration.
        size_t declaration = text.find("?>");
        // Searching from behind "?>" skips the declaration's own closing bracket; otherwise the
        // nesting would land before the root element instead of inside it. Without a declaration
        // the search starts at the beginning.
        size_t at = text.find('>', declaration == std::string::npos ? 0 : declaration + 2);
        at = at == std::string::npos ? 0 : at + 1;
        std::string nested;
        for (int i = 0; i < k_DeepNesting; ++i)
            nested += "<a>";
        // Every opened tag is closed again, so the depth alone is what the parser has to cope
        // with.
        for (int i = 0; i < k_DeepNesting; ++i)
            nested += "</a>";
        return text.insert(at, nested);
    }
    // Reached for CutText. The remainder lies between 0 and size - 1, so a text that is not empty
    // loses at least one character, and the test for empty avoids a division by zero.
    default: text.resize(text.empty() ? 0 : draw() % text.size()); return text;
    }
}

// Works on the stored bytes without unpacking them, so it suits every form of cell.
std::string RawDamage(std::string bytes, e_Damage damage, std::mt19937& draw)
{
    switch (damage)
    {
    case e_Damage::FlipBits:
    {
        // An empty cell first gets one zero byte, since the draw below needs a position to choose
        // and a size other than zero.
        if (bytes.empty())
            bytes.push_back('\0');
        int flips = 1 + static_cast<int>(draw() % 8);
        for (int i = 0; i < flips; ++i)
            bytes[draw() % bytes.size()] ^= static_cast<char>(1 << (draw() % 8));
        return bytes;
    }
    case e_Damage::CutShort: bytes.resize(bytes.empty() ? 0 : draw() % bytes.size()); return bytes;
    case e_Damage::Lengthen:
        // Adds between 1 and 64 random bytes; the count is drawn once, before the loop.
        for (int i = 1 + static_cast<int>(draw() % 64); i > 0; --i)
            bytes.push_back(static_cast<char>(draw()));
        return bytes;
    // Empty and Null both end here with no bytes. The null flag that Damage passes to WriteCell
    // tells them apart.
    default: return std::string();
    }
}

// A range test on the enumerators: those from HugeValue to DeepNesting must stay together in
// e_Damage, and a new damage that edits the document belongs between them.
bool IsRecordDamage(e_Damage damage) { return damage >= e_Damage::HugeValue && damage <= e_Damage::DeepNesting; }

bool IsRowDamage(e_Damage damage) { return damage == e_Damage::DeletedRow || damage == e_Damage::RenamedRow; }

// Goes by table, not by form: these three hold the account, the game and the player, whose rows
// Applies keeps from being deleted or renamed.
bool IsRecordTable(const s_Cell& cell)
{
    for (const char* table : {"UserData", "Games", "Players"})
        if (std::string(cell.m_Table) == table)
            return true;
    return false;
}

// The cell's row: the WHERE clause of its statements.
std::string Where(const s_Cell& cell)
{
    return cell.m_Row ? std::string(" WHERE MapName = '") + cell.m_Row + "'" : std::string();
}

// Every column of the game's rows, quoted by the database itself.
std::string GameRows(const std::string& folder)
{
    // quote() writes blobs as hex and NULL as a word, so a cell that turned from empty to NULL
    // still shows up as a change, and one NULL cannot blank a whole row's concatenation. UserData
    // is left out, so a change to the account does not count as a change to the game.
    std::string rows =
        CellBytes(folder, "SELECT group_concat(quote(id)||quote(name)||quote(data)||quote(date)||quote(playedtime)"
                          "||quote(MapSize)||quote(MapType)||quote(Difficulty)||quote(Level)) FROM Games") +
        CellBytes(folder, "SELECT group_concat(quote(GameID)||quote(PlayerID)||quote(data)||quote(date)"
                          "||quote(stats)||quote(playedtime)) FROM Players") +
        CellBytes(folder, "SELECT group_concat(quote(MapName)||quote(Data)||quote(Discovered)) FROM Maps");
    for (const char* table : {"Objects", "Monsters"})
        rows += CellBytes(folder, std::string("SELECT group_concat(quote(MapName)||quote(Data)) FROM ") + table);
    for (const char* table : {"NPCs", "Seeds"})
        rows += CellBytes(folder, std::string("SELECT group_concat(quote(Data)) FROM ") + table);
    return rows;
}

// The cell's document, and its bytes again from a changed one.
// Every row of the save's tables, by table and key.
std::set<std::string> RowKeys(const std::string& folder)
{
    // The keys are joined by newlines, char(10), and split at them again below. With no rows at
    // all the result is NULL, which CellBytes returns as empty, and the set stays empty.
    std::string keys = CellBytes(folder, "SELECT group_concat(k, char(10)) FROM ("
                                         "SELECT 'UserData '||id AS k FROM UserData UNION ALL "
                                         "SELECT 'Games '||id FROM Games UNION ALL "
                                         "SELECT 'Players '||GameID FROM Players UNION ALL "
                                         "SELECT 'Maps '||GameID||' '||MapName FROM Maps UNION ALL "
                                         "SELECT 'Objects '||GameID||' '||MapName FROM Objects UNION ALL "
                                         "SELECT 'Monsters '||GameID||' '||MapName FROM Monsters UNION ALL "
                                         "SELECT 'NPCs '||GameID FROM NPCs UNION ALL "
                                         "SELECT 'Seeds '||GameID FROM Seeds)");
    std::set<std::string> rows;
    for (size_t at = 0; at < keys.size();)
    {
        size_t end = keys.find('\n', at);
        end = end == std::string::npos ? keys.size() : end;
        rows.insert(keys.substr(at, end - at));
        // Steps over the newline; after the last key this passes the end of the string and stops
        // the loop.
        at = end + 1;
    }
    return rows;
}

// Stricter than ReadSave for packed cells, which only have to unpack there; here the text must
// also have a root element.
bool Parses(const std::string& text)
{
    RecordXml::c_Reader reader(text.data(), static_cast<int>(text.size()));
    return reader.Root() != nullptr;
}

// The world's header is damaged when its row does not read or parse, or when
// its blocks are stored without it.
bool WorldHeaderDamaged(const s_SaveContents& save)
{
    std::string game = test_support::k_FixtureGameID;
    std::string header = "Maps.Data of " + game + " worldmap_MainInfo";
    // Matching on the row's name alone catches both of its columns, Data and Discovered.
    for (const std::string& cell : save.m_Unreadable)
        if (cell.find(" worldmap_MainInfo") != std::string::npos)
            return true;
    auto text = save.m_Texts.find(header);
    // Renaming the header to "worldmap_MainInfox" leads here: the exact name is gone while
    // "worldmap_0" is still stored, so the header counts as damaged. With neither of them stored
    // there is no world to miss a header.
    if (text == save.m_Texts.end())
        return save.m_Texts.count("Maps.Data of " + game + " worldmap_0") > 0;
    return !Parses(text->second);
}

// Map blocks whose document does not parse.
std::vector<std::string> UnparsedBlocks(const s_SaveContents& save)
{
    std::vector<std::string> blocks;
    // The rfind at position 0 tests for a prefix, which leaves out the Discovered cells; the
    // second test leaves out the header, judged by WorldHeaderDamaged.
    for (const auto& cell : save.m_Texts)
        if (cell.first.rfind("Maps.Data of ", 0) == 0 && cell.first.find("_MainInfo") == std::string::npos &&
            !Parses(cell.second))
            blocks.push_back(cell.first);
    return blocks;
}

// The form picks the unpacking routine, and WriteDocument must pick its counterpart for the same
// cell, or the host would meet a wrong container instead of a changed document.
bool ReadDocument(const s_Cell& cell, const std::string& bytes, std::string& text)
{
    int length = 0;
    char* read = cell.m_Form == e_Form::Record
                     ? BlobPacking::ReadRecord(bytes.data(), static_cast<int>(bytes.size()), length)
                     : BlobPacking::Unpack(bytes.data(), static_cast<int>(bytes.size()), length);
    if (read)
        text.assign(read, length);
    delete[] read;
    return read != nullptr;
}

// Packing the changed text again gives a blob that is well formed on the outside, so the damage
// gets past unpacking and reaches the code that reads the document.
bool WriteDocument(const std::string& folder, const std::string& update, const s_Cell& cell, const std::string& text)
{
    int length = 0;
    char* blob = cell.m_Form == e_Form::Record
                     ? BlobPacking::MakeRecord(text.data(), static_cast<int>(text.size()), length)
                     : BlobPacking::Pack(text.data(), static_cast<int>(text.size()), length);
    bool written = blob && WriteCell(folder, update, std::string(blob, length), false);
    delete[] blob;
    return written;
}

// Matches the start of names such as "Games.data of 1", as ReadSave puts them in m_Unreadable.
// UserData.stats is missing on purpose of the rule in OpenDamagedCopy: unreadable account
// statistics alone do not demand a refusal.
bool IsRecordCell(const std::string& name)
{
    for (const char* record : {"UserData.data", "Games.data", "Players.data", "Players.stats"})
        if (name.rfind(record, 0) == 0)
            return true;
    return false;
}

// Looks for the sanitizers' own wording in the host's log, such as "AddressSanitizer" or the
// "runtime error:" of the undefined behaviour checks. A log that cannot be opened reads as empty
// and gives false.
bool HasSanitizerReport(const std::string& folder)
{
    std::ifstream log(folder + "host.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}
}

const char* DamageName(e_Damage damage) { return k_DamageNames[static_cast<int>(damage)]; }

// Gives "Maps.Data of worldmap_0" for a cell with a map name and "Games.data" for one without.
std::string CellName(const s_Cell& cell)
{
    return std::string(cell.m_Table) + "." + cell.m_Column + (cell.m_Row ? std::string(" of ") + cell.m_Row : "");
}

bool Applies(const s_Cell& cell, e_Damage damage)
{
    // A deleted account, game or player is no damaged game; a Discovered cell has no row of its own.
    if (IsRowDamage(damage))
        return !IsRecordTable(cell) && std::string(cell.m_Column) != "Discovered";
    // Packed bytes hold no document, so damages that edit elements or attributes have nothing to
    // work on there.
    return cell.m_Form != e_Form::PackedBytes || !IsRecordDamage(damage);
}

// Returns false when the damage does not fit the cell, when there is not exactly one matching row,
// or when reading or writing fails. The checks come before the first draw, so a combination turned
// down by them does not advance the generator.
bool Damage(const std::string& folder, const s_Cell& cell, e_Damage damage, std::mt19937& draw)
{
    std::string select = std::string("SELECT ") + cell.m_Column + " FROM " + cell.m_Table + Where(cell);
    std::string update = std::string("UPDATE ") + cell.m_Table + " SET " + cell.m_Column + " = ?" + Where(cell);
    // An update of a row that is not there would damage nothing.
    if (!Applies(cell, damage) ||
        CellBytes(folder, std::string("SELECT count(*) FROM ") + cell.m_Table + Where(cell)) != "1")
        return false;
    if (damage == e_Damage::DeletedRow)
        return WriteCell(folder, std::string("DELETE FROM ") + cell.m_Table + Where(cell), "", true);
    if (damage == e_Damage::RenamedRow)
    {
        // Appending a letter keeps the row and its data but moves it out of reach of its old key:
        // "worldmap" becomes "worldmapx", and a row without a map name changes its game instead.
        std::string key = cell.m_Row ? "MapName = MapName || 'x'" : "GameID = GameID || 'x'";
        return WriteCell(folder, std::string("UPDATE ") + cell.m_Table + " SET " + key + Where(cell), "", true);
    }
    std::string bytes = CellBytes(folder, select);
    if (!IsRecordDamage(damage))
        return WriteCell(folder, update, RawDamage(bytes, damage, draw), damage == e_Damage::Null);
    std::string text;
    // A document that does not unpack cannot be edited, so the cell is left untouched.
    if (!ReadDocument(cell, bytes, text))
        return false;
    return WriteDocument(folder, update, cell, ChangedDocument(text, cell, damage, draw));
}

// Plays one session on the folder and compares the save before and after it. The three snapshots
// have to be taken before the host starts, because the session may save over the same file.
s_Opening OpenDamagedCopy(const std::string& folder)
{
    s_Opening opening;
    s_SaveContents before = ReadSave(folder);
    std::string rowsBefore = GameRows(folder);
    std::set<std::string> keysBefore = RowKeys(folder);
    {
        // Enter, walk a few cells and save, as a player would.
        std::string script = std::string("wait 170\nexpect-menu mainmenu\nopen-game ") + test_support::k_FixtureGameID +
                             "\nwait 60\nkeydown right\nwait 20\nkeyup right\nkeydown up\nwait 20\nkeyup up\nsave\n"
                             "wait 5\nquit\n";
        test_support::c_HostRun run(folder, ScriptArguments(folder, script), folder + "host.log");
        opening.m_Status = run.Finish(90);
        opening.m_Loaded = run.Count("scene game") > 0;
        // Loaded and refused exclude each other, but both can be false, for example when the host
        // ends before it reaches either the game or the warning.
        opening.m_Refused = !opening.m_Loaded && run.Count("menu popupwarningdatacorrupted opened") > 0;
        opening.m_Saved = run.Count("saved game ") > 0;
        opening.m_Output = run.Output();
        // The last line of output serves as the reason, being the closest to where the run ended.
        if (!run.Lines().empty())
            opening.m_Why = run.Lines().back();
    }
    opening.m_SanitizerReport = HasSanitizerReport(folder);
    // A game whose records do not read (or whose account does not, so that
    // its player is no longer the account's), or whose world has lost its
    // header, can only be refused. A damaged map block, spawn or seed row may
    // be refused or read as absent.
    for (const std::string& cell : before.m_Unreadable)
        opening.m_MustRefuse = opening.m_MustRefuse || IsRecordCell(cell);
    opening.m_MustRefuse = opening.m_MustRefuse || WorldHeaderDamaged(before);
    std::set<std::string> keysAfter = RowKeys(folder);
    // Only keys that disappeared are collected; rows the run added are no loss. A row that Damage
    // deleted is already absent from keysBefore and is not reported.
    for (const std::string& key : keysBefore)
        if (keysAfter.count(key) == 0)
            opening.m_RowsLost.push_back(key);
    s_SaveContents after = ReadSave(folder);
    for (const std::string& block : UnparsedBlocks(before))
        if (after.m_Texts[block] != before.m_Texts[block])
            opening.m_DamagedWritten.push_back(block);
    // Cells that were unreadable before the run are the damage itself, so only those that became
    // so during it are reported.
    std::set<std::string> unreadable(before.m_Unreadable.begin(), before.m_Unreadable.end());
    for (const std::string& cell : after.m_Unreadable)
        if (unreadable.count(cell) == 0)
            opening.m_BecameUnreadable.push_back(cell);
    // A refusal should leave the game's rows byte for byte as they were; for a game that loaded,
    // changed rows are expected and the flag stays false.
    opening.m_RefusedGameChanged = opening.m_Refused && GameRows(folder) != rowsBefore;
    return opening;
}
}
