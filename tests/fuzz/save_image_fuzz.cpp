// Fuzzes the save image: any savegame.bin loads (or not) and is taken over;
// the bytes then written equal the working image at the time of the write,
// and loading them again takes over the same progress.
#include <cstring>

#include "fuzz_support.h"
#include "app/ConfigManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "zx/savedata.h"

using MyPsVitaGame::DataRecording;

namespace {

std::string savePath() { return FuzzSupport::mounted().userDir() + "/savegame.bin"; }

// A fresh save image loaded from the file and a fresh record taking it over;
// returns the image the record then writes back.
std::string loadAndTakeOver()
{
    Zx::SaveData::shutdown();
    Zx::SaveData::initialize();
    DataRecording::shutdown();
    DataRecording::initialize();
    Zx::SaveData* save = Zx::SaveData::instance();
    DataRecording* record = DataRecording::instance();
    if (save->isReadyToTakeOver())
        record->getDataFromSave();
    record->updateSaveData();
    return std::string((const char*)save->getWorkingImage(), (size_t)save->getLength());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::mounted();
    MyPsVitaGame::ConfigManager::initialize();
    MyPsVitaGame::Lang::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestSupport::writeFile(savePath(), FuzzSupport::bytesOf(data, size));
    const std::string image = loadAndTakeOver();
    if (Zx::SaveData::instance()->autoSaveGame() != 0)
        return 0;
    const std::string written = TestSupport::readFile(savePath());
    FUZZ_CHECK(written == image);
    FUZZ_CHECK(loadAndTakeOver() == written);
    return 0;
}
