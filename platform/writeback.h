#pragma once

#include <cstdint>

// Asks the system to start writing `length` bytes of an open file from `offset` to its disk now
// rather than when it would get to them, and returns at once. A large file written in pieces then
// reaches the disk while its later pieces are still being made, and the wait for the disk at its
// close covers only the last of it. A hint only: where the system has no such call, nothing changes.
void StartWriteback(int descriptor, std::int64_t offset, std::int64_t length);
