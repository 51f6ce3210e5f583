#pragma once
// A run record over a mounted file system, the save image, the settings and
// the texts, on a clock that only moves when told to; save images made to
// order, and the record written to and read back from savegame.bin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "test_support.h"
#include "app/AppStateManager.h"
#include "app/ConfigManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "zx/clock.h"
#include "zx/savedata.h"

// The 32-bit word at a byte offset of a save file's bytes (0 past its end).
inline int wordAt(const std::string& bytes, unsigned offset)
{
    int value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

namespace TestSupport {

// A save image of the full 246376 bytes: all zero, or the given bytes, with
// the words set on it.
class SaveImageBytes {
public:
    static const unsigned LENGTH = Zx::SaveData::SAVE_DATA_LENGTH;
    SaveImageBytes() : m_bytes(LENGTH, '\0') {}
    explicit SaveImageBytes(const unsigned char* image) : m_bytes(reinterpret_cast<const char*>(image), LENGTH) {}
    SaveImageBytes& word(unsigned offset, int value) { return put(offset, &value, 4); }
    SaveImageBytes& real(unsigned offset, float value) { return put(offset, &value, 4); }
    SaveImageBytes& put(unsigned offset, const void* bytes, unsigned size)
    {
        if (offset + size <= LENGTH)
            std::memcpy(&m_bytes[offset], bytes, size);
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Copies the record into the save image and writes savegame.bin; whether it was written.
inline bool writeRecordToSave()
{
    MyPsVitaGame::DataRecording::instance()->updateSaveData();
    return Zx::SaveData::instance()->autoSaveGame() == 0;
}

// A later session: a fresh record takes a save file's bytes over.
inline void loadIntoFreshRecord(const std::string& file)
{
    MyPsVitaGame::DataRecording::shutdown();
    ASSERT_EQ(1, MyPsVitaGame::DataRecording::initialize());
    std::memcpy(Zx::SaveData::instance()->getWorkingImage(), file.data(),
                std::min(file.size(), (size_t)Zx::SaveData::SAVE_DATA_LENGTH));
    MyPsVitaGame::DataRecording::instance()->getDataFromSave();
}

}  // namespace TestSupport

class RecordTest : public ::testing::Test {
protected:
    // 2020-06-15 12:00:00 UTC.
    static const uint64_t START_UTC = 1592222400ull;

    void SetUp() override
    {
        m_fs.reset(new TestSupport::MountedFileSystem());
        beforeStart();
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

    // Files a test wants in the per-user folder before the services start.
    virtual void beforeStart() {}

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
