#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "game/game.h"
#include "support/harness.h"

// A game scene (on the heap: it holds the spawn tables by value) reading its
// definitions from hand-written data files in a fresh package folder, or from
// the content pack. Statistics are read back from the log.
class ContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Folder = test_support::FreshWritableFolder(name);
        std::filesystem::create_directories(m_Folder + "kvol_scenes");
        eng::FileUtils::getInstance()->setWritablePath(m_Folder);
        eng::FileUtils::getInstance()->setPackageRoot(m_Folder);
        eng::LogSink::setEcho(false);
        // Statistics are web requests: answered here, never sent out.
        test_support::KeepRequestsLocal();
        g_Hollowmere = &m_Shell;
        m_Game.reset(new c_Game("game"));
        g_Game = m_Game.get();
    }

    void TearDown() override
    {
        m_Game.reset();
        g_Game = nullptr;
        g_Hollowmere = nullptr;
        eng::Random::setSource(nullptr);
        eng::HttpClient::destroyInstance();
    }

    void UseContentPack() { eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack()); }

    void WriteData(const std::string& name, const std::string& body)
    {
        std::string text = "<?xml version=\"1.0\"?>\n<root>" + body + "</root>\n";
        ASSERT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(text.begin(), text.end()),
                                                                   m_Folder + "kvol_scenes/" + name));
    }

    void LoadObjects(const std::string& objects, const std::string& plans = "")
    {
        WriteData("objects.data", "<Objects>" + objects + "</Objects><plans>" + plans + "</plans>");
        m_Game->InitObjects();
    }

    void LoadMonsters(const std::string& monsters)
    {
        WriteData("monsters.data", "<Monsters>" + monsters + "</Monsters>");
        m_Game->InitMonsters();
    }

    // The draws of rand() come from the list, the last one repeated.
    void FixDraws(std::vector<int> draws)
    {
        auto at = std::make_shared<size_t>(0);
        eng::Random::setSource([draws, at] {
            int value = draws[*at < draws.size() ? *at : draws.size() - 1];
            ++*at;
            return value;
        });
    }

    // How many statistics of that name (and value, when given) were sent.
    int StatCount(const std::string& name, const std::string& value = "") const
    {
        std::string wanted = "statname=" + name + "&statvalue=" + value;
        int count = 0;
        for (const std::string& url : StatUrls())
        {
            size_t at = url.find(wanted);
            if (at != std::string::npos && (value.empty() || url[at + wanted.size()] == '&'))
                ++count;
        }
        return count;
    }

    // Statistics whose name begins with the prefix.
    int StatPrefixCount(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& url : StatUrls())
            if (url.find("statname=" + prefix) != std::string::npos)
                ++count;
        return count;
    }

    static std::vector<std::string> StatUrls()
    {
        std::vector<std::string> urls;
        for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
            if (request.url.find("sendstats2.php?") != std::string::npos)
                urls.push_back(request.url);
        return urls;
    }

    Hollowmere m_Shell;
    std::unique_ptr<c_Game> m_Game;
    std::string m_Folder;
};
