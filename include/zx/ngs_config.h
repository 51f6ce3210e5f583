#pragma once
// The sound table: one effect voice per line of "app0:/settings/config.txt".
// A voice's number is the position of its accepted line among all accepted
// lines; the sound system loads voice n from the file named in line n.

#include <cstdint>

namespace Zx {
class File;
}

struct ConfigRecord {
    int index;
    int voiceCount;
    int param2;
    int format;
    int param3;
    int param4;
    uint8_t flag5;
    uint8_t flag6;
    uint8_t flag8;
    uint8_t flag9;
    uint8_t flag7;
    float param10;
    uint32_t bypassFlags;
    char fileName[80];
};

struct ConfigData {
    int count;
    ConfigRecord* records;
};

class NgsConfig {
public:
    static const int MAX_VOICES = 500;
    static const int LINE_BUFFER_SIZE = 2047;
    static const int FIELD_COUNT = 13;

    enum Format { FORMAT_PCM = 0, FORMAT_VAG = 1, FORMAT_AT9 = 2 };

    NgsConfig();
    ~NgsConfig();

    NgsConfig(const NgsConfig&) = delete;
    NgsConfig& operator=(const NgsConfig&) = delete;

    // 0 with *out set to the table, or -1 with *out null when the file
    // cannot be opened.
    int readConfigData(ConfigData** out);

private:
    // Parses one line read from the file into the candidate record; returns
    // true when the record is accepted.
    bool parseLine(char* line, int lineNumber, ConfigRecord& record);

    ConfigRecord m_records[MAX_VOICES];
    ConfigData m_data;
};

// stdio-like access to the virtual file system for the table reader.
Zx::File* File_fopen(const char* name, const char* mode);
char* File_fgets(char* buffer, int size, Zx::File* file);
void File_fclose(Zx::File* file);
