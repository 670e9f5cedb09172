#pragma once
// A fixture holding one plug-in, started as a host starts it and stopped and
// closed after each test.

#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include <gtest/gtest.h>

class HostedPluginTest : public ::testing::Test {
protected:
    // For SetUp: a plug-in that does not load fails the test before its body runs.
    void startPlugin(const char* path, double sampleRate, VstInt32 blockSize)
    {
        ASSERT_TRUE(host.load(path)) << host.error();
        Host::prepareForProcessing(host, sampleRate, blockSize);
    }
    void TearDown() override
    {
        if (host.isLoaded())
            Host::finishProcessing(host);
        host.close();
    }

    Host::VstHost host;
};
