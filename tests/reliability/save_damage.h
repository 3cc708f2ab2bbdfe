#pragma once
#include <random>
#include <string>
#include <vector>

// Damage done to one blob cell of a save.db, and what opening the game after it
// must show: the host starts, reaches the title menu and opens the game, which
// loads or is refused with a report; no sanitizer report; no cell that read
// before is unreadable after; a refused game's rows stay as they were.
namespace reliability
{
enum class e_Damage
{
    FlipBits,
    CutShort,
    Lengthen,
    Empty,
    Null,
    // Record cells only: the document changed, then enciphered again.
    HugeValue,
    NegativeValue,
    EmptyValue,
    WordValue,
    DoubledElement,
    RemovedElement,
    CutText,
    // Document cells: the document nested far deeper than any the game writes.
    DeepNesting,
    // The whole row: deleted, or its key changed (a map row's name, a game's id).
    DeletedRow,
    RenamedRow,
};
extern const e_Damage k_AllDamage[];
extern const int k_NbDamage;
const char* DamageName(e_Damage damage);

// How a cell holds what it holds.
enum class e_Form
{
    Record,       // an enciphered record document
    PackedText,   // a packed document (maps, spawn rows, seeds)
    PackedBytes,  // packed raw bytes (the spawn tables)
};

// A blob cell of the fixture save: its table and column, the row's map name
// (null for tables keyed by the game alone), the numeric attribute its
// document keeps first (null for raw bytes), and its form.
struct s_Cell
{
    const char* m_Table;
    const char* m_Column;
    const char* m_Row;
    const char* m_Attribute;
    e_Form m_Form;
};
extern const s_Cell k_Cells[];
extern const int k_NbCells;
std::string CellName(const s_Cell& cell);
// The document kinds of damage need a document.
bool Applies(const s_Cell& cell, e_Damage damage);

// Damages the cell of the save in the folder; the draws place bit flips and
// choose lengths. False when the row is missing or the cell could not be written.
bool Damage(const std::string& folder, const s_Cell& cell, e_Damage damage, std::mt19937& draw);

// One copy opened by the built host, which enters the game, walks the player
// a few steps and saves.
struct s_Opening
{
    bool m_Loaded = false;
    bool m_Refused = false;
    bool m_Saved = false;
    bool m_SanitizerReport = false;
    int m_Status = -1;
    std::vector<std::string> m_BecameUnreadable;  // cells that read before and not after
    std::vector<std::string> m_RowsLost;          // rows there before and not after
    std::vector<std::string> m_DamagedWritten;    // map blocks that did not parse, written over
    bool m_RefusedGameChanged = false;
    bool m_MustRefuse = false;
    std::string m_Why;                            // what went wrong, for the message
    std::string m_Output;                         // the host's output, one line a line

    bool Sound() const
    {
        return !m_SanitizerReport && (m_Loaded != m_Refused) && (!m_MustRefuse || m_Refused) &&
               m_BecameUnreadable.empty() && m_RowsLost.empty() && m_DamagedWritten.empty() &&
               !m_RefusedGameChanged && (m_Status == 0 || m_Status == 1);
    }
};
s_Opening OpenDamagedCopy(const std::string& folder);
}
