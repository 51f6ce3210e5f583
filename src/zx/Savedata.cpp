#include "zx/savedata.h"

#include "zx/common.h"
#include "zx/misc.h"
#include "zx/singleton.h"

#include <physfs.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Zx {

SaveData* SaveData::s_pInstance = nullptr;

namespace {
const char* const SAVE_FILE = "savegame.bin";
const char* const TEMP_FILE = "savegame.bin.tmp";

enum State {
    STATE_CREATED = 0,
    STATE_LOADING = 1,
    STATE_LOAD_FAILED = 2,
    STATE_LOADED = 3,
    STATE_CREATE = 4,
    STATE_SAVING = 6,
    STATE_SAVE_FINISHED = 7,
    STATE_RESETTING = 8,
    STATE_RESET_DONE = 9,
    STATE_RESET_FAILED = 10
};

const char* physfsError()
{
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

// Succeeds only when the file holds at least length bytes; the rest is ignored.
bool loadFile(unsigned char* buffer, int length)
{
    if (!PHYSFS_isInit())
        return false;
    PHYSFS_File* file = PHYSFS_openRead(SAVE_FILE);
    if (!file)
        return false;
    PHYSFS_sint64 total = 0;
    while (total < length) {
        const PHYSFS_sint64 got = PHYSFS_readBytes(file, buffer + total, (PHYSFS_uint64)(length - total));
        if (got <= 0)
            break;
        total += got;
    }
    PHYSFS_close(file);
    return total == length;
}

std::string writeFolderPath(const char* name)
{
    const char* dir = PHYSFS_getWriteDir();
    return dir ? std::string(dir) + "/" + name : std::string();
}

// Writes the image beside the save and renames it over, so a crash or a full
// disk mid-save leaves the previous save whole.
bool saveFile(const unsigned char* buffer, int length)
{
    if (!PHYSFS_isInit())
        return false;
    PHYSFS_File* file = PHYSFS_openWrite(TEMP_FILE);
    if (!file)
        return false;
    const PHYSFS_sint64 put = PHYSFS_writeBytes(file, buffer, (PHYSFS_uint64)length);
    const bool written = put == length;
    const char* writeError = written ? nullptr : physfsError();
    const bool closed = PHYSFS_close(file) != 0;
    if (!written || !closed) {
        printf("Error saving game: %s\n", writeError ? writeError : physfsError());
        PHYSFS_delete(TEMP_FILE);
        return false;
    }
    const std::string from = writeFolderPath(TEMP_FILE);
    const std::string to = writeFolderPath(SAVE_FILE);
    if (from.empty() || rename(from.c_str(), to.c_str()) != 0) {
        printf("Error saving game: %s\n", strerror(errno));
        PHYSFS_delete(TEMP_FILE);
        return false;
    }
    printf("Game saved\n");
    return true;
}
}  // namespace

int SaveData::localeFromSystemLanguage(int systemLanguage)
{
    switch (systemLanguage) {
    case 2: return 1;
    case 3: return 4;
    case 4: return 2;
    case 5: return 3;
    default: return 0;
    }
}

SaveData::SaveData()
    : m_length(SAVE_DATA_LENGTH),
      m_buffer(nullptr),
      m_loadingComplete(0),
      m_notEnoughSpace(0),
      m_corrupt(0),
      m_dialogDown(0),
      m_cancelled(0),
      m_state(STATE_CREATED),
      m_loaded(0),
      m_writeAttempted(false),
      m_loadedProgressPending(false)
{
    memset(m_workingImage, 0, sizeof(m_workingImage));
    memset(m_defaultImage, 0, sizeof(m_defaultImage));
    buildDefaultImage();
    memcpy(m_workingImage, m_defaultImage, sizeof(m_workingImage));
}

void SaveData::buildDefaultImage()
{
    const int one = 1;
    const float music = 0.3f, sfx = 0.8f;
    const int language = localeFromSystemLanguage(ZxGetSystemLang());
    memcpy(m_defaultImage + OFFSET_LEVEL_1_UNLOCKED, &one, 4);
    memcpy(m_defaultImage + OFFSET_MUSIC_VOLUME, &music, 4);
    memcpy(m_defaultImage + OFFSET_SFX_VOLUME, &sfx, 4);
    memcpy(m_defaultImage + OFFSET_LANGUAGE, &language, 4);
    memcpy(m_defaultImage + OFFSET_USE_SYSTEM_LANGUAGE, &one, 4);
    memcpy(m_defaultImage + OFFSET_FIRST_START, &one, 4);
}

int SaveData::initialize()
{
    return createSingleton(
               s_pInstance, [] { return new SaveData(); },
               [](SaveData& save) {
                   save.initializeInternal();
                   return true;
               },
               nullptr)
               ? 1
               : 0;
}

void SaveData::initializeInternal()
{
    m_loadingComplete = 0;
    m_notEnoughSpace = 0;
    m_corrupt = 0;
    m_dialogDown = 1;
    m_cancelled = 0;
    autoLoadorCreateGame();
}

bool SaveData::allocateBuffer()
{
    m_buffer = static_cast<unsigned char*>(malloc((size_t)m_length));
    return m_buffer != nullptr;
}

void SaveData::freeBuffer()
{
    free(m_buffer);
    m_buffer = nullptr;
}

void SaveData::markStored()
{
    m_loaded = 1;
    m_loadingComplete = 1;
    m_notEnoughSpace = 0;
}

int SaveData::autoLoadorCreateGame()
{
    if (m_loaded)
        return -1;
    printf("autoloadGame: start...\n");
    m_state = STATE_LOADING;
    if (!allocateBuffer()) {
        printf("autoloadGame: can't malloc buffer\n");
        return -1;
    }
    int result = -1;
    if (loadFile(m_buffer, m_length)) {
        memcpy(m_workingImage, m_buffer, (size_t)m_length);
        m_state = STATE_LOADED;
        markStored();
        m_loadedProgressPending = true;
        result = 0;
    } else {
        printf("autoloadGame: can't load game\n");
        m_state = STATE_LOAD_FAILED;
    }
    freeBuffer();
    return result;
}

bool SaveData::hasNoLoadedSave() const { return m_state == STATE_LOAD_FAILED; }

int SaveData::autoSaveGame()
{
    if (m_state == STATE_CREATE) {
        printf("autosaveGame: try create...\n");
    } else if (m_state == STATE_LOAD_FAILED) {
        printf("autosaveGame: try deleting corrupt data then create...\n");
        m_state = STATE_SAVING;
    } else {
        m_state = STATE_SAVING;
        // Nothing is written before a load was tried, unless a write already was.
        if (!m_loaded && !m_writeAttempted)
            return -1;
    }
    printf("autosaveGame: start...\n");
    return writeImage(m_workingImage, STATE_SAVE_FINISHED, STATE_SAVE_FINISHED) ? 0 : -1;
}

bool SaveData::writeImage(const unsigned char* image, int doneState, int failedState)
{
    if (!allocateBuffer()) {
        printf("autosaveGame: can't malloc buffer\n");
        return false;
    }
    memcpy(m_buffer, image, (size_t)m_length);
    m_writeAttempted = true;
    const bool written = saveFile(m_buffer, m_length);
    if (written) {
        // The image written is the one in effect from now on.
        if (image != m_workingImage)
            memcpy(m_workingImage, m_buffer, (size_t)m_length);
        m_state = doneState;
        markStored();
    } else {
        printf("autosaveGame: can't save game\n");
        m_state = failedState;
        m_corrupt = 1;
    }
    freeBuffer();
    return written;
}

int SaveData::resetGame()
{
    printf("resetGame: start...\n");
    m_dialogDown = 0;
    m_cancelled = 0;
    m_state = STATE_RESETTING;
    return writeImage(m_defaultImage, STATE_RESET_DONE, STATE_RESET_FAILED) ? 0 : -1;
}

bool SaveData::isWordInside(unsigned offset) const { return ZX_ASSERT(offset <= (unsigned)m_length - 4); }

template <class T>
T SaveData::readWord(unsigned offset) const
{
    T value = T();
    if (isWordInside(offset))
        memcpy(&value, m_workingImage + offset, sizeof(T));
    return value;
}

template <class T>
void SaveData::writeWord(unsigned offset, T value)
{
    if (isWordInside(offset))
        memcpy(m_workingImage + offset, &value, sizeof(T));
}

int SaveData::getInt(unsigned offset) const { return readWord<int>(offset); }
void SaveData::setInt(unsigned offset, int value) { writeWord(offset, value); }
float SaveData::getFloat(unsigned offset) const { return readWord<float>(offset); }
void SaveData::setFloat(unsigned offset, float value) { writeWord(offset, value); }

}  // namespace Zx
