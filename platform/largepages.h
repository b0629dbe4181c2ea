#pragma once

#include <cstddef>

// Asks the system to back a freshly allocated, not yet written block with large memory pages. A map's
// tile layers and a data file's text run to tens of megabytes, and filling them page by page spends
// more time in the system's page handling than in the writing itself. A hint only: where the system
// has no such pages, or declines, nothing changes.
void AdviseLargePages(void* data, std::size_t bytes);
