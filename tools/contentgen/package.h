#pragma once
// The content package being built: every generated file is added here under
// its archive path, then written out as one ZIP with fixed order and fixed
// timestamps so the same sources always give the same bytes.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ContentGen {

class Package {
public:
    // Adds a file. Paths are archive paths without a leading slash and must be
    // lower case (the game lower-cases every name it opens); a bad or
    // duplicate path stops the generator. Safe to call from several threads.
    void add(const std::string& path, std::string bytes);
    void addText(const std::string& path, const std::string& text) { add(path, text); }

    // A picture for the contact sheet only (PNG bytes); never goes into the
    // archive. Shown in name order.
    void addPreview(const std::string& name, std::string pngBytes);

    bool contains(const std::string& path) const;
    const std::string& bytes(const std::string& path) const;
    std::vector<std::string> paths() const;  // sorted
    std::map<std::string, std::string> previews() const;

    // Writes the archive; returns false with a line on stderr on failure.
    bool writeZip(const std::string& zipPath) const;

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_files;
    std::map<std::string, std::string> m_previews;
};

}  // namespace ContentGen
