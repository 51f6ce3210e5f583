// Kills a program that saves in a loop at random moments: the save and the
// settings file are each always a whole file of one generation, never short,
// mixed or missing, and never older than one seen before.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "test_support.h"

namespace {

const size_t SAVE_LENGTH = 246376;

// The generation every word of the save holds, or -1 when they differ or
// the file is not whole.
long saveGeneration(const std::string& bytes)
{
    if (bytes.size() != SAVE_LENGTH)
        return -1;
    int first = 0;
    memcpy(&first, bytes.data(), 4);
    for (size_t offset = 4; offset < SAVE_LENGTH; offset += 4)
        if (memcmp(bytes.data() + offset, &first, 4) != 0)
            return -1;
    return first;
}

// The generation the settings file's width and height both give (modulo
// 16384), or -1 when the file is not whole.
long settingsGeneration(const std::string& text)
{
    const size_t width = text.find("Width = ");
    const size_t height = text.find("Height = ");
    // The last section the game writes ends the file.
    const size_t last = text.find("[Sound Settings]");
    if (width == std::string::npos || height == std::string::npos || last == std::string::npos ||
        text.find("SFX = 0.800000\n", last) == std::string::npos)
        return -1;
    const long w = atol(text.c_str() + width + 8);
    const long h = atol(text.c_str() + height + 9);
    return w == h ? w : -1;
}

int rounds()
{
    const char* text = getenv("TARVENIX_KILL_ROUNDS");
    return text && atoi(text) > 0 ? atoi(text) : 8;
}

}  // namespace

TEST(KilledWhileSaving, SaveAndSettingsAreAlwaysWholeFilesOfOneGeneration)
{
    TestSupport::TempHome home;
    const std::string driver = TestSupport::buildDir() + "/tests/save_loop_driver";
    const std::string save = home.userDir() + "/savegame.bin";
    const std::string settings = home.userDir() + "/tarvenix.ini";
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> waitMicros(0, 60000);
    long lastSave = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!freopen("/dev/null", "w", stderr))
                _exit(126);
            execl(driver.c_str(), driver.c_str(), (char*)nullptr);
            _exit(127);
        }
        // The first round waits until both files are there.
        for (int i = 0; round == 0 && i < 500 && !(TestSupport::fileExists(save) && TestSupport::fileExists(settings));
             ++i)
            usleep(10000);
        usleep((useconds_t)waitMicros(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status)) << "the driver ended by itself";

        const long saveNow = saveGeneration(TestSupport::readFile(save));
        const long settingsNow = settingsGeneration(TestSupport::readFile(settings));
        ASSERT_GT(saveNow, 0) << "savegame.bin is not one whole save";
        ASSERT_GE(settingsNow, 0) << "tarvenix.ini is not whole:\n" << TestSupport::readFile(settings);
        EXPECT_GE(saveNow, lastSave);
        lastSave = saveNow;
    }
}
