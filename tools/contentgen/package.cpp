/*
 * Collects the generated files in memory and writes them out as one ZIP archive. Producers on
 * several threads hand in a path and its bytes; the path is checked, then the bytes are moved into
 * a map sorted by path. Preview pictures sit in a second map that the archive writer does not
 * read. One mutex guards both maps and is held for a whole write, so files added after a write has
 * begun are not in that archive.
 */
#include "package.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>

namespace ContentGen {

namespace {

bool validPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // The unsigned char matters: bytes from 0x80 up would be negative in a signed char and fail
    // the wrong test.
    for (unsigned char c : path) {
        if (c >= 'A' && c <= 'Z') return false;
        if (c <= ' ' || c >= 0x7f || c == '\\') return false;
    }
    return path.find("//") == std::string::npos;
}

// Already-compressed formats gain nothing from deflate.
bool storeUncompressed(const std::string& path) {
    auto endsWith = [&](const char* ext) {
        std::string e(ext);
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".png") || endsWith(".ogg");
}

}  // namespace

void Package::add(const std::string& path, std::string bytes) {
    if (!validPath(path)) {
        std::fprintf(stderr, "contentgen: bad archive path \"%s\"\n", path.c_str());
        std::abort();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_files.emplace(path, std::move(bytes)).second) {
        std::fprintf(stderr, "contentgen: %s added twice\n", path.c_str());
        std::abort();
    }
}

void Package::addPreview(const std::string& name, std::string pngBytes) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_previews[name] = std::move(pngBytes);
}

bool Package::contains(const std::string& path) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_files.count(path) != 0;
}

// The reference stays valid after the lock is released, because no method erases or changes a
// stored file and map nodes do not move on insert. A missing path gives an empty string; contains
// tells it from an empty file.
const std::string& Package::bytes(const std::string& path) const {
    static const std::string none;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_files.find(path);
    return it == m_files.end() ? none : it->second;
}

std::vector<std::string> Package::paths() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> out;
    out.reserve(m_files.size());
    for (const auto& f : m_files) out.push_back(f.first);
    return out;
}

std::map<std::string, std::string> Package::previews() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_previews;
}

bool Package::writeZip(const std::string& zipPath) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::remove(zipPath.c_str());
    int error = 0;
    zip_t* zip = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        std::fprintf(stderr, "contentgen: cannot create %s (libzip error %d)\n", zipPath.c_str(), error);
        return false;
    }
    // A fixed date keeps the archive identical from build to build.
    const time_t fixedTime = 315532800 + 86400 * 366;  // 1981-01-01, inside the DOS date range
    bool ok = true;
    // std::map iterates in path order, so entries are always written in the same order.
    for (const auto& f : m_files) {
        // The final 0 leaves the buffer owned by the map. libzip may read it as late as zip_close,
        // so the lock has to last until then.
        zip_source_t* src = zip_source_buffer(zip, f.second.data(), f.second.size(), 0);
        if (!src) { ok = false; break; }
        zip_int64_t index = zip_file_add(zip, f.first.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns a source only once zip_file_add succeeds, so here it is freed by
            // hand.
            zip_source_free(src);
            ok = false;
            break;
        }
        zip_uint64_t i = static_cast<zip_uint64_t>(index);
        if (storeUncompressed(f.first))
            zip_set_file_compression(zip, i, ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(zip, i, fixedTime, 0);
        zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    if (!ok) {
        std::fprintf(stderr, "contentgen: cannot add to %s: %s\n", zipPath.c_str(), zip_strerror(zip));
        zip_discard(zip);
        return false;
    }
    if (zip_close(zip) != 0) {
        std::fprintf(stderr, "contentgen: cannot write %s: %s\n", zipPath.c_str(), zip_strerror(zip));
        // A failed zip_close leaves the handle open, so it still has to be discarded.
        zip_discard(zip);
        return false;
    }
    return true;
}

}  // namespace ContentGen
