#pragma once
// Fixtures shared by the tests: a private HOME, files and zip packages made on
// the fly, and the stepped clock.

#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// A fresh temporary directory used as HOME for the life of the object.
class TempHome {
public:
    TempHome();
    ~TempHome();
    const std::string& path() const { return m_path; }
    std::string userDir() const { return m_path + "/.tarvenix"; }

private:
    std::string m_path;
    std::string m_oldHome;
    bool m_hadHome;
};

// A temporary directory removed with its contents when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void removeTree(const std::string& path);

// Writes a zip archive holding the given files (name -> bytes).
void writeZip(const std::string& zipPath, const std::map<std::string, std::string>& files);

// The build directory (where pak0.pak and the game land) and the source tree.
std::string buildDir();
std::string sourceDir();

}  // namespace TestSupport

namespace TestSupport {

// The virtual file system mounted as the game mounts it: a private HOME, the
// given files zipped as the package beside the program, and an empty working
// directory. PhysicsFS is shut down again when the object dies.
typedef std::map<std::string, std::string> Files;

class MountedFileSystem {
public:
    explicit MountedFileSystem(const Files& packageFiles = Files());
    MountedFileSystem(const MountedFileSystem&) = delete;
    MountedFileSystem& operator=(const MountedFileSystem&) = delete;
    ~MountedFileSystem();
    const TempHome& home() const { return m_home; }
    std::string userDir() const { return m_home.userDir(); }
    const std::string& programDir() const { return m_programDir.path(); }
    const std::string& workDir() const { return m_workDir.path(); }
    int mountResult() const { return m_result; }

private:
    TempHome m_home;
    TempDir m_programDir;
    TempDir m_workDir;
    std::string m_oldCwd;
    int m_result;
};

}  // namespace TestSupport
