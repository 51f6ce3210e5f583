/*
 * Keeps the game's progress as one fixed-length block of bytes and stores it in a single file
 * through PhysFS. The getters and setters touch only the working image in memory; the disk changes
 * when autoSaveGame or resetGame hands an image to writeImage. The load attempted during
 * initialization decides what later saves may do: after an unreadable file they are refused, and
 * after a short one that file is first set aside.
 */
#include "zx/savedata.h"

#include "zx/common.h"
#include "zx/file.h"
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
    // PhysFS clears the code when it is read, so call this once per failure and before any other
    // PhysFS call.
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

enum LoadResult { LOAD_DONE, LOAD_MISSING, LOAD_SHORT, LOAD_UNREADABLE };

// Only a missing file means "no save". One that is there but cannot be read
// must never be overwritten, and one read whole but short is kept aside.
LoadResult loadFile(unsigned char* buffer, int length, long long& got, std::string& reason)
{
    got = 0;
    // PhysFS not being initialized counts as a missing save, so it does not disable saving.
    if (!PHYSFS_isInit() || !PHYSFS_exists(SAVE_FILE))
        return LOAD_MISSING;
    PHYSFS_File* file = PHYSFS_openRead(SAVE_FILE);
    if (!file) {
        reason = physfsError();
        return LOAD_UNREADABLE;
    }
    LoadResult result = LOAD_SHORT;
    // A read may return fewer bytes than asked, so it is repeated until the block is full. Zero
    // bytes means the file ended early and leaves LOAD_SHORT; a longer file has only its first
    // length bytes read.
    while (got < length) {
        const PHYSFS_sint64 n = PHYSFS_readBytes(file, buffer + got, (PHYSFS_uint64)(length - got));
        if (n < 0) {
            // Taken before the file is closed, as closing could replace the error.
            reason = physfsError();
            result = LOAD_UNREADABLE;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    PHYSFS_close(file);
    if (got == length)
        return LOAD_DONE;
    return result;
}

bool saveFile(const unsigned char* buffer, int length)
{
    std::string error;
    const WriteResult result = writeFileReplacing(SAVE_FILE, buffer, (unsigned long long)length, error);
    if (result != WRITE_DONE) {
        // A file that cannot even be opened says nothing here; the caller's line does.
        if (result == WRITE_FAILED)
            printf("Error saving game: %s\n", error.c_str());
        return false;
    }
    printf("Game saved\n");
    return true;
}

// A short save is worth keeping for whoever wants to look at it; the next
// short one replaces it.
void keepShortSave(long long size)
{
    const char* dir = PHYSFS_getWriteDir();
    const char* real = PHYSFS_getRealDir(SAVE_FILE);
    // The save may have been found in another directory of the search path. Only the copy in the
    // write directory is renamed, because the path below is built from that directory.
    if (!dir || !real || strcmp(dir, real) != 0)
        return;
    const std::string from = std::string(dir) + "/" + SAVE_FILE;
    const std::string to = from + ".bad";
    if (rename(from.c_str(), to.c_str()) == 0)
        fprintf(stderr, "%s held %lld of %d bytes and could not be loaded; it is kept as %s.bad\n", SAVE_FILE,
                size, SaveData::SAVE_DATA_LENGTH, SAVE_FILE);
    else
        fprintf(stderr, "Cannot keep the short %s as %s.bad (%s)\n", SAVE_FILE, SAVE_FILE, strerror(errno));
}
}  // namespace

int SaveData::localeFromSystemLanguage(int systemLanguage)
{
    // Codes not listed, 0 and 1 among them, give locale 0.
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
      m_loadedProgressPending(false),
      m_savingDisabled(false),
      m_shortSaveSize(-1)
{
    memset(m_workingImage, 0, sizeof(m_workingImage));
    memset(m_defaultImage, 0, sizeof(m_defaultImage));
    // The defaults must be built before they are copied. The copy lets the getters return usable
    // values when no save could be loaded.
    buildDefaultImage();
    memcpy(m_workingImage, m_defaultImage, sizeof(m_workingImage));
}

void SaveData::buildDefaultImage()
{
    const int one = 1;
    const float music = 0.3f, sfx = 0.8f;
    const int language = localeFromSystemLanguage(ZxGetSystemLang());
    // The values are copied as raw bytes, so the offsets need no alignment and the file holds the
    // machine's own byte order.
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
                   // The load result is ignored on purpose of the return value: a first run
                   // without a save still counts as a successful initialization.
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
    // The buffer exists only during one load or write; each successful allocation is paired with
    // freeBuffer before that operation returns.
    m_buffer = static_cast<unsigned char*>(malloc((size_t)m_length));
    return m_buffer != nullptr;
}

void SaveData::freeBuffer()
{
    free(m_buffer);
    m_buffer = nullptr;
}

// Shared by a full load and a successful write: after either, memory and file agree, and m_loaded
// blocks any further load.
void SaveData::markStored()
{
    m_loaded = 1;
    m_loadingComplete = 1;
    m_notEnoughSpace = 0;
}

int SaveData::autoLoadorCreateGame()
{
    // A second load would overwrite progress made in memory since the first load or write.
    if (m_loaded)
        return -1;
    printf("autoloadGame: start...\n");
    m_state = STATE_LOADING;
    if (!allocateBuffer()) {
        printf("autoloadGame: can't malloc buffer\n");
        return -1;
    }
    int result = -1;
    long long got = 0;
    std::string reason;
    const LoadResult loaded = loadFile(m_buffer, m_length, got, reason);
    if (loaded == LOAD_DONE) {
        // Only a complete read reaches the working image; after any failure the defaults stay in
        // it.
        memcpy(m_workingImage, m_buffer, (size_t)m_length);
        m_state = STATE_LOADED;
        markStored();
        // Raised for a load from disk only, not for a write.
        m_loadedProgressPending = true;
        result = 0;
    } else {
        printf("autoloadGame: can't load game\n");
        m_state = STATE_LOAD_FAILED;
        if (loaded == LOAD_UNREADABLE) {
            // The player's progress may well be in there: leave the file alone.
            fprintf(stderr, "Cannot read %s (%s); it is left untouched and saving is disabled for this run\n",
                    SAVE_FILE, reason.c_str());
            m_savingDisabled = true;
        } else if (loaded == LOAD_SHORT) {
            // Remembered so that the first write can move the short file aside; -1 means there is
            // none.
            m_shortSaveSize = got;
        }
    }
    freeBuffer();
    return result;
}

bool SaveData::isReadyToTakeOver() const
{
    // A failed load counts as ready too, otherwise a first run without a save would wait forever.
    return m_loadingComplete || m_state == STATE_LOAD_FAILED;
}

int SaveData::autoSaveGame()
{
    if (m_savingDisabled)
        return -1;
    if (m_state == STATE_CREATE) {
        printf("autosaveGame: try create...\n");
    } else if (m_state == STATE_LOAD_FAILED) {
        // Nothing is deleted here. A missing or short save simply leads on to the write, which
        // sets a short file aside first.
        printf("autosaveGame: try deleting corrupt data then create...\n");
        m_state = STATE_SAVING;
    } else {
        m_state = STATE_SAVING;
        // Nothing is written before a load was tried, unless a write already was.
        if (!m_loaded && !m_writeAttempted)
            return -1;
    }
    printf("autosaveGame: start...\n");
    // Both outcomes end in the same state, so a failed save shows in the return value and in
    // m_corrupt, not in m_state.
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
    // Must come before saveFile, which would replace the short file. Resetting the size makes this
    // happen once per load.
    if (m_shortSaveSize >= 0) {
        keepShortSave(m_shortSaveSize);
        m_shortSaveSize = -1;
    }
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
        // Set here for a failed write; a damaged file found by the load does not set it.
        m_corrupt = 1;
    }
    freeBuffer();
    return written;
}

int SaveData::resetGame()
{
    // An unreadable save is protected from a reset as well as from ordinary saves.
    if (m_savingDisabled)
        return -1;
    printf("resetGame: start...\n");
    m_dialogDown = 0;
    m_cancelled = 0;
    m_state = STATE_RESETTING;
    return writeImage(m_defaultImage, STATE_RESET_DONE, STATE_RESET_FAILED) ? 0 : -1;
}

// Reserves four bytes from the offset: in a block of 100 bytes, 96 is the last one accepted. The
// offset is unsigned, so a negative value turns into a huge one and is rejected.
bool SaveData::isWordInside(unsigned offset) const { return ZX_ASSERT(offset <= (unsigned)m_length - 4); }

// T must be four bytes long, since that is all isWordInside checks. A rejected offset reads as
// zero.
template <class T>
T SaveData::readWord(unsigned offset) const
{
    T value = T();
    if (isWordInside(offset))
        memcpy(&value, m_workingImage + offset, sizeof(T));
    return value;
}

// Changes the working image only, and a rejected offset changes nothing; the value reaches the
// disk with the next save.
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
