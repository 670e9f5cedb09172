/*
 * Checks how parseHostOptions turns a command line into render settings, file names, parameter
 * values and timed MIDI messages, and that it refuses malformed input. Each test hands its
 * arguments to parse, which puts a program name in front and passes on a fresh HostOptions and
 * error text. The accepting tests then compare the fields, while the refusing test wants false
 * together with a reason.
 */
#include "tools/HostOptions.h"

#include <gtest/gtest.h>

using namespace Host;

namespace {

bool parse(std::vector<const char*> arguments, HostOptions& options, std::string& error)
{
    // The parser takes an argument vector shaped like that of main, with the program name first.
    // The vector is a copy, so the caller's list stays as it was.
    arguments.insert(arguments.begin(), "vsthost");
    return parseHostOptions(int(arguments.size()), arguments.data(), options, error);
}

} // namespace

TEST(HostOptions, NotesControllersAndBendsBecomeTimedMessagesOnTheChosenChannel)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"synth.so", "--channel", "3", "--note", "60,100,0.5,1.25", "--cc", "1,64,0.25", "--bend",
                       "-4096,0.75", "--rate", "96000", "--block", "64", "--tempo", "140", "--out", "x.wav"},
                      options, error))
        << error;
    EXPECT_EQ(options.pluginPath, "synth.so");
    EXPECT_EQ(options.render.sampleRate, 96000.0);
    EXPECT_EQ(options.render.blockSize, 64);
    EXPECT_EQ(options.render.tempoBpm, 140.0);
    EXPECT_EQ(options.outputWav, "x.wav");
    ASSERT_EQ(options.events.size(), 4u);
    EXPECT_EQ(options.events[0].seconds, 0.5);
    // Channels count from 1 on the command line and from 0 in the status byte: channel 3 gives
    // 0x90 + 2.
    EXPECT_EQ(options.events[0].bytes[0], 0x92);
    EXPECT_EQ(options.events[0].bytes[1], 60);
    EXPECT_EQ(options.events[0].bytes[2], 100);
    // The fourth field of a note is its length, so the note-off falls at 0.5 + 1.25 s. Events keep
    // the order of the arguments: this one stands before the controller given for 0.25 s.
    EXPECT_EQ(options.events[1].seconds, 1.75);
    EXPECT_EQ(options.events[1].bytes[0], 0x82);
    EXPECT_EQ(options.events[2].bytes[0], 0xB2);
    EXPECT_EQ(options.events[3].bytes[0], 0xE2);
    // A bend is sent as 14 bits, low seven first, with 8192 as the centre; -4096 becomes 4096, the
    // bytes 0x00 and 0x20.
    EXPECT_EQ(options.events[3].bytes[1] | (options.events[3].bytes[2] << 7), 8192 - 4096);
}

TEST(HostOptions, ParametersAndChunkFiles)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"p.so", "--param", "12=0.25", "--param", "0=1", "--load-chunk", "a", "--save-chunk", "b",
                       "--program-chunk", "--info"},
                      options, error));
    ASSERT_EQ(options.parameters.size(), 2u);
    EXPECT_EQ(options.parameters[0].first, 12);
    EXPECT_EQ(options.parameters[0].second, 0.25f);
    EXPECT_EQ(options.loadChunk, "a");
    EXPECT_EQ(options.saveChunk, "b");
    EXPECT_TRUE(options.programChunk);
    EXPECT_TRUE(options.showInfo);
}

TEST(HostOptions, RefusesMalformedArguments)
{
    // Most rows sit just past a limit: key 128, controller value 128, bend 8192, channel 17.
    // Others leave out a field or a file name, or carry trailing text. Velocity 0 is refused
    // because MIDI reads such a note-on as a note-off.
    const std::vector<std::vector<const char*>> cases = {
        {},
        {"p.so", "--frobnicate"},
        {"p.so", "q.so"},
        {"p.so", "--note", "60,100,0"},
        {"p.so", "--note", "128,100,0,1"},
        {"p.so", "--note", "60,0,0,1"},
        {"p.so", "--note", "60,100,0,0"},
        {"p.so", "--note", "60.5,100,0,1"},
        {"p.so", "--note", "60,100,0,1x"},
        {"p.so", "--cc", "1,128,0"},
        {"p.so", "--bend", "8192,0"},
        {"p.so", "--rate", "0,5"},
        {"p.so", "--rate", "100"},
        {"p.so", "--block", "0"},
        {"p.so", "--channel", "17"},
        {"p.so", "--param", "3"},
        {"p.so", "--param", "-1=0.5"},
        {"p.so", "--out"},
    };
    for (const auto& arguments : cases) {
        std::string joined;
        for (const char* argument : arguments)
            joined += std::string(argument) + " ";
        SCOPED_TRACE(joined);
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error));
        EXPECT_FALSE(error.empty());
    }
}
