/*
 * Feeds small configuration texts to NgsConfig and checks the sound table it builds: which lines
 * become records, how fields are converted, and the exact text printed about dropped lines.
 * readTableText mounts a text as settings/config.txt, and readTable runs the reader under a stdout
 * capture and copies the outcome into a Result. The checks work on that copy. The last test covers
 * the C-style file helpers instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "zx/ngs_config.h"

using TestSupport::MountedFileSystem;

namespace {

// Counting from 0, the count is field 0, the format field 1 and the file name field 12, so a full
// line has 13 fields.
const std::string ZEROS = " 0 0 0 0 0 0 0 0 0 0 ";  // fields 2 to 11

// A voice line: count, format, ten zeros, file name, then what follows.
std::string voiceLine(const std::string& name, const std::string& tail = " # voice\n",
                      const std::string& format = "AT9", const std::string& count = "1")
{
    // The tail follows the name without a separator, so it must bring its own blank or line break.
    // For example, voiceLine("a.at9", "\n", "ogg") gives "1 ogg 0 0 0 0 0 0 0 0 0 0 a.at9" and a
    // line break.
    return count + " " + format + ZEROS + name + tail;
}

struct Result {
    int code;
    bool outSet;
    std::string output;
    std::vector<ConfigRecord> records;
};

Result readTable(NgsConfig& reader)
{
    Result result;
    // Starting from a non-null pointer tells a null result apart from an untouched one: if data is
    // null after the call, readConfigData has set it.
    ConfigData* data = reinterpret_cast<ConfigData*>(&result);  // anything non-null
    testing::internal::CaptureStdout();
    result.code = reader.readConfigData(&data);
    result.output = testing::internal::GetCapturedStdout();
    result.outSet = data != nullptr;
    if (data)
        result.records.assign(data->records, data->records + data->count);
    return result;
}

Result readTableText(const std::string& text)
{
    MountedFileSystem fs(TestSupport::Files{{"settings/config.txt", text}});
    NgsConfig reader;
    return readTable(reader);
}

std::vector<std::string> names(const Result& result)
{
    std::vector<std::string> list;
    for (const ConfigRecord& record : result.records)
        list.push_back(record.fileName);
    return list;
}

}  // namespace

TEST(SoundTable, LinesAcceptedDroppedAndReported)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::string output;
    };
    const Case cases[] = {
        {"comment after the name", voiceLine("app0:/data/sfx/a.at9"), {"app0:/data/sfx/a.at9"}, ""},
        {"name ends the line", voiceLine("app0:/data/sfx/a.at9", "\n"), {"app0:/data/sfx/a.at9"}, ""},
        {"name ends a CRLF line", voiceLine("a.at9", "\r\n"), {"a.at9"}, ""},
        {"last line without a line break", voiceLine("a.at9", ""), {"a.at9"}, ""},
        {"blank before the line break makes 14 fields", voiceLine("a.at9", " \n"), {},
         "Unexpected data at line 1 in config file\nLine 1 ended prematurely, ignoring entire line\n"},
        {"commas and blanks separate, runs count once",
         "1,AT9,,0, 0 ,0,0,0,0,0,0,0,0,,b.at9\n", {"b.at9"}, ""},
        {"unknown format drops the line and later voices close up",
         voiceLine("a.at9", "\n", "ogg") + voiceLine("b.at9") + "5 AT9 only here x\n" + voiceLine("c.at9"),
         {"b.at9", "c.at9"},
         "Format type ogg in config file unrecognised, skipping line\nLine 3 ended prematurely, ignoring entire line\n"},
        {"format is case-sensitive", voiceLine("a.at9", "\n", "at9"), {},
         "Format type at9 in config file unrecognised, skipping line\n"},
        {"every known format", voiceLine("p", "\n", "PCM") + voiceLine("v", "\n", "VAG"), {"p", "v"}, ""},
        {"count 0 drops the line", voiceLine("a.at9", "\n", "AT9", "0") + voiceLine("b.at9"), {"b.at9"},
         "Line 1 contains no voices, ignoring entire line\n"},
        {"empty lines and comments are dropped silently",
         "\n# a comment line\n\r\n" + voiceLine("a.at9") + "#1 AT9 0 0 0 0 0 0 0 0 0 0 x\n", {"a.at9"}, ""},
        {"line numbers count every line", "\n#\n" + voiceLine("a.at9") + "1 AT9 3\n", {"a.at9"},
         "Line 4 ended prematurely, ignoring entire line\n"},
        {"comment cuts the line short", "1 AT9 0 0 0 # 0 0 0 0 0 0 0 a.at9\n", {},
         "Line 1 ended prematurely, ignoring entire line\n"},
        {"a format that ends the line keeps its line break", "1 AT9\n", {},
         "Format type AT9\n in config file unrecognised, skipping line\n"},
        {"count of 2 is one voice", voiceLine("a.at9", "\n", "AT9", "2"), {"a.at9"}, ""},
        {"a long line is read as two lines",
         "#" + std::string(2100, 'x') + "\n" + voiceLine("a.at9") + "1 AT9 x\n", {"a.at9"},
         "Line 4 ended prematurely, ignoring entire line\n"},
    };
    for (const Case& c : cases) {
        Result result = readTableText(c.text);
        // Dropped lines are reported in the output, but the read as a whole still succeeds with 0.
        EXPECT_EQ(result.code, 0) << c.what;
        EXPECT_TRUE(result.outSet) << c.what;
        EXPECT_EQ(names(result), c.names) << c.what;
        EXPECT_EQ(result.output, c.output) << c.what;
    }
}

TEST(SoundTable, FieldsAreStored)
{
    // The five flag fields are 1 0 5 0 -1; the non-zero values, the negative one included, are
    // stored as 1.
    Result result = readTableText("3 VAG 7 -8 +9 1 0 5 0 -1 12 0101 app0:/data/sfx/x.at9 # c\n" +
                                  voiceLine("y.at9", "\n", "PCM"));
    ASSERT_EQ(result.records.size(), 2u);
    const ConfigRecord& r = result.records[0];
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.voiceCount, 3);
    EXPECT_EQ(r.format, NgsConfig::FORMAT_VAG);
    EXPECT_EQ(r.param2, 7);
    EXPECT_EQ(r.param3, -8);
    EXPECT_EQ(r.param4, 9);
    EXPECT_EQ(r.flag5, 1);
    EXPECT_EQ(r.flag6, 0);
    EXPECT_EQ(r.flag7, 1);
    EXPECT_EQ(r.flag8, 0);
    EXPECT_EQ(r.flag9, 1);
    EXPECT_FLOAT_EQ(r.param10, 12.0f);
    // Character n of the field, counted from the left, sets bit n: "0101" has ones at positions 1
    // and 3, which gives 2 + 8 = 10.
    EXPECT_EQ(r.bypassFlags, (1u << 1) | (1u << 3));
    EXPECT_STREQ(r.fileName, "app0:/data/sfx/x.at9");
    EXPECT_EQ(result.records[1].index, 1);
    EXPECT_EQ(result.records[1].format, NgsConfig::FORMAT_PCM);
    EXPECT_EQ(result.records[1].bypassFlags, 0u);
}

TEST(SoundTable, NumbersReadLikeAtoi)
{
    struct Case { const char* field; float param10; int param2; };
    // Reading stops at the first character that is no digit, so "12abc" is 12 and "abc" is 0.
    // Values outside the int range end at its limits.
    const Case cases[] = {
        {"3", 3.0f, 3}, {"0", 0.0f, 0}, {"abc", 0.0f, 0}, {"12abc", 12.0f, 12}, {"-4", -4.0f, -4},
        {"99999999999999999999", 2147483647.0f, 2147483647}, {"-99999999999999999999", -2147483648.0f, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        // The same text goes into field 2 and field 10, with seven zeros between them, so one line
        // covers both the integer and the float.
        std::string line = std::string("1 AT9 ") + c.field + " 0 0 0 0 0 0 0 " + c.field + " 0 n.at9\n";
        Result result = readTableText(line);
        ASSERT_EQ(result.records.size(), 1u) << c.field;
        EXPECT_FLOAT_EQ(result.records[0].param10, c.param10) << c.field;
        EXPECT_EQ(result.records[0].param2, c.param2) << c.field;
    }
}

TEST(SoundTable, BypassFlags)
{
    struct Case { std::string field; uint32_t bits; std::string output; };
    const std::string prefix = "1 AT9 0 0 0 0 0 0 0 0 0 ";  // the bypass field starts at column 24
    // In "01x1" the x stands at column 24 + 2 = 26, and the 1 before it sets bit 1, or 0x2. The
    // tab in "1\t1" does not separate fields, or the line would have 14 and be dropped; it ends
    // the flags without a message.
    const Case cases[] = {
        {"0101", 0xAu, ""},
        {"01x1", 0x2u, "ignoring extra characters after bypass flags at (line 1, column 26)\n"},
        {"1\t1", 0x1u, ""},
        {std::string(32, '1'), 0xFFFFFFFFu, ""},
        {std::string(31, '0') + "11", 0x80000000u, ""},  // the 33rd character is not read
        {"", 0u, ""},
    };
    for (const Case& c : cases) {
        // An empty field cannot be written, since two blanks in a row count as one separator and
        // the line would be a field short. That case uses 0 instead.
        std::string line = c.field.empty() ? prefix + "0 n.at9\n" : prefix + c.field + " n.at9\n";
        Result result = readTableText(line);
        ASSERT_EQ(result.records.size(), 1u) << c.field;
        EXPECT_EQ(result.records[0].bypassFlags, c.bits) << c.field;
        EXPECT_EQ(result.output, c.output) << c.field;
    }
}

TEST(SoundTable, KeepsAtMostFiveHundredVoices)
{
    // Two voices more than the table takes: v500 and v501 are left out, and record 499 is the
    // last.
    std::string text;
    for (int i = 0; i < 502; ++i)
        text += voiceLine("v" + std::to_string(i) + ".at9");
    text += "bad line\n";  // past the limit nothing is looked at, so no message
    Result result = readTableText(text);
    ASSERT_EQ(result.records.size(), 500u);
    EXPECT_STREQ(result.records[499].fileName, "v499.at9");
    EXPECT_EQ(result.records[499].index, 499);
    EXPECT_EQ(result.output, "");
}

TEST(SoundTable, LongFileNameIsCut)
{
    const std::string name(120, 'n');
    Result result = readTableText(voiceLine(name, "\n"));
    ASSERT_EQ(result.records.size(), 1u);
    // Of the 120 characters 79 are kept, and the result is still null-terminated, which building a
    // std::string from it relies on.
    EXPECT_EQ(std::string(result.records[0].fileName), name.substr(0, 79));
}

TEST(SoundTable, MissingFileFails)
{
    MountedFileSystem fs;
    NgsConfig reader;
    Result result = readTable(reader);
    EXPECT_EQ(result.code, -1);
    EXPECT_FALSE(result.outSet);
    EXPECT_EQ(result.output, "fopen(app0:/settings/config.txt) failed\n");
}

TEST(SoundTable, FileHelpers)
{
    MountedFileSystem fs(TestSupport::Files{{"f.txt", "ab\ncdef"}});
    EXPECT_EQ(File_fopen("f.txt", "w"), nullptr);
    EXPECT_EQ(File_fopen("missing.txt", "r"), nullptr);
    Zx::File* file = File_fopen("f.txt", "r");
    ASSERT_NE(file, nullptr);

    // Four bytes hold three characters and the terminator. The file is thus read as "ab" with its
    // line break, then "cde" because the buffer is full, then "f" at the end, then null.
    char buffer[4];
    // A refused call leaves the position alone: the first real read still starts at "ab".
    EXPECT_EQ(File_fgets(buffer, 0, file), nullptr);
    EXPECT_EQ(File_fgets(buffer, sizeof(buffer), nullptr), nullptr);
    ASSERT_EQ(File_fgets(buffer, sizeof(buffer), file), buffer);
    EXPECT_STREQ(buffer, "ab\n");
    ASSERT_EQ(File_fgets(buffer, sizeof(buffer), file), buffer);
    EXPECT_STREQ(buffer, "cde");
    ASSERT_EQ(File_fgets(buffer, sizeof(buffer), file), buffer);
    EXPECT_STREQ(buffer, "f");
    EXPECT_EQ(File_fgets(buffer, sizeof(buffer), file), nullptr);
    File_fclose(file);
    File_fclose(nullptr);
}
