#pragma once

#include <filesystem>
#include <functional>
#include <string>

/// Real storage faults for tests, each made in a child process so the test process keeps its own rights
/// and mounts. The child runs `body` and hands back the text it returns (or "exception: ..." for an
/// escaping exception); a child that could not set the fault up hands back a text starting with "skip: ".
namespace storage_faults {

/// Runs `body` as a user who is not root ("nobody" when this process is root, which ignores file
/// permissions), so files and folders without write permission are unwritable to it.
std::string asUnprivileged(const std::function<std::string()>& body);

/// Runs `body` with a fresh disk of `bytes` mounted at `folder` (a tmpfs in a private mount namespace, so
/// nothing outside the child sees it). Needs the right to mount; a child without it skips.
std::string onSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                        const std::function<std::string()>& body);

/// Fills the disk holding `folder` with one file until a write fails for want of space.
void fillDisk(const std::filesystem::path& folder);

} // namespace storage_faults
