#include "reliability_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "engine/file_utils.h"
#include "records/record_xml.h"
#include "support/fixture_save.h"
#include "support/harness.h"

namespace reliability
{
namespace
{
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

sqlite3* OpenSave(const std::string& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "save.db").c_str(), &db) != SQLITE_OK)
    {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// Every row's cells of one query: (key, bytes, is null).
struct s_Cell
{
    std::string m_Key;
    std::string m_Bytes;
    bool m_Null;
};

std::vector<s_Cell> Cells(sqlite3* db, const std::string& sql)
{
    std::vector<s_Cell> cells;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return cells;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const unsigned char* key = sqlite3_column_text(statement, 0);
        const char* blob = static_cast<const char*>(sqlite3_column_blob(statement, 1));
        int size = sqlite3_column_bytes(statement, 1);
        cells.push_back({key ? reinterpret_cast<const char*>(key) : "", blob ? std::string(blob, size) : std::string(),
                         sqlite3_column_type(statement, 1) == SQLITE_NULL});
    }
    sqlite3_finalize(statement);
    return cells;
}

// A record cell reads when it holds a document with its root; an empty one
// holds no record.
bool ReadRecordCell(const s_Cell& cell, std::string& text)
{
    if (cell.m_Bytes.empty())
        return true;
    int length = 0;
    char* read = BlobPacking::ReadRecord(cell.m_Bytes.data(), static_cast<int>(cell.m_Bytes.size()), length);
    if (!read)
        return false;
    text.assign(read, length);
    delete[] read;
    RecordXml::c_Reader reader(text.data(), static_cast<int>(text.size()));
    return reader.Root() != nullptr;
}

bool ReadPackedCell(const s_Cell& cell)
{
    if (cell.m_Bytes.empty())
        return true;
    int length = 0;
    char* read = BlobPacking::Unpack(cell.m_Bytes.data(), static_cast<int>(cell.m_Bytes.size()), length);
    delete[] read;
    return read != nullptr;
}

std::string Text(sqlite3* db, const std::string& sql)
{
    std::string value;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}
}

std::string MakeSaveWithGame(const std::string& name)
{
    std::string folder = test_support::FreshWritableFolder(name);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string previousWritable = files->getWritablePath();
    std::string previousPackage = files->getPackageRoot();
    files->setWritablePath(folder);
    files->setPackageRoot(test_support::ContentPack());
    test_support::KeepRequestsLocal();
    {
        Hollowmere shell;
        g_Hollowmere = &shell;
        bool written = fuzz::WriteFixtureSave();
        g_Hollowmere = nullptr;
        if (!written)
            folder.clear();
    }
    if (!previousWritable.empty())
        files->setWritablePath(previousWritable);
    files->setPackageRoot(previousPackage);
    return folder;
}

std::string SavingScript(int saves)
{
    std::string script = "wait 170\nopen-game " + std::string(fuzz::k_FixtureGameID) + "\nwait 40\nexpect-scene game\n";
    for (int i = 0; i < saves; ++i)
        script += "save\n";
    return script + "quit\n";
}

c_HostRun::c_HostRun(const std::string& folder, const std::string& script)
{
    std::string scriptPath = folder + "script.txt";
    std::ofstream(scriptPath) << script;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    std::string host = std::string(HM_BINARY_DIR) + "/hollowmere";
    std::string data = test_support::ContentPack();
    std::string log = folder + "host.log";
    m_Pid = fork();
    if (m_Pid == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        close(pipeEnds[0]);
        execl(host.c_str(), host.c_str(), "--data", data.c_str(), "--save", folder.c_str(), "--script",
              scriptPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    m_Out = pipeEnds[0];
}

c_HostRun::~c_HostRun()
{
    if (!m_Ended && m_Pid > 0)
        Kill();
    if (m_Out >= 0)
        close(m_Out);
}

bool c_HostRun::ReadSome(double seconds)
{
    pollfd watch{m_Out, POLLIN, 0};
    int ready = poll(&watch, 1, static_cast<int>(seconds * 1000));
    if (ready <= 0)
        return false;
    char buffer[4096];
    ssize_t count = read(m_Out, buffer, sizeof(buffer));
    if (count <= 0)
    {
        m_Ended = true;
        return false;
    }
    m_Pending.append(buffer, static_cast<size_t>(count));
    for (size_t end = m_Pending.find('\n'); end != std::string::npos; end = m_Pending.find('\n'))
    {
        m_Lines.push_back(m_Pending.substr(0, end));
        m_Times.push_back(Now());
        m_Pending.erase(0, end + 1);
    }
    return true;
}

bool c_HostRun::WaitFor(const std::string& text, double seconds)
{
    double until = Now() + seconds;
    size_t seen = 0;
    while (true)
    {
        for (; seen < m_Lines.size(); ++seen)
            if (m_Lines[seen].find(text) != std::string::npos)
                return true;
        double left = until - Now();
        if (m_Ended || m_Out < 0 || left <= 0)
            return false;
        ReadSome(left);
    }
}

void c_HostRun::Kill()
{
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGKILL);
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    m_Ended = true;
}

int c_HostRun::Finish(double seconds)
{
    double until = Now() + seconds;
    while (!m_Ended && Now() < until)
        ReadSome(until - Now());
    if (m_Pid <= 0)
        return -1;
    if (!m_Ended)
    {
        Kill();
        return -1;
    }
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int c_HostRun::Count(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : m_Lines)
        count += line.find(text) != std::string::npos;
    return count;
}

double c_HostRun::LastAt(const std::string& text) const
{
    for (size_t i = m_Lines.size(); i-- > 0;)
        if (m_Lines[i].find(text) != std::string::npos)
            return m_Times[i];
    return 0;
}

s_SaveContents ReadSave(const std::string& folder)
{
    s_SaveContents contents;
    sqlite3* db = OpenSave(folder);
    if (!db)
        return contents;
    contents.m_Integrity = Text(db, "PRAGMA integrity_check");
    const char* records[][2] = {
        {"UserData.data", "SELECT id, data FROM UserData"},     {"UserData.stats", "SELECT id, stats FROM UserData"},
        {"Games.data", "SELECT id, data FROM Games"},           {"Players.data", "SELECT GameID, data FROM Players"},
        {"Players.stats", "SELECT GameID, stats FROM Players"},
    };
    for (auto& record : records)
    {
        for (const s_Cell& cell : Cells(db, record[1]))
        {
            std::string text;
            if (!ReadRecordCell(cell, text))
                contents.m_Unreadable.push_back(std::string(record[0]) + " of " + cell.m_Key);
            else
                contents.m_Texts[record[0]] = text;
        }
    }
    const char* packed[][2] = {{"Objects", "Data"}, {"Monsters", "Data"}, {"Maps", "Data"},
                               {"Maps", "Discovered"}, {"NPCs", "Data"},   {"Seeds", "Data"}};
    for (auto& table : packed)
        for (const s_Cell& cell : Cells(db, std::string("SELECT GameID, ") + table[1] + " FROM " + table[0]))
            if (!ReadPackedCell(cell))
                contents.m_Unreadable.push_back(std::string(table[0]) + "." + table[1] + " of " + cell.m_Key);
    for (const char* column : {"name", "playedtime", "MapSize", "MapType", "Difficulty", "Level"})
        contents.m_Columns[std::string("Games.") + column] = Text(db, std::string("SELECT ") + column + " FROM Games");
    for (const char* column : {"PlayerID", "playedtime"})
        contents.m_Columns[std::string("Players.") + column] =
            Text(db, std::string("SELECT ") + column + " FROM Players");
    contents.m_Games = std::atoi(Text(db, "SELECT COUNT(*) FROM Games").c_str());
    contents.m_Players = std::atoi(Text(db, "SELECT COUNT(*) FROM Players").c_str());
    sqlite3_close(db);
    return contents;
}

std::string CellBytes(const std::string& folder, const std::string& sql)
{
    sqlite3* db = OpenSave(folder);
    std::string bytes;
    if (!db)
        return bytes;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        const char* blob = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        bytes.assign(blob ? blob : "", sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes;
}

bool WriteCell(const std::string& folder, const std::string& sql, const std::string& bytes, bool null)
{
    sqlite3* db = OpenSave(folder);
    if (!db)
        return false;
    sqlite3_stmt* statement = nullptr;
    bool done = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    if (done)
    {
        if (null)
            sqlite3_bind_null(statement, 1);
        else
            sqlite3_bind_blob(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return done;
}
}
