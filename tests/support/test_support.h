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
