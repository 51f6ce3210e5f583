// The built program, started as a player starts it, with OpenAL's wave
// writer as its sound device: the music of the menus reaches the output.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "test_support.h"

namespace {

// The largest sample magnitude of a 16-bit PCM wave file's data, or -1 when
// the file holds no data chunk.
int loudestSample(const std::string& wav)
{
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return -1;
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        uint32_t size = 0;
        memcpy(&size, wav.data() + at + 4, 4);
        if (wav.compare(at, 4, "data") == 0) {
            // A writer killed early leaves its size unset: take what is there.
            const size_t end = size == 0 || at + 8 + size > wav.size() ? wav.size() : at + 8 + size;
            int loudest = 0;
            for (size_t i = at + 8; i + 2 <= end; i += 2) {
                int16_t s = 0;
                memcpy(&s, wav.data() + i, 2);
                loudest = std::max(loudest, std::abs((int)s));
            }
            return loudest;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

}  // namespace

TEST(ProgramMusic, TheMenusPlayMusicThroughTheSoundDevice)
{
    if (!getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TestSupport::TempHome home;
    TestSupport::TempDir out;
    const std::string wave = out.path() + "/out.wav";
    const std::string conf = out.path() + "/alsoft.conf";
    TestSupport::writeFile(conf, "[general]\ndrivers = wave\n[wave]\nfile = " + wave + "\n");
    const std::string program = TestSupport::buildDir() + "/tarvenix";
    ASSERT_TRUE(TestSupport::fileExists(program));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        if (chdir(TestSupport::buildDir().c_str()) != 0)
            _exit(127);
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), (char*)nullptr);
        _exit(127);
    }
    // Loading, then some seconds of the menus.
    int loudest = -1;
    for (int i = 0; i < 300 && loudest < 1000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (TestSupport::fileExists(wave))
            loudest = loudestSample(TestSupport::readFile(wave));
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(TestSupport::fileExists(wave));
    EXPECT_GE(loudestSample(TestSupport::readFile(wave)), 1000);
    // The window's close quits the program cleanly.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}
