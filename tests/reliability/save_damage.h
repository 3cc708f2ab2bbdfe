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
};
extern const e_Damage k_AllDamage[];
extern const int k_NbDamage;
const char* DamageName(e_Damage damage);

// A blob cell of the fixture save: its table and column, and the numeric
// attribute its document keeps first.
struct s_Cell
{
    const char* m_Table;
    const char* m_Column;
    const char* m_Attribute;
};
extern const s_Cell k_RecordCells[];
extern const int k_NbRecordCells;
std::string CellName(const s_Cell& cell);

// Damages the cell of the save in the folder; the draws place bit flips and
// choose lengths. False when the cell could not be written.
bool Damage(const std::string& folder, const s_Cell& cell, e_Damage damage, std::mt19937& draw);

// One copy opened by the built host.
struct s_Opening
{
    bool m_Loaded = false;
    bool m_Refused = false;
    bool m_SanitizerReport = false;
    int m_Status = -1;
    std::vector<std::string> m_BecameUnreadable;  // cells that read before and not after
    bool m_RefusedGameChanged = false;
    bool m_MustRefuse = false;
    std::string m_Why;                            // what went wrong, for the message

    bool Sound() const
    {
        return !m_SanitizerReport && (m_Loaded != m_Refused) && (!m_MustRefuse || m_Refused) &&
               m_BecameUnreadable.empty() && !m_RefusedGameChanged && (m_Status == 0 || m_Status == 1);
    }
};
s_Opening OpenDamagedCopy(const std::string& folder);
}
