// The engine is read, built and tested on its own: nothing under include/zx
// or src/zx may include a header of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Every header the game has, both as "folder/name.h" and as a bare name.
std::set<std::string> gameHeaders(const fs::path& gameRoot)
{
    // The bare name is kept because an include path pointing into a game folder would let a header
    // be included without its folder. An engine header that shares a bare name with a game header
    // is therefore reported as well when included that way.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(gameRoot)) {
        if (entry.path().extension() != ".h")
            continue;
        names.insert(entry.path().filename().string());
        names.insert(fs::relative(entry.path(), gameRoot).string());
    }
    return names;
}

std::vector<std::string> gameIncludesIn(const fs::path& root, const std::set<std::string>& game)
{
    // Accepts spaces around the # and both quote styles, and captures only the path. The anchor at
    // the line start keeps includes behind // from matching.
    static const std::regex include("^\\s*#\\s*include\\s*[\"<]([^\">]+)[\">]");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (std::regex_search(line, match, include) && game.count(match[1].str()))
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

}  // namespace

TEST(EngineBoundary, NoEngineFileIncludesAGameHeader)
{
    const fs::path source = TestSupport::sourceDir();
    const std::set<std::string> game = gameHeaders(source / "src" / "game");
    // A wrong folder or an empty set would let the test pass without comparing anything, so one
    // known header must be present first.
    ASSERT_GT(game.count("data/DataRecording.h"), 0u);

    std::vector<std::string> found = gameIncludesIn(source / "src" / "zx", game);
    const std::vector<std::string> inHeaders = gameIncludesIn(source / "include" / "zx", game);
    found.insert(found.end(), inHeaders.begin(), inHeaders.end());
    // One failure per offending line, each with its file and line number, so a single run shows
    // them all.
    for (const std::string& line : found)
        ADD_FAILURE() << line;
    EXPECT_TRUE(found.empty());
}
