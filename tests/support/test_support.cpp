/*
 * Gives tests their own disk surroundings: temporary directories, whole-file access, zip packages
 * and a mounted file system built from these. HOME, the working directory and PhysicsFS belong to
 * the whole process, so fixtures that change them must not overlap except when strictly nested.
 * Each destructor puts back what its constructor changed.
 */
#include "test_support.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <cstring>

namespace TestSupport {

static std::string makeTempDir()
{
    // mkdtemp writes the generated name over the X characters, so this must be a writable array.
    // The returned string is a copy of it.
    char pattern[] = "/tmp/tarvenix-test-XXXXXX";
    char* dir = mkdtemp(pattern);
    if (!dir)
        throw std::runtime_error("mkdtemp failed");
    return dir;
}

TempHome::TempHome() : m_path(makeTempDir()), m_hadHome(false)
{
    // The old value is copied before setenv can invalidate the pointer. The flag keeps an unset
    // HOME apart from an empty one, so the destructor can unset it again.
    if (const char* home = getenv("HOME")) {
        m_hadHome = true;
        m_oldHome = home;
    }
    setenv("HOME", m_path.c_str(), 1);
}

TempHome::~TempHome()
{
    if (m_hadHome)
        setenv("HOME", m_oldHome.c_str(), 1);
    else
        unsetenv("HOME");
    removeTree(m_path);
}

TempDir::TempDir() : m_path(makeTempDir()) {}
TempDir::~TempDir() { removeTree(m_path); }

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    // A failed open also leaves the stream in a failed state, so this check covers it too.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path)
{
    // A missing or unreadable file gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

void removeTree(const std::string& path)
{
    // Errors are dropped because destructors call this and must not throw. Owner rights are added
    // to the top directory only, since one without write permission could not be emptied.
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

void writeZip(const std::string& zipPath, const std::map<std::string, std::string>& files)
{
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + zipPath);
    for (const auto& [name, bytes] : files) {
        // libzip reads the data at close time, so the buffer must be its own copy.
        // An empty entry needs no buffer (libzip would not free one of length 0).
        void* copy = nullptr;
        if (!bytes.empty()) {
            copy = malloc(bytes.size());
            memcpy(copy, bytes.data(), bytes.size());
        }
        // A last argument of 1 makes libzip free the copy together with the source.
        zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), copy ? 1 : 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source that was not added still belongs to the caller, and discarding closes the
            // archive without writing it.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(archive) < 0)
        throw std::runtime_error("cannot write " + zipPath);
}

std::string buildDir() { return TARVENIX_BUILD_DIR; }
std::string sourceDir() { return TARVENIX_SOURCE_DIR; }

}  // namespace TestSupport

#include <physfs.h>
#include <unistd.h>

#include "data/game_data.h"

namespace TestSupport {

MountedFileSystem::MountedFileSystem(const Files& packageFiles) : m_result(0)
{
    if (!packageFiles.empty())
        writeZip(m_programDir.path() + "/pak0.pak", packageFiles);
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)))
        m_oldCwd = cwd;
    if (chdir(m_workDir.path().c_str()) != 0)
        throw std::runtime_error("cannot enter " + m_workDir.path());
    // The override comes before the mount, which has to find the package written above.
    MyPsVitaGame::GameData::overrideProgramDirectory(m_programDir.path().c_str());
    m_result = MyPsVitaGame::GameData::initializeFilesystem();
}

MountedFileSystem::~MountedFileSystem()
{
    // This body runs before the members are destroyed, so PhysicsFS is shut down and the working
    // directory left before the temporary directories are deleted.
    PHYSFS_deinit();
    MyPsVitaGame::GameData::overrideProgramDirectory(nullptr);
    if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0)
        perror("chdir");
}

}  // namespace TestSupport
