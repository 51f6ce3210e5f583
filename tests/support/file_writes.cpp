/*
 * Counts finished writes to files in one folder through Linux inotify. The constructor sets the
 * watch, drain() moves waiting events into m_pending as one name per line, and take() counts and
 * removes the lines of one name, keeping the others for later calls.
 */
#include "file_writes.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace TestSupport {

FileWrites::FileWrites(const std::string& folder)
    : m_fd(inotify_init1(IN_NONBLOCK)), m_watch(-1)
{
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
}

FileWrites::~FileWrites()
{
    if (m_fd >= 0)
        close(m_fd);
}

void FileWrites::drain()
{
    // Events are read in place through a cast, hence the alignment.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // The descriptor is non-blocking, so an empty queue ends the loop instead of waiting.
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t at = 0; at + (ssize_t)sizeof(inotify_event) <= n;) {
            const inotify_event* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if (e->len > 0)
                m_pending += std::string(e->name, strnlen(e->name, e->len)) + "\n";
            // Records vary in size: len covers the name with its NUL padding.
            at += (ssize_t)sizeof(inotify_event) + e->len;
        }
    }
}

int FileWrites::take(const std::string& name)
{
    if (!watching())
        return -1;
    drain();
    int count = 0;
    std::string rest;
    size_t from = 0;
    for (size_t end; (end = m_pending.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = m_pending.substr(from, end - from);
        if (line == name)
            ++count;
        else
            rest += line + "\n";
    }
    m_pending = rest;
    return count;
}

}  // namespace TestSupport
