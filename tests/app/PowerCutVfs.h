#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace app_tests {

/// A SQLite file layer over the system's, made the default of this process while it lives, that counts
/// every change made to a file (each write, truncation and sync) and can make one of them fail:
///
/// - failOnce(n): the n-th change fails, as a disk refusing one write would; later ones work.
/// - cutAt(n): the power goes at the n-th change: it and every later change (and deletion) fail. Once the
///   program has closed its files, restoreLastSync() undoes what was written or cut off since each file's
///   last sync, as a disk losing its cache would, and drops the never-synced shared-memory index files.
///
/// One instance at a time; the changes are counted across all files opened through it.
class PowerCutVfs {
public:
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    /// Counts from 0 again, with no fault planned and nothing to undo.
    void reset();
    void failOnce(long change);
    void cutAt(long change);
    /// The changes made (or tried) since reset().
    long changes() const;
    bool powerCut() const;
    /// Undoes every change since the last sync of its file, on the files as they are now.
    void restoreLastSync();

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* previous_ = nullptr;
};

} // namespace app_tests
