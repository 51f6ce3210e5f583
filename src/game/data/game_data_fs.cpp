// Desktop mount of the virtual file system: the package beside the program,
// the per-user folder (also the write folder), the package in the working
// directory, searched in that order.
#include "game_data.h"

#include <SDL.h>
#include <physfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace MyPsVitaGame {

namespace {
const size_t PATH_BUFFER_SIZE = 1024;

// Every successful formatPath call overwrites this buffer, so a path in it has to be used before
// the next one is formatted.
char s_pathBuffer[PATH_BUFFER_SIZE];
char s_workingDirectory[PATH_BUFFER_SIZE];
std::string s_programDirOverride;
bool s_hasProgramDirOverride = false;

// Formats into the shared path buffer; false when the result would not fit.
bool formatPath(const char* fmt, const char* dir)
{
    // snprintf returns the length it needed without the terminator, so 1023 characters fit and
    // 1024 count as cut off.
    const int n = snprintf(s_pathBuffer, sizeof(s_pathBuffer), fmt, dir);
    return n >= 0 && (size_t)n < sizeof(s_pathBuffer);
}

std::string programDirectory()
{
    if (s_hasProgramDirOverride)
        return s_programDirOverride;
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        // The string from SDL belongs to the caller, so it is copied before SDL_free releases it.
        dir = base;
        SDL_free(base);
    } else {
        dir = ".";
    }
    // SDL ends the path with a separator; the mount paths add their own.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

const char* physfsError()
{
    // Reading the last error code also resets it, so a second call for the same failure would no
    // longer find the cause.
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

// Despite its name this sets the PhysFS write directory and mounts nothing; initializeFilesystem
// adds the folder to the search path afterwards. On each failure it prints a message and leaves
// the write directory as it was.
void mountUserFolder()
{
    const char* home = getenv("HOME");
    if (!home || !*home) {
        fprintf(stderr, "HOME is not set, writing will be disabled\n");
        return;
    }
    if (!formatPath("%s/.tarvenix", home)) {
        fprintf(stderr, "The writing directory path is too long, writing will be disabled\n");
        return;
    }
    struct stat info;
    // Any stat failure is handled as a missing folder; if the real cause was another one, mkdir
    // fails too and its errno is printed.
    if (stat(s_pathBuffer, &info) != 0) {
        printf("Creating writing directory at %s\n", s_pathBuffer);
        if (mkdir(s_pathBuffer, 0750) == 0) {
            printf("Using newly created directory as writing directory\n");
            PHYSFS_setWriteDir(s_pathBuffer);
        } else {
            fprintf(stderr, "Cannot create the writing directory %s (%s), saving is disabled\n", s_pathBuffer,
                    strerror(errno));
        }
    } else if (S_ISDIR(info.st_mode)) {
        printf("Using %s as writing directory\n", s_pathBuffer);
        PHYSFS_setWriteDir(s_pathBuffer);
    } else {
        printf("%s is not a directory, writing will be disabled\n", s_pathBuffer);
    }
}
}  // namespace

void GameData::overrideProgramDirectory(const char* dir)
{
    s_hasProgramDirOverride = dir != nullptr;
    s_programDirOverride = dir ? dir : "";
}

int GameData::initializeFilesystem()
{
    if (!PHYSFS_isInit() && !PHYSFS_init("tarvenix")) {
        fprintf(stderr, "Cannot initialize the file system (%s)\n", physfsError());
        return 0;
    }

    const std::string programDir = programDirectory();
    printf("Bundle path: %s\n", programDir.c_str());
    if (formatPath("%s/pak0.pak", programDir.c_str())) {
        printf("Using %s as resource package\n", s_pathBuffer);
        // The last argument 1 appends to the search path, so a file in this package hides one of
        // the same name in the user folder or the working directory's package. The result is not
        // checked, so a missing package here does not stop startup.
        PHYSFS_mount(s_pathBuffer, nullptr, 1);
    } else {
        fprintf(stderr, "The program directory path is too long, its package is not used\n");
    }

    mountUserFolder();
    if (const char* writeDir = PHYSFS_getWriteDir())
        PHYSFS_mount(writeDir, nullptr, 1);

    if (!getcwd(s_workingDirectory, sizeof(s_workingDirectory))) {
        fprintf(stderr, "Cannot read the working directory, its package is not used\n");
        // Returning 0 here undoes nothing: PhysFS stays initialized and the earlier mounts remain.
        return 0;
    }
    printf("Working directory: %s\n", s_workingDirectory);
    if (!formatPath("%s/pak0.pak", s_workingDirectory)) {
        fprintf(stderr, "The working directory path is too long, its package is not used\n");
        return 0;
    }
    return PHYSFS_mount(s_pathBuffer, nullptr, 1);
}

}  // namespace MyPsVitaGame
