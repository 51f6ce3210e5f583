#pragma once
// The game's progress as one raw image of SAVE_DATA_LENGTH bytes, kept in
// memory and moved to and from "savegame.bin" in the per-user folder. The
// meaning of the bytes belongs to the run record.

namespace Zx {

class SaveData {
public:
    static const int SAVE_DATA_LENGTH = 246376;

    static int initialize();
    static SaveData* instance() { return s_pInstance; }

    // 0 loaded, -1 not (a save already loaded is never loaded over).
    int autoLoadorCreateGame();
    // 0 written, -1 not.
    int autoSaveGame();
    // Writes the default image; on success it becomes the working image.
    int resetGame();
    int onUpdate() { return 0; }

    int getSaveLoadingComplete() const { return m_loadingComplete; }
    int getNotEnoughSpace() const { return m_notEnoughSpace; }
    void setNotEnoughSpace(int value) { m_notEnoughSpace = value; }
    int getSaveDataCorrupt() const { return m_corrupt; }
    int getDialogDown() const { return m_dialogDown; }
    int getSaveCancelled() const { return m_cancelled; }
    int getState() const { return m_state; }
    bool isSavingDisabled() const { return m_savingDisabled; }
    // The working image may be taken over: a save was loaded or written, or
    // there is no usable save and the image holds the defaults.
    bool isReadyToTakeOver() const;

    // True from a successful load of the file until the run record has
    // copied that progress into itself (setProgressTakenOver). While it is
    // true the run record must not copy its own (still default) progress into
    // the image, so that a save made meanwhile writes the loaded bytes back.
    bool isLoadedProgressPending() const { return m_loadedProgressPending; }
    void setProgressTakenOver() { m_loadedProgressPending = false; }

    // The working image, read and written in place as 32-bit words.
    unsigned char* getWorkingImage() { return m_workingImage; }
    const unsigned char* getWorkingImage() const { return m_workingImage; }
    const unsigned char* getDefaultImage() const { return m_defaultImage; }
    int getLength() const { return m_length; }

    // Word access to the working image; an offset outside it reads 0 and
    // writes nothing.
    int getInt(unsigned offset) const;
    void setInt(unsigned offset, int value);
    float getFloat(unsigned offset) const;
    void setFloat(unsigned offset, float value);

    // Offsets of the default image's non-zero words.
    static const unsigned OFFSET_LEVEL_1_UNLOCKED = 2896;
    static const unsigned OFFSET_MUSIC_VOLUME = 6328;
    static const unsigned OFFSET_SFX_VOLUME = 6332;
    static const unsigned OFFSET_LANGUAGE = 6352;
    static const unsigned OFFSET_USE_SYSTEM_LANGUAGE = 6356;
    static const unsigned OFFSET_FIRST_START = 6372;

    // The locale the system language maps to.
    static int localeFromSystemLanguage(int systemLanguage);

private:
    SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    void initializeInternal();
    void buildDefaultImage();
    bool allocateBuffer();
    void freeBuffer();
    void markStored();
    // Writes image to the file; it becomes the working image once written.
    bool writeImage(const unsigned char* image, int doneState, int failedState);
    bool isWordInside(unsigned offset) const;
    template <class T>
    T readWord(unsigned offset) const;
    template <class T>
    void writeWord(unsigned offset, T value);

    static SaveData* s_pInstance;

    int m_length;
    unsigned char* m_buffer;
    unsigned char m_workingImage[SAVE_DATA_LENGTH];
    unsigned char m_defaultImage[SAVE_DATA_LENGTH];
    int m_loadingComplete;
    int m_notEnoughSpace;
    int m_corrupt;
    int m_dialogDown;
    int m_cancelled;
    int m_state;
    int m_loaded;
    // A write of the file was tried; a failed first save does not stop later ones.
    bool m_writeAttempted;
    bool m_loadedProgressPending;
    // The file is there but could not be read: it is never written this run.
    bool m_savingDisabled;
    // Bytes of a save file that was read but too short, -1 when none was.
    long long m_shortSaveSize;
};

}  // namespace Zx
