#pragma once
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

// The pieces of the reliability tests: a save folder holding a game, the built
// host run as a child process that can be stopped at any instant, and an
// independent look at what a save.db holds after it.
namespace reliability
{
// A fresh folder (ends in '/') whose save.db holds the fixture game, written by
// the records' own savers (fuzz/support/fixture_save.h).
std::string MakeSaveWithGame(const std::string& name);

// The host script that opens the fixture game and saves it `saves` times.
std::string SavingScript(int saves);

// The built host on a save folder, its output read line by line as it comes.
class c_HostRun
{
public:
    // Starts hollowmere on the content pack with --save FOLDER and the script
    // written into the folder; the game's log goes to FOLDER/host.log.
    c_HostRun(const std::string& folder, const std::string& script);
    ~c_HostRun();
    c_HostRun(const c_HostRun&) = delete;
    c_HostRun& operator=(const c_HostRun&) = delete;

    // Reads output until a line holding the text came (true) or the host
    // ended or the seconds passed (false).
    bool WaitFor(const std::string& text, double seconds);
    // SIGKILL, then waits for the end.
    void Kill();
    // Waits (at most the seconds) for a normal end; the exit status, or -1.
    int Finish(double seconds);

    const std::vector<std::string>& Lines() const { return m_Lines; }
    // Lines holding the text so far.
    int Count(const std::string& text) const;
    // Monotonic seconds at which the line holding the text came last (0: never).
    double LastAt(const std::string& text) const;

private:
    bool ReadSome(double seconds);

    int m_Pid = -1;
    int m_Out = -1;
    std::string m_Pending;
    std::vector<std::string> m_Lines;
    std::vector<double> m_Times;
    bool m_Ended = false;
};

// What a save.db holds, read with a connection of the test's own.
struct s_SaveContents
{
    std::string m_Integrity;                      // PRAGMA integrity_check
    std::map<std::string, std::string> m_Texts;   // "Games.data" → the record's document
    std::vector<std::string> m_Unreadable;        // cells that are no record or packed blob
    std::map<std::string, std::string> m_Columns; // "Games.Level" → value as text
    int m_Games = 0;
    int m_Players = 0;
};
s_SaveContents ReadSave(const std::string& folder);

// The cell's bytes (empty when there is none), and writing a cell's bytes.
std::string CellBytes(const std::string& folder, const std::string& sql);
bool WriteCell(const std::string& folder, const std::string& sql, const std::string& bytes, bool null);
}
