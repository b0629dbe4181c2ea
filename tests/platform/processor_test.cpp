#include <gtest/gtest.h>

#include "platform/processor.h"
#include "support/narrowedaffinity.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#if !defined(Q7V_PLAIN_FORMS)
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
#endif

TEST(Processor, HasTheInstructionSetsTheSystemListsForIt)
{
#if defined(Q7V_PLAIN_FORMS)
    // The build takes the plain forms on any processor.
    EXPECT_FALSE(ProcessorHas(InstructionSet::Ssse3));
    EXPECT_FALSE(ProcessorHas(InstructionSet::Avx2));
#else
    const std::string flags = ProcessorFlags();
#if (defined(__x86_64__) || defined(__i386__)) && defined(__linux__)
    // Every x86 processor's entry in the system's table lists its flags.
    ASSERT_FALSE(flags.empty());
#endif
    struct Case {
        InstructionSet set;
        const char* flag;
    };
    for (const auto [set, flag] : { Case { InstructionSet::Ssse3, "ssse3" }, Case { InstructionSet::Avx2, "avx2" } })
        EXPECT_EQ(ProcessorHas(set), flags.find(std::string(" ") + flag + " ") != std::string::npos) << flag;
#endif
}

TEST(Processor, UsableProcessorsFollowTheAffinityMask)
{
    const std::vector<int> allowed = NarrowedAffinity::Allowed();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(UsableProcessors(), int(allowed.size()));
    EXPECT_LE(UsableProcessors(), int(std::max(1u, std::thread::hardware_concurrency())));
    // One processor, the first and the last (a count, not the highest number), all but the first.
    std::vector<std::vector<int>> masks { { allowed.front() } };
    if (allowed.size() >= 2) {
        masks.push_back({ allowed.front(), allowed.back() });
        masks.push_back(std::vector<int>(allowed.begin() + 1, allowed.end()));
    }
    for (const std::vector<int>& mask : masks) {
        {
            const NarrowedAffinity narrowed(mask);
            ASSERT_TRUE(narrowed.Narrowed()) << mask.size();
            EXPECT_EQ(UsableProcessors(), int(mask.size()));
            // A thread started under the narrowed mask takes it too.
            int seen = 0;
            std::thread([&] { seen = UsableProcessors(); }).join();
            EXPECT_EQ(seen, int(mask.size()));
        }
        EXPECT_EQ(UsableProcessors(), int(allowed.size())) << "the mask was set again";
    }
}
