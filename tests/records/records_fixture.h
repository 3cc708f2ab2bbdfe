#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "app/hollowmere.h"
#include "ui/scene_manager.h"

// Every records test: a fresh writable folder with its own save.db, the content
// pack, the shell (statistics go to the log) and the scene manager's requests.
class RecordsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A connection of the test's own on save.db.
    sqlite3* Db();
    bool Exec(const std::string& sql);
    // The first column of the first row as an integer; -1 without a row.
    int QueryInt(const std::string& sql);
    // Creates every per-game table, as the new-game screen does.
    void CreateGameTables();
    // The blob of the first row of a query, deciphered by the test's own reader
    // of the record form (the salt's low byte, the key, XOR), as text.
    std::string ReadRecordBlob(const std::string& sql);

    // Forgets the statistics sent so far (none leaves the process).
    static void ClearStats();
    // Whether a statistic with that name and value text was sent.
    static bool StatSent(const std::string& name, const std::string& value);
    // Statistics sent whose name starts with the text.
    static int StatCount(const std::string& name);

    Hollowmere m_Shell;
    c_SceneManager m_SceneManager;

private:
    sqlite3* m_Db = nullptr;
};

// The attribute's value in a printed document: the text between name="..." (or '...').
std::string AttributeOf(const std::string& document, const std::string& element, const std::string& name);
