#pragma once
// Counts how many times files of one folder are written and closed, through
// inotify, so a test can tell one write from several.

#include <string>

namespace TestSupport {

class FileWrites {
public:
    explicit FileWrites(const std::string& folder);
    ~FileWrites();
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    bool watching() const { return m_fd >= 0 && m_watch >= 0; }
    // Writes of this file (its name within the folder) closed since the
    // last call for it; events of other files are kept for their own calls.
    int take(const std::string& name);

private:
    void drain();
    int m_fd;
    int m_watch;
    std::string m_pending;  // names of closed writes not yet taken, one per line
};

}  // namespace TestSupport
