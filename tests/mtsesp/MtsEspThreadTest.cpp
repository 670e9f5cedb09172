// Several engine instances on their own threads share the process's one
// MTS-ESP library: registering, asking and leaving at once.
#include "Sdk/mtsesp/MtsEspClient.h"

#include "tests/mtsesp/MtsTestMaster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MtsEspClients, ManyInstancesOnManyThreadsShareTheLibrary)
{
    MtsTestMaster master;
    master.reset();
    master.setFrequency(69, 432.0);
    master.setScaleName("Shared");
    master.setConnected(true);
    // Other clients may already be registered in the process, so the final count is compared with
    // this one and not with zero.
    const int before = master.clientCount();

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&wrong] {
            for (int round = 0; round < 200; ++round) {
                MTSClient* client = MTS_RegisterClient();
                // Note 69 must read exactly 432/440, about 0.982, while the untouched note 70
                // stays at 1.
                if (!MTS_HasMaster(client) || MTS_RetuningAsRatio(client, 69, -1) != 432.0 / 440.0 ||
                    MTS_RetuningAsRatio(client, 70, -1) != 1.0 || std::string(MTS_GetScaleName(client)) != "Shared")
                    ++wrong;
                MTS_DeregisterClient(client);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    // 1600 registrations and as many departures must cancel out; a lost update would leave a
    // difference.
    EXPECT_EQ(master.clientCount(), before);
    master.setConnected(false);
}

} // namespace
