#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace bench {

/// Prints the distinct call stacks among the kept allocation stacks (keepAllocationStacks) whose mark
/// `take` accepts, the most frequent first, each with its count and its calls by name.
void printAllocationStacks(std::FILE* out, const std::string& title, const std::function<bool(long)>& take);

} // namespace bench
