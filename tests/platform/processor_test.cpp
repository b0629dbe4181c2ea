#include <gtest/gtest.h>

#include "platform/processor.h"

#include <fstream>
#include <string>

namespace {

// The flags of the first processor that the system's processor table lists, with a blank on either side.
std::string ProcessorFlags()
{
    std::ifstream table("/proc/cpuinfo");
    for (std::string line; std::getline(table, line);)
        if (line.rfind("flags", 0) == 0)
            return " " + line.substr(line.find(':') + 1) + " ";
    return {};
}

} // namespace

TEST(Processor, HasTheInstructionSetsTheSystemListsForIt)
{
    const std::string flags = ProcessorFlags();
    if (flags.empty())
        GTEST_SKIP() << "the system lists no processor flags";
    struct Case {
        InstructionSet set;
        const char* flag;
    };
    for (const auto [set, flag] : { Case { InstructionSet::Ssse3, "ssse3" }, Case { InstructionSet::Avx2, "avx2" } })
        EXPECT_EQ(ProcessorHas(set), flags.find(std::string(" ") + flag + " ") != std::string::npos) << flag;
}
