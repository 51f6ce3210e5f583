#pragma once
// A run record over a mounted file system, the save image, the settings and
// the texts, on a clock that only moves when told to.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "test_support.h"
#include "app/AppStateManager.h"
#include "app/ConfigManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "zx/clock.h"
#include "zx/savedata.h"

// The 32-bit word at a byte offset of a save file's bytes.
inline int wordAt(const std::string& bytes, unsigned offset)
{
    int value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class RecordTest : public ::testing::Test {
protected:
    // 2020-06-15 12:00:00 UTC.
    static const uint64_t START_UTC = 1592222400ull;

    void SetUp() override
    {
        m_fs.reset(new TestSupport::MountedFileSystem());
        Zx::Clock::useStepped(START_UTC, false);
        ASSERT_EQ(1, MyPsVitaGame::ConfigManager::initialize());
        ASSERT_EQ(1, Zx::SaveData::initialize());
        ASSERT_EQ(1, MyPsVitaGame::Lang::initialize());
        ASSERT_EQ(1, MyPsVitaGame::DataRecording::initialize());
    }
    void TearDown() override
    {
        MyPsVitaGame::DataRecording::shutdown();
        Zx::Clock::useSystem();
    }

    MyPsVitaGame::DataRecording& rec() { return *MyPsVitaGame::DataRecording::instance(); }
    Zx::SaveData& save() { return *Zx::SaveData::instance(); }
    std::string saveFile() const { return TestSupport::readFile(m_fs->userDir() + "/savegame.bin"); }
    const TestSupport::MountedFileSystem& fs() const { return *m_fs; }

    // A fresh record in place of the current one (progress at its start values).
    void freshRecord()
    {
        MyPsVitaGame::DataRecording::shutdown();
        ASSERT_EQ(1, MyPsVitaGame::DataRecording::initialize());
    }

private:
    std::unique_ptr<TestSupport::MountedFileSystem> m_fs;
};
