/*
 * Checks the audio engine's bookkeeping through its static interface: volumes, states, lengths,
 * preloading and the record of calls. play() returns an id that later calls use to name the sound,
 * and the tests move time on themselves with update(seconds). The engine's state is shared between
 * tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/audio_engine.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/harness.h"

using eng::AudioEngine;
using eng::AudioState;

namespace
{
class AudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { AudioEngine::reset(); }
    void TearDown() override { AudioEngine::reset(); }
};
}

TEST_F(AudioEngineTest, VolumeIsClampedOnPlayAndSet)
{
    struct Case
    {
        float asked;
        float kept;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    for (const Case& c : cases)
    {
        int id = AudioEngine::play("a.ogg", false, c.asked);
        EXPECT_FLOAT_EQ(c.kept, AudioEngine::getVolume(id)) << c.asked;
        // play() has already left the expected volume in place. Going through 0.5 first means that
        // a setVolume() that did nothing would fail: for 1.5 the volume must climb from 0.5 to 1.
        AudioEngine::setVolume(id, 0.5f);
        AudioEngine::setVolume(id, c.asked);
        EXPECT_FLOAT_EQ(c.kept, AudioEngine::getVolume(id)) << c.asked;
    }
    // An unknown id reads as volume 0.
    EXPECT_EQ(0.0f, AudioEngine::getVolume(12345));
}

TEST_F(AudioEngineTest, IdsStatesAndStopping)
{
    // An empty path yields the invalid id instead of a sound.
    EXPECT_EQ(AudioEngine::INVALID_AUDIO_ID, AudioEngine::play("", false, 1.0f));
    int a = AudioEngine::play("a.ogg", true, 1.0f);
    int b = AudioEngine::play("b.ogg", false, 1.0f);
    EXPECT_NE(a, b);
    EXPECT_EQ(AudioState::Playing, AudioEngine::getState(a));

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioState::Paused, AudioEngine::getState(a));
    EXPECT_EQ(AudioState::Paused, AudioEngine::getState(b));
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioState::Playing, AudioEngine::getState(b));

    AudioEngine::stop(a);
    EXPECT_EQ(AudioState::Stopped, AudioEngine::getState(a));
    EXPECT_EQ(AudioState::Playing, AudioEngine::getState(b));
    AudioEngine::stopAll();
    EXPECT_EQ(AudioState::Stopped, AudioEngine::getState(b));
    EXPECT_EQ(0u, AudioEngine::soundCount());
    // An id that names no sound reads as Stopped, just like one whose sound has ended, so the
    // state alone cannot tell them apart.
    EXPECT_EQ(AudioState::Stopped, AudioEngine::getState(999));
}

TEST_F(AudioEngineTest, FiniteSoundEndsAfterItsLengthWhilePausedTimeDoesNotCount)
{
    // The lengths are set by hand: short.ogg lasts 0.25 s, and long.ogg, which has none of its
    // own, falls back to the default of 1 s.
    AudioEngine::setDefaultLength(1.0f);
    AudioEngine::setLength("short.ogg", 0.25f);
    int shortId = AudioEngine::play("short.ogg", false, 1.0f);
    int longId = AudioEngine::play("long.ogg", false, 1.0f);
    int loopId = AudioEngine::play("short.ogg", true, 1.0f);

    AudioEngine::update(0.2f);
    EXPECT_EQ(AudioState::Playing, AudioEngine::getState(shortId));
    AudioEngine::pauseAll();
    // 5 s would outlast both finite sounds, but paused time is not counted. The 0.1 s after
    // resuming brings the played time to 0.3 s, past 0.25 s and short of 1 s.
    AudioEngine::update(5.0f);
    EXPECT_EQ(AudioState::Paused, AudioEngine::getState(shortId));
    AudioEngine::resumeAll();
    AudioEngine::update(0.1f);
    EXPECT_EQ(AudioState::Stopped, AudioEngine::getState(shortId));
    EXPECT_EQ(AudioState::Playing, AudioEngine::getState(longId));

    // 0.2 + 0.1 + 0.7 makes the full 1 s of the long sound.
    AudioEngine::update(0.7f);
    EXPECT_EQ(AudioState::Stopped, AudioEngine::getState(longId));
    // This is 400 times the file's length of 0.25 s, and the looping sound still plays.
    AudioEngine::update(100.0f);
    EXPECT_EQ(AudioState::Playing, AudioEngine::getState(loopId));

    int finished = 0;
    // The comparison adds 1 or 0. The two finite sounds each leave one "finish" entry; the loop
    // leaves none.
    for (const eng::AudioCall& call : AudioEngine::calls())
        finished += call.op == "finish";
    EXPECT_EQ(2, finished);
}

TEST_F(AudioEngineTest, PreloadCompletesLaterAndOnlyForFilesThatExist)
{
    std::string folder = test_support::FreshWritableFolder("audio-preload");
    eng::FileUtils::getInstance()->writeDataToFile({1, 2, 3}, folder + "click.ogg");
    std::string present = folder + "click.ogg";
    std::string missing = folder + "none.ogg";

    AudioEngine::preload(present);
    AudioEngine::preload(missing);
    EXPECT_FALSE(AudioEngine::isCached(present));
    // preload() caches nothing by itself: the work is done in update(), even one of 0 s. Clearing
    // the log at this point shows that the message about the missing file comes from update() as
    // well.
    eng::LogSink::clear();
    AudioEngine::update(0.0f);
    EXPECT_TRUE(AudioEngine::isCached(present));
    EXPECT_FALSE(AudioEngine::isCached(missing));
    EXPECT_TRUE(eng::LogSink::contains("none.ogg"));

    AudioEngine::uncacheAll();
    EXPECT_FALSE(AudioEngine::isCached(present));
}

TEST_F(AudioEngineTest, EveryCallIsRecordedInOrder)
{
    int id = AudioEngine::play("m.ogg", true, 0.8f);
    AudioEngine::setVolume(id, 2.0f);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stop(id);
    AudioEngine::end();

    // The record can still be read after end(). It begins with "play", so the reset in SetUp
    // leaves no entry in it.
    const std::vector<eng::AudioCall>& calls = AudioEngine::calls();
    std::vector<std::string> ops;
    for (const eng::AudioCall& call : calls)
        ops.push_back(call.op);
    EXPECT_EQ((std::vector<std::string>{"play", "setVolume", "pauseAll", "resumeAll", "stop", "end"}), ops);
    EXPECT_EQ("m.ogg", calls[0].path);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(0.8f, calls[0].volume);
    // The record keeps the clamped volume, 1, not the 2 that was asked for.
    EXPECT_FLOAT_EQ(1.0f, calls[1].volume);
    // Entry 4 is the stop, which must carry the id that play() returned.
    EXPECT_EQ(id, calls[4].id);
}
