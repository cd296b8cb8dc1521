/*
 * Sits between SQLite and the default file layer, forwarding calls while keeping enough to take
 * changes back. Writes, truncations and syncs pass through one counter that decides whether they
 * run or return an I/O error. Before a write or truncation runs, the bytes it will destroy join an
 * undo list; a successful sync drops that file's entries, so the list holds what is not yet
 * durable. Restoring walks the list backwards on the closed files. All of this lives in one
 * process-wide state, set up by the constructor and cleared by the destructor.
 */
#include "PowerCutVfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace app_tests {

namespace {

/// What a change overwrote or cut off: the bytes that were there and the file's size before.
struct Undo {
    std::string path;
    sqlite3_int64 offset;
    std::string before;
    sqlite3_int64 sizeBefore;
};

// Change numbers start at 1, since the counter is raised before it is compared, so 0 in failAt or
// cutAt means no fault is planned.
struct State {
    sqlite3_vfs* base = nullptr;
    long changes = 0;
    long failAt = 0;
    long cutAt = 0;
    bool cut = false;
    std::vector<Undo> undo;
    std::vector<std::string> files;
};

State state;

// SQLite hands this over as raw memory and runs no constructor or destructor on it, hence plain
// pointers. `file` must come first, because SQLite's pointer to it is cast to the whole struct.
struct CutFile {
    sqlite3_file file;
    sqlite3_file* real;
    std::string* path;
};

CutFile& cutFile(sqlite3_file* f) { return *reinterpret_cast<CutFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return cutFile(f).real; }

/// Counts a change; false when it is to fail.
bool changeAllowed() {
    // With cutAt 3, changes 1 and 2 pass and 3, 4 and later fail, as cut stays set; with failAt 3,
    // change 4 passes again.
    const long change = ++state.changes;
    if (change == state.cutAt) state.cut = true;
    return !state.cut && change != state.failAt;
}

/// The file's bytes from `offset`, at most `count`, with its size.
std::string bytesAt(sqlite3_file* file, sqlite3_int64 offset, sqlite3_int64 count, sqlite3_int64& size) {
    size = 0;
    file->pMethods->xFileSize(file, &size);
    // Only bytes inside the file count: 4096 bytes at offset 8192 of a 10000-byte file give 1808,
    // and an offset past the end gives none.
    const sqlite3_int64 present = std::clamp<sqlite3_int64>(size - offset, 0, count);
    std::string bytes(static_cast<std::size_t>(present), '\0');
    if (present > 0) file->pMethods->xRead(file, bytes.data(), static_cast<int>(present), offset);
    return bytes;
}

int closeFile(sqlite3_file* f) {
    const int result = real(f)->pMethods->xClose(real(f));
    delete cutFile(f).path;
    return result;
}
int readFile(sqlite3_file* f, void* out, int count, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), out, count, offset);
}
int writeFile(sqlite3_file* f, const void* bytes, int count, sqlite3_int64 offset) {
    if (!changeAllowed()) return SQLITE_IOERR_WRITE;
    sqlite3_int64 size = 0;
    std::string before = bytesAt(real(f), offset, count, size);
    state.undo.push_back({*cutFile(f).path, offset, std::move(before), size});
    return real(f)->pMethods->xWrite(real(f), bytes, count, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    if (!changeAllowed()) return SQLITE_IOERR_TRUNCATE;
    sqlite3_int64 sizeBefore = 0;
    // The huge count is clamped to what lies past the new size, so the whole tail is asked for.
    std::string tail = bytesAt(real(f), size, 1LL << 40, sizeBefore);
    state.undo.push_back({*cutFile(f).path, size, std::move(tail), sizeBefore});
    return real(f)->pMethods->xTruncate(real(f), size);
}
int syncFile(sqlite3_file* f, int flags) {
    if (!changeAllowed()) return SQLITE_IOERR_FSYNC;
    const int result = real(f)->pMethods->xSync(real(f), flags);
    // Entries of other files stay: syncing the log does not make the database's writes durable.
    if (result == SQLITE_OK) std::erase_if(state.undo, [&](const Undo& u) { return u.path == *cutFile(f).path; });
    return result;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lockFile(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int unlockFile(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int checkReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int fetch(sqlite3_file* f, sqlite3_int64 offset, int count, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, count, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); }

const sqlite3_io_methods kMethods = {3,           closeFile,  readFile,        writeFile,  truncateFile,
                                     syncFile,    fileSize,   lockFile,        unlockFile, checkReserved,
                                     fileControl, sectorSize, characteristics, shmMap,     shmLock,
                                     shmBarrier,  shmUnmap,   fetch,           unfetch};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    CutFile& file = cutFile(f);
    // Stays null when the open fails, which tells SQLite not to call xClose.
    file.file.pMethods = nullptr;
    // The base layer's own file object lives directly behind this one, in the room the constructor
    // adds to szOsFile.
    file.real = reinterpret_cast<sqlite3_file*>(&file + 1);
    const int result = state.base->xOpen(state.base, name, file.real, flags, outFlags);
    if (result != SQLITE_OK) return result;
    file.path = new std::string(name ? name : "");
    if (name) state.files.emplace_back(name);
    file.file.pMethods = &kMethods;
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
    if (state.cut) return SQLITE_IOERR_DELETE;
    // Otherwise old bytes could be restored into a new file created later under the same name.
    std::erase_if(state.undo, [&](const Undo& u) { return u.path == name; });
    return state.base->xDelete(state.base, name, syncDir);
}

} // namespace

PowerCutVfs::PowerCutVfs() {
    if (state.base) throw std::logic_error("one PowerCutVfs at a time");
    previous_ = sqlite3_vfs_find(nullptr);
    state = {};
    state.base = previous_;
    vfs_ = *previous_;
    vfs_.pNext = nullptr;
    vfs_.zName = "power-cut";
    vfs_.szOsFile = static_cast<int>(sizeof(CutFile)) + previous_->szOsFile;
    vfs_.xOpen = openFile;
    vfs_.xDelete = deleteFile;
    sqlite3_vfs_register(&vfs_, 1);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(previous_, 1);
    state = {};
}

void PowerCutVfs::reset() {
    sqlite3_vfs* base = state.base;
    state = {};
    state.base = base;
}

void PowerCutVfs::failOnce(long change) { state.failAt = change; }

void PowerCutVfs::cutAt(long change) { state.cutAt = change; }

long PowerCutVfs::changes() const { return state.changes; }

bool PowerCutVfs::powerCut() const { return state.cut; }

void PowerCutVfs::restoreLastSync() {
    // Newest first, so overlapping writes end at the oldest bytes: A overwritten by B, then by C,
    // goes back to B and then to A.
    for (auto it = state.undo.rbegin(); it != state.undo.rend(); ++it) {
        const int fd = ::open(it->path.c_str(), O_RDWR);
        if (fd < 0) continue; // deleted before the cut
        if (!it->before.empty()) [[maybe_unused]]
            const auto put = ::pwrite(fd, it->before.data(), it->before.size(), it->offset);
        if (::lseek(fd, 0, SEEK_END) > it->sizeBefore) [[maybe_unused]]
            const int cut = ::ftruncate(fd, it->sizeBefore);
        ::close(fd);
    }
    state.undo.clear();
    // The shared-memory index is never synced: a power cut leaves nothing of it to trust.
    for (const std::string& file : state.files) {
        std::error_code ignored;
        // The last four characters are swapped, so "x.db-wal" leads to "x.db-shm".
        if (file.ends_with("-wal")) std::filesystem::remove(file.substr(0, file.size() - 4) + "-shm", ignored);
    }
    // Files can be opened and changed again from here; the change count carries on.
    state.cut = false;
    state.cutAt = 0;
}

} // namespace app_tests
