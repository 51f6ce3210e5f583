/*
 * Reads a text table of voice settings into a fixed array of records. readConfigData fetches lines
 * through small stdio-like wrappers around Zx::File and hands each candidate line to parseLine,
 * which splits it in place and fills the next free record. The record count grows only when a line
 * is accepted, so a rejected line's slot is reused by the next one. The result points into the
 * NgsConfig object itself and is overwritten by the next read.
 */
#include "zx/ngs_config.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "zx/file.h"

namespace {

const char* const CONFIG_FILE_NAME = "app0:/settings/config.txt";

bool isSeparator(char c) { return c == ',' || c == ' '; }

// atoi's reading (leading white space, optional sign, digits, rest ignored),
// saturated so that a hostile number cannot overflow.
int parseInt(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    // Digits stop being added once the value passes INT_MAX + 1, so it stays below about 2.2e10
    // and fits a long long. The limit is one above INT_MAX so that -2147483648 is still read
    // exactly; 99999999999 ends up as INT_MAX.
    long long value = 0;
    while (*text >= '0' && *text <= '9') {
        if (value <= (long long)INT_MAX + 1)
            value = value * 10 + (*text - '0');
        ++text;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

// The match is exact, including case, and format is left untouched when the name is unknown.
bool parseFormat(const char* text, int& format)
{
    if (strcmp(text, "PCM") == 0)
        format = NgsConfig::FORMAT_PCM;
    else if (strcmp(text, "VAG") == 0)
        format = NgsConfig::FORMAT_VAG;
    else if (strcmp(text, "AT9") == 0)
        format = NgsConfig::FORMAT_AT9;
    else
        return false;
    return true;
}

}  // namespace

// Only the mode "r" is accepted; any other gives null. The caller owns the returned file and must
// end it with File_fclose.
Zx::File* File_fopen(const char* name, const char* mode)
{
    if (!name || !mode || strcmp(mode, "r") != 0)
        return nullptr;
    Zx::File* file = new Zx::File();
    if (!file->open(name, Zx::File::MODE_READ)) {
        delete file;
        return nullptr;
    }
    return file;
}

// Reads byte by byte up to and including a line break, or until size - 1 characters are stored,
// and always terminates what it stored. Null means that nothing could be read, which is how the
// caller's loop ends.
char* File_fgets(char* buffer, int size, Zx::File* file)
{
    if (!buffer || !file || size <= 0)
        return nullptr;
    int stored = 0;
    while (stored < size - 1) {
        char c;
        if (file->read(&c, 1) != 1)
            break;
        buffer[stored++] = c;
        if (c == '\n')
            break;
    }
    buffer[stored] = '\0';
    return stored > 0 ? buffer : nullptr;
}

void File_fclose(Zx::File* file)
{
    delete file;
}

NgsConfig::NgsConfig()
{
    memset(m_records, 0, sizeof(m_records));
    m_data.count = 0;
    m_data.records = m_records;
}

NgsConfig::~NgsConfig() {}

// Returns 0 once the file has been read, even if no line was accepted, and -1 if it cannot be
// opened. In that case *out stays null and the count is 0.
int NgsConfig::readConfigData(ConfigData** out)
{
    if (out)
        *out = nullptr;
    m_data.count = 0;
    m_data.records = m_records;

    Zx::File* file = File_fopen(CONFIG_FILE_NAME, "r");
    if (!file) {
        printf("fopen(%s) failed\n", CONFIG_FILE_NAME);
        return -1;
    }

    char line[LINE_BUFFER_SIZE];
    int lineNumber = 0;
    while (File_fgets(line, sizeof(line), file)) {
        ++lineNumber;
        // Once the table is full the remaining lines are not looked at.
        if (m_data.count >= MAX_VOICES)
            continue;
        ConfigRecord& record = m_records[m_data.count];
        // The slot may hold fields from a line that was rejected halfway, and bypassFlags is only
        // ever added to, so it has to start from zero.
        memset(&record, 0, sizeof(record));
        if (line[0] == '#')
            continue;
        if (parseLine(line, lineNumber, record))
            ++m_data.count;
    }

    File_fclose(file);
    if (out)
        *out = &m_data;
    return 0;
}

// Cuts the line into fields by writing terminators into it, so the buffer is changed. Runs of
// commas and spaces count as one separator, which means a field cannot be left empty: "2,,PCM" has
// two fields.
bool NgsConfig::parseLine(char* line, int lineNumber, ConfigRecord& record)
{
    if (char* comment = strchr(line, '#'))
        *comment = '\0';

    int fieldCount = 0;
    char* cursor = line;
    for (;;) {
        while (isSeparator(*cursor))
            ++cursor;
        if (*cursor == '\0')
            break;
        char* field = cursor;
        while (*cursor != '\0' && !isSeparator(*cursor))
            ++cursor;
        if (*cursor != '\0')
            *cursor++ = '\0';

        const int i = fieldCount++;
        // The count has not grown yet, so it equals the position this record will have in the
        // table.
        record.index = m_data.count;
        if (i >= FIELD_COUNT) {
            printf("Unexpected data at line %d in config file\n", lineNumber);
            continue;
        }
        switch (i) {
        case 0: record.voiceCount = parseInt(field); break;
        case 1:
            if (!parseFormat(field, record.format)) {
                printf("Format type %s in config file unrecognised, skipping line\n", field);
                return false;
            }
            break;
        case 2: record.param2 = parseInt(field); break;
        case 3: record.param3 = parseInt(field); break;
        case 4: record.param4 = parseInt(field); break;
        case 5: record.flag5 = parseInt(field) != 0; break;
        case 6: record.flag6 = parseInt(field) != 0; break;
        case 7: record.flag7 = parseInt(field) != 0; break;
        case 8: record.flag8 = parseInt(field) != 0; break;
        case 9: record.flag9 = parseInt(field) != 0; break;
        case 10: record.param10 = (float)parseInt(field); break;
        case 11:
            // Character j sets bit j, so the leftmost character is the lowest bit: "0110" gives 2
            // + 4 = 6. At most 32 characters are read, the width of the shift.
            for (int j = 0; j < 32 && field[j] != '\0' && field[j] != ' ' && field[j] != '\t'; ++j) {
                if (field[j] == '1') {
                    record.bypassFlags |= 1u << j;
                } else if (field[j] != '0') {
                    printf("ignoring extra characters after bypass flags at (line %d, column %d)\n",
                           lineNumber, (int)(field - line) + j);
                    break;
                }
            }
            break;
        case 12: {
            // strncpy writes no terminator when the name fills the space given, hence the explicit
            // one; longer names are cut short.
            strncpy(record.fileName, field, sizeof(record.fileName) - 1);
            record.fileName[sizeof(record.fileName) - 1] = '\0';
            // A name that ends the line would otherwise carry the line break.
            size_t length = strlen(record.fileName);
            while (length > 0 && (record.fileName[length - 1] == '\n' || record.fileName[length - 1] == '\r'))
                record.fileName[--length] = '\0';
            break;
        }
        }
    }

    // A blank line arrives as one field holding just the line break, which parseInt reads as 0.
    // That case is rejected without a message.
    if (fieldCount == FIELD_COUNT) {
        if (record.voiceCount != 0)
            return true;
        printf("Line %d contains no voices, ignoring entire line\n", lineNumber);
    } else if (!(fieldCount == 1 && record.voiceCount == 0)) {
        printf("Line %d ended prematurely, ignoring entire line\n", lineNumber);
    }
    return false;
}
