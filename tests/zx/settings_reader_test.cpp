/*
 * Checks the reader for name=value text files and the typed getters on top of it. Files are
 * written to the mounted user folder, loaded into a Settings object and looked up by name, while
 * stderr is captured so that messages can be compared word for word. Loads, setters and getters
 * report success as 1 and failure as 0. A syntax error ends a load, but what was stored before it
 * stays available. The getter and setter tests fill Settings directly and need no file system.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"
#include "zx/common.h"
#include "zx/settings.h"

using TestSupport::MountedFileSystem;
using Zx::Settings;

namespace {

typedef std::vector<std::pair<std::string, std::string>> Pairs;

// One settings file, given as text, with the outcome of loading it. An empty error means that
// stderr must stay empty.
struct LoadCase {
    const char* name;
    std::string text;
    int result;
    std::string error;  // "%s" stands for the path
    Pairs stored;       // every one must be there with exactly this value
    // Names whose lookup must fail, for example those in comments or after the line that stopped
    // the load.
    std::vector<std::string> absent;
};

std::ostream& operator<<(std::ostream& os, const LoadCase& c) { return os << c.name; }

// Puts the path in place of the first "%s". Text without one, such as the empty error of a
// successful load, comes back unchanged.
std::string withPath(std::string text, const std::string& path)
{
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

// The longest name and the longest value that are accepted. The cases add one character to get
// just over each limit.
const std::string N127(127, 'n');
const std::string V255(255, 'v');

class SettingsLoad : public testing::TestWithParam<LoadCase> {};

// Loads the text and compares the result, the complete stderr output and the lookups. The stored
// names are checked after failed loads too, because lines before the error keep their effect.
TEST_P(SettingsLoad, ResultErrorAndStoredValues)
{
    const LoadCase& c = GetParam();
    MountedFileSystem fs;
    // Written in lower case without a prefix but loaded as media:/Case.txt, so the lookup has to
    // drop the prefix and ignore case.
    TestSupport::writeFile(fs.userDir() + "/case.txt", c.text);
    // The path is reported exactly as given, prefix and case included.
    const std::string path = "media:/Case.txt";

    Settings settings;
    testing::internal::CaptureStderr();
    const int result = settings.load(path.c_str());
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(c.result, result);
    EXPECT_EQ(withPath(c.error, path), err);
    for (const auto& [name, value] : c.stored) {
        const char* got = nullptr;
        // ASSERT stops the test when a name is missing, so the null pointer is not compared as
        // text below.
        ASSERT_EQ(1, settings.getValue(name.c_str(), got)) << name;
        EXPECT_EQ(value, got) << name;
    }
    for (const std::string& name : c.absent) {
        // A failed lookup prints a message; capturing it keeps the test output readable.
        testing::internal::CaptureStderr();
        const char* got = nullptr;
        EXPECT_EQ(0, settings.getValue(name.c_str(), got)) << name;
        testing::internal::GetCapturedStderr();
    }
}

// Errors give line and column, both counted from 1. In "a =1" the blank is at column 2. Two blanks
// and 127 letters fill 129 columns, so the letter too many is at 130; a value after "v=" starts at
// column 3 and its 256th character is at 258. A carriage return inside a value is dropped ("x\ry"
// becomes "xy"), but after an unfinished name it counts as the end of the line. A "#" starts a
// comment only as the first character after leading blanks.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoad,
    testing::Values(
        LoadCase{"Empty", "", 1, "", {}, {"a"}},
        LoadCase{"OnlyBlankCommentAndEmptyLines", "  \n\t\r\n\n# c=1\n   # x\n", 1, "", {}, {"c"}},
        LoadCase{"NoFinalLineFeed", "a=1", 1, "", {{"a", "1"}}, {}},
        LoadCase{"EmptyValue", "a=\n", 1, "", {{"a", ""}}, {}},
        LoadCase{"LeadingBlanksBeforeName", "  \tkey=x\n", 1, "", {{"key", "x"}}, {}},
        LoadCase{"BlankAfterEqualsBelongsToValue", "a= 1\n", 1, "", {{"a", " 1"}}, {}},
        LoadCase{"HashInValueIsNoComment", "  # note\n#x=1\nx=1 # note\n", 1, "", {{"x", "1 # note"}}, {}},
        LoadCase{"EqualsInValue", "k=a=b\n", 1, "", {{"k", "a=b"}}, {}},
        LoadCase{"CrLfLikeLf", "a=1\r\nb=2\r\n\r\nc=x\ry\r\n", 1, "", {{"a", "1"}, {"b", "2"}, {"c", "xy"}}, {}},
        LoadCase{"LaterValueWins", "a=1\nb=2\na=3\n", 1, "", {{"a", "3"}, {"b", "2"}}, {}},
        LoadCase{"NamesAreCaseSensitive", "A=1\na=2\n", 1, "", {{"A", "1"}, {"a", "2"}}, {}},
        LoadCase{"Name127", N127 + "=1\n", 1, "", {{N127, "1"}}, {}},
        LoadCase{"Value255", "v=" + V255 + "\n", 1, "", {{"v", V255}}, {}},
        LoadCase{"BlankInName", "a =1\n", 0, "%s(1,2): unexpected character ' ' found\n", {}, {"a"}},
        LoadCase{"TabInName", "ab\tc=1\n", 0, "%s(1,3): unexpected character '\t' found\n", {}, {}},
        LoadCase{"HashInName", "x=1\nab#=1\n", 0, "%s(2,3): unexpected character '#' found\n", {{"x", "1"}}, {}},
        LoadCase{"NameEndsAtLineFeed", "ok=1\nabc\n", 0, "%s(2,4): unexpected end of line found\n", {{"ok", "1"}},
                 {}},
        LoadCase{"NameEndsAtCarriageReturn", "abc\r\n", 0, "%s(1,4): unexpected end of line found\n", {}, {}},
        LoadCase{"NameExpected", "=1\n", 0, "%s(1,1): setting name expected\n", {}, {}},
        LoadCase{"NameExpectedAfterBlanks", "a=1\n\n   =2\n", 0, "%s(3,4): setting name expected\n", {{"a", "1"}},
                 {}},
        LoadCase{"NameTooLong", "  " + N127 + "n=1\n", 0, "%s(1,130): name too long (max 127 chars)\n", {}, {}},
        LoadCase{"ValueTooLong", "v=" + V255 + "v\n", 0, "%s(1,258): value too long (max 255 chars)\n", {},
                 {"v"}},
        LoadCase{"EndOfFileInName", "a=1\nabc", 0, "%s(2,3): unexpected end of file\n", {{"a", "1"}}, {}},
        // Errors stop the scan: the rest of the file is not read.
        LoadCase{"StopsAtFirstError", "a=1\nb c=2\nd=4\n", 0, "%s(2,2): unexpected character ' ' found\n",
                 {{"a", "1"}}, {"d"}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(SettingsLoadFile, CountsLinesAcrossReadChunks)
{
    MountedFileSystem fs;
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "key" + std::to_string(i) + "=" + std::to_string(i * 3) + "\n";
    text += "bad key=1\n";
    TestSupport::writeFile(fs.userDir() + "/big.txt", text);
    // Guards the purpose of the test: if the generated text became too short, counting over a long
    // file would no longer be exercised.
    ASSERT_GT(text.size(), 4096u);

    Settings settings;
    testing::internal::CaptureStderr();
    // This load passes a bare file name without a prefix, and the message repeats it just like
    // that.
    EXPECT_EQ(0, settings.load("big.txt"));
    EXPECT_EQ("big.txt(401,4): unexpected character ' ' found\n", testing::internal::GetCapturedStderr());
    int value = 0;
    EXPECT_EQ(1, settings.getIntValue("key399", value));
    // Key 399 holds 399 * 3 = 1197 and is the last line before the error, so everything up to it
    // was stored.
    EXPECT_EQ(1197, value);
    EXPECT_EQ(1, settings.getIntValue("key0", value));
    // The variable still held 1197 from the lookup above, so 0 proves that a value of zero is
    // really written.
    EXPECT_EQ(0, value);
}

// Checks that names are compared in full, whatever structure the lookup uses: nearly equal names,
// a name that is the beginning of others, and one that differs by a capital letter.
TEST(SettingsLoadFile, LookalikeNamesOfALargeFileEachFindTheirOwnValue)
{
    MountedFileSystem fs;
    // Thousands of names that differ only near their end, as in the font data.
    std::string text;
    // Two fonts, 223 glyphs (32 to 254) and 4 fields give 1784 lines.
    for (int font = 0; font < 2; ++font) {
        for (int glyph = 32; glyph < 255; ++glyph) {
            for (const char* field : {"x", "y", "width", "advanceX"}) {
                char line[64];
                // The value tells font and glyph apart: font 1, glyph 100 gives 1100. The longest
                // line has 28 characters and fits the buffer easily.
                snprintf(line, sizeof(line), "glyph.%03d.%03d.%s=%d\n", font, glyph, field, font * 1000 + glyph);
                text += line;
            }
        }
    }
    // The first name is the beginning of existing ones, the second differs in case, and the third
    // repeats an existing name. The last must replace 1100 for x while y keeps it.
    text += "glyph.001.100=prefix\nGlyph.001.100.x=upper\nglyph.001.100.x=later\n";
    TestSupport::writeFile(fs.userDir() + "/glyphs.txt", text);

    Settings settings;
    ASSERT_EQ(1, settings.load("glyphs.txt"));
    const std::pair<const char*, const char*> expected[] = {
        {"glyph.000.032.x", "32"},        {"glyph.000.254.advanceX", "254"}, {"glyph.001.032.width", "1032"},
        {"glyph.001.100.y", "1100"},      {"glyph.001.100.x", "later"},      {"glyph.001.100", "prefix"},
        {"Glyph.001.100.x", "upper"},     {"glyph.001.254.y", "1254"},
    };
    for (const auto& e : expected) {
        const char* value = nullptr;
        ASSERT_EQ(1, settings.getValue(e.first, value)) << e.first;
        EXPECT_STREQ(e.second, value) << e.first;
    }
    testing::internal::CaptureStderr();
    const char* value = nullptr;
    // With its final dot this name is longer than the stored glyph.001.100 and shorter than its
    // fields, so neither may match.
    EXPECT_EQ(0, settings.getValue("glyph.001.100.", value));
    EXPECT_EQ(0, settings.getValue("glyph.002.032.x", value));
    EXPECT_EQ("Cannot find setting glyph.001.100.\nCannot find setting glyph.002.032.x\n",
              testing::internal::GetCapturedStderr());
}

TEST(SettingsLoadFile, MissingFileAndNullPath)
{
    MountedFileSystem fs;
    Settings settings;
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, settings.load("media:/nothere.txt"));
    const std::string err = testing::internal::GetCapturedStderr();
    // Searches for the message instead of comparing all of stderr, so other lines around it are
    // accepted.
    EXPECT_NE(std::string::npos, err.find("Cannot open media:/nothere.txt for reading\n")) << err;

    const int before = Zx::assertionFailureCount();
    testing::internal::CaptureStderr();
    // A null path counts as one assertion failure and returns 0; the program goes on.
    EXPECT_EQ(0, settings.load(nullptr));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(before + 1, Zx::assertionFailureCount());
}

// Settings from several files add up: b is in both and takes the later 20, while a from the first
// file remains.
TEST(SettingsLoadFile, LoadingAgainOverwritesNames)
{
    MountedFileSystem fs;
    TestSupport::writeFile(fs.userDir() + "/one.txt", "a=1\nb=2\n");
    TestSupport::writeFile(fs.userDir() + "/two.txt", "b=20\nc=30\n");
    Settings settings;
    ASSERT_EQ(1, settings.load("one.txt"));
    ASSERT_EQ(1, settings.load("two.txt"));
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(1, settings.getIntValue("a", a));
    EXPECT_EQ(1, settings.getIntValue("b", b));
    EXPECT_EQ(1, settings.getIntValue("c", c));
    EXPECT_EQ(1, a);
    EXPECT_EQ(20, b);
    EXPECT_EQ(30, c);
}

// A stored text with the result and the number expected from each of the three numeric getters.
struct GetCase {
    const char* value;
    int intResult;
    int intValue;
    int uintResult;
    unsigned uintValue;
    int floatResult;
    float floatValue;
};

// Text left over after the number makes a getter return 0 and print a message, yet the number read
// so far is still stored: "12abc" gives 0 as the result and 12 as the value. Callers that ignore
// the result therefore get the leading part.
TEST(SettingsGetters, ConvertAndReportLeftovers)
{
    // An empty text counts as a clean 0. Read as unsigned, "-1" wraps to 4294967295. For "2.5" the
    // integer getters stop at the point and report the rest, while the float getter takes it all.
    const GetCase cases[] = {
        {"12", 1, 12, 1, 12u, 1, 12.0f},
        {"", 1, 0, 1, 0u, 1, 0.0f},
        {" 1", 1, 1, 1, 1u, 1, 1.0f},
        {"-1", 1, -1, 1, 4294967295u, 1, -1.0f},
        {"+7", 1, 7, 1, 7u, 1, 7.0f},
        {"12abc", 0, 12, 0, 12u, 0, 12.0f},
        {"1 # note", 0, 1, 0, 1u, 0, 1.0f},
        {"2.5", 0, 2, 0, 2u, 1, 2.5f},
        {"x", 0, 0, 0, 0u, 0, 0.0f},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.value);
        Settings settings;
        ASSERT_EQ(1, settings.setValue("k", c.value));

        // The starting values -99 and 99 are not expected in any row, so a getter that left its
        // argument alone would be noticed.
        int i = -99;
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.intResult, settings.getIntValue("k", i));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.intValue, i);
        // A successful conversion must print nothing; a failed one quotes the whole stored text,
        // not just the part left over.
        EXPECT_EQ(c.intResult ? "" : std::string("Cannot parse setting k as an integer: \"") + c.value + "\"\n", err);

        unsigned u = 99;
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.uintResult, settings.getUIntValue("k", u, 0));
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.uintValue, u);
        EXPECT_EQ(c.uintResult ? ""
                               : std::string("Cannot parse setting k as an unsigned integer: \"") + c.value + "\"\n",
                  err);

        float f = -99.0f;
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.floatResult, settings.getFloatValue("k", f));
        err = testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(c.floatValue, f);
        EXPECT_EQ(c.floatResult
                      ? ""
                      : std::string("Cannot parse setting k as a floating point value: \"") + c.value + "\"\n",
                  err);
    }
}

// Unlike text that cannot be parsed, a missing name leaves the argument as it was, so a caller can
// set a default before the call.
TEST(SettingsGetters, MissingNamesLeaveTheOutArgument)
{
    Settings settings;
    settings.setValue("there", "1");
    int i = 5;
    unsigned u = 6;
    float f = 7.0f;
    const char* text = "untouched";

    testing::internal::CaptureStderr();
    EXPECT_EQ(0, settings.getValue("gone", text));
    EXPECT_EQ(0, settings.getIntValue("gone", i));
    EXPECT_EQ(0, settings.getUIntValue("gone", u, 0));
    EXPECT_EQ(0, settings.getFloatValue("gone", f));
    const std::string loud = testing::internal::GetCapturedStderr();
    EXPECT_EQ("Cannot find setting gone\nCannot find setting gone\nCannot find setting gone\n"
              "Cannot find setting gone\n",
              loud);

    testing::internal::CaptureStderr();
    // A last argument of 1 silences the message about a missing name; the result is still 0.
    EXPECT_EQ(0, settings.getUIntValue("gone", u, 1));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    EXPECT_STREQ("untouched", text);
    EXPECT_EQ(5, i);
    EXPECT_EQ(6u, u);
    EXPECT_FLOAT_EQ(7.0f, f);
}

// Both limits are checked from each side: 256 and 128 characters are refused with a message, 255
// and 127 are stored.
TEST(SettingsSetValue, LimitsAndReplacement)
{
    Settings settings;
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, settings.setValue("v", std::string(256, 'x').c_str()));
    EXPECT_EQ(0, settings.setValue(std::string(128, 'n').c_str(), "1"));
    EXPECT_EQ("Setting value too long (max 256 chars)\nSetting name too long (max 128 chars)\n",
              testing::internal::GetCapturedStderr());

    EXPECT_EQ(1, settings.setValue(std::string(127, 'n').c_str(), std::string(255, 'x').c_str()));
    EXPECT_EQ(1, settings.setValue("a", "first"));
    EXPECT_EQ(1, settings.setValue("a", "second"));
    const char* text = nullptr;
    ASSERT_EQ(1, settings.getValue("a", text));
    const char* again = nullptr;
    // Looked up twice with no change in between. The final EXPECT_EQ on the two char pointers
    // compares addresses, not text.
    ASSERT_EQ(1, settings.getValue("a", again));
    EXPECT_STREQ("second", text);
    EXPECT_EQ(text, again);  // replaced in place: the same node
}

}  // namespace
