// Copies of a save holding a game, each with one blob cell or row damaged,
// entered, played a few steps and saved by the built host: the game loads or
// is refused with a report, never crashes, never makes a readable cell
// unreadable, loses no row nor writes over a map block that did not read, and
// a refused game stays on disk as it was. One table of damage kinds for each record cell; a seeded sweep over
// many more copies runs from tools/damage_sweep.sh.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "reliability_fixture.h"
#include "save_damage.h"
#include "support/harness.h"

namespace
{
using namespace reliability;

// One fixture save made per process; every copy starts from it.
const std::string& Original()
{
    static const std::string folder = MakeSaveWithGame("damage-original");
    return folder;
}

std::string CopyOfOriginal(const std::string& name)
{
    std::string folder = test_support::FreshWritableFolder(name);
    std::filesystem::copy_file(Original() + "save.db", folder + "save.db",
                               std::filesystem::copy_options::overwrite_existing);
    return folder;
}

class DamagedSave : public ::testing::TestWithParam<int>
{
};

TEST_P(DamagedSave, EveryKindOfDamageLoadsOrIsRefusedWithoutHarm)
{
    const s_Cell& cell = k_Cells[GetParam()];
    ASSERT_FALSE(Original().empty());
    std::mt19937 draw(2121 + GetParam());
    for (e_Damage damage : std::vector<e_Damage>(k_AllDamage, k_AllDamage + k_NbDamage))
    {
        if (!Applies(cell, damage))
            continue;
        SCOPED_TRACE(CellName(cell) + " with " + DamageName(damage));
        std::string folder = CopyOfOriginal("damage-" + std::to_string(GetParam()));
        ASSERT_TRUE(Damage(folder, cell, damage, draw));
        s_Opening opening = OpenDamagedCopy(folder);
        EXPECT_FALSE(opening.m_SanitizerReport) << "see " << folder << "host.log";
        EXPECT_NE(opening.m_Loaded, opening.m_Refused) << "the game neither loaded nor was refused: " << opening.m_Why;
        EXPECT_TRUE(!opening.m_MustRefuse || opening.m_Refused) << "a game that does not read was played";
        EXPECT_TRUE(opening.m_BecameUnreadable.empty()) << opening.m_BecameUnreadable.front();
        EXPECT_FALSE(opening.m_RefusedGameChanged) << "a refused game was written over";
        EXPECT_TRUE(opening.m_Status == 0 || opening.m_Status == 1) << "the host ended with " << opening.m_Status;
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, DamagedSave, ::testing::Range(0, k_NbCells),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = CellName(k_Cells[info.param]);
                             for (char& c : name)
                                 c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// HM_DAMAGE_COPIES copies (40 unless set), each a cell and a kind of damage
// drawn from std::mt19937 seeded with HM_DAMAGE_SEED (2121 unless set).
TEST(DamageSweep, SeededCopiesAllOpenSoundly)
{
    ASSERT_FALSE(Original().empty());
    const char* copies = getenv("HM_DAMAGE_COPIES");
    const char* seed = getenv("HM_DAMAGE_SEED");
    int count = copies ? atoi(copies) : 40;
    unsigned first = seed ? static_cast<unsigned>(atol(seed)) : 2121;
    std::mt19937 draw(first);
    int loaded = 0;
    int refused = 0;
    int unsound = 0;
    int sanitizerReports = 0;
    int rowsLost = 0;
    for (int copy = 0; copy < count; ++copy)
    {
        const s_Cell& cell = k_Cells[draw() % k_NbCells];
        e_Damage damage = k_AllDamage[draw() % k_NbDamage];
        while (!Applies(cell, damage))
            damage = k_AllDamage[draw() % k_NbDamage];
        std::string folder = CopyOfOriginal("sweep");
        ASSERT_TRUE(Damage(folder, cell, damage, draw));
        s_Opening opening = OpenDamagedCopy(folder);
        loaded += opening.m_Loaded;
        refused += opening.m_Refused;
        sanitizerReports += opening.m_SanitizerReport;
        rowsLost += static_cast<int>(opening.m_RowsLost.size() + opening.m_DamagedWritten.size());
        if (!opening.Sound())
        {
            ++unsound;
            ADD_FAILURE() << "copy " << copy << ": " << CellName(cell) << " with " << DamageName(damage) << ": "
                          << opening.m_Why;
        }
    }
    printf("damage sweep seed %u: %d copies, %d loaded, %d refused, %d unsound, %d sanitizer, %d lost\n", first, count,
           loaded, refused, unsound, sanitizerReports, rowsLost);
}
}
