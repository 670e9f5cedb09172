/*
 * Loads the burst files into a bank and checks what each voice then plays, from the raw samples to
 * the ringing of its resonator. A bank is given its files, then the sample rate, then the
 * resonator mode; after that a slot is selected, a voice tuned and triggered, and samples are
 * pulled one at a time. Reading the files directly gives the expected samples, independent of the
 * bank. The bursts are shared by the voices, while the play position and the resonator belong to
 * each voice of each slot.
 */
#include "YarvLibrary/BurstBank.h"

#include "YarvLibrary/BurstFileReader.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The source root has to end in a slash, since "data" is appended directly.
const std::string kDataFolder = std::string(QUORIN_SOURCE_ROOT) + "data";
constexpr int kPolyphony = 8;
// The slot used wherever a single burst will do.
constexpr int kClick = 4;

// The small offset keeps 0 Hz finite: it gives 10,000,000 ms, while 440 Hz still gives about
// 2.2727 ms.
double periodMilliseconds(double frequencyHz) { return 1000.0 / (frequencyHz + 0.0001); }

// The bank is megabytes: on the heap, as inside the engine's one allocation.
std::unique_ptr<BurstBank> loadedBank(double sampleRate, int mode, const std::string& folder = kDataFolder)
{
    // The tests that build a bank by hand and render from it set it up in this same order.
    auto bank = std::make_unique<BurstBank>();
    bank->loadFiles(folder, kPolyphony);
    bank->prepare(sampleRate);
    bank->setResonatorMode(mode);
    return bank;
}

std::vector<float> fileSamples(int slot)
{
    // The buffer takes the longest burst the reader allows and is then cut to the count it
    // returns, so the size is the burst's real length.
    std::vector<float> samples(BurstFileReader::maxSamples);
    samples.resize(size_t(BurstFileReader::read(BurstBank::filePath(kDataFolder, slot), samples.data(),
                                                int64_t(samples.size()))));
    return samples;
}

// Every call advances the voice by count samples, so a second call goes on where the first one
// ended.
std::vector<float> render(BurstSlot& slot, int voice, size_t count, double rateFactor = 1.0)
{
    std::vector<float> out(count);
    for (float& y : out)
        y = slot.render(voice, rateFactor);
    return out;
}

TEST(BurstBank, OurTwelveBurstsAreShortOffsetFreeAndEndInSilence)
{
    auto bank = std::make_unique<BurstBank>();
    ASSERT_EQ(bank->loadFiles(kDataFolder, kPolyphony), BurstBank::slotCount);
    for (int i = 0; i < BurstBank::slotCount; ++i) {
        SCOPED_TRACE(BurstBank::fileNames[i]);
        const auto samples = fileSamples(i);
        EXPECT_EQ(int64_t(samples.size()), bank->slot(i).length());
        EXPECT_GT(samples.size(), 100u);
        EXPECT_LT(samples.size(), 44100u) << "at most a second";
        double sum = 0.0;
        for (float s : samples)
            sum += s;
        // Samples are multiples of 1/32768, about 0.00003, so a sum below 1e-6 can only be exactly
        // zero.
        EXPECT_LT(std::fabs(sum), 1e-6);
        // A burst ending on another value would step to silence, which is a click of its own.
        EXPECT_EQ(samples.back(), 0.0f);
        EXPECT_GT(AudioMeasure::peak(samples), 0.5);
        EXPECT_LE(AudioMeasure::peak(samples), 1.0);
    }
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string.
std::string fileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BurstBank, TheCommittedBurstsAreWhatTheGeneratorMakes)
{
    const std::string python = "/usr/bin/python3";
    if (!std::filesystem::exists(python))
        GTEST_SKIP() << "no " << python;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("generated-" + std::to_string(::getpid()));
    // The script writes into a Bursts subfolder because that is where filePath() looks below the
    // folder it is given. The quotes allow spaces in the temporary path.
    const std::string command = python + " " + QUORIN_SOURCE_ROOT + "tools/bursts/make_bursts.py '" +
                                (folder / "Bursts").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int i = 0; i < BurstBank::slotCount; ++i) {
        SCOPED_TRACE(BurstBank::fileNames[i]);
        const std::string generated = fileContent(BurstBank::filePath(folder.string(), i));
        // Without this, two unreadable files would compare as equal.
        EXPECT_FALSE(generated.empty());
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print both whole files.
        EXPECT_TRUE(generated == fileContent(BurstBank::filePath(kDataFolder, i)));
    }
    std::filesystem::remove_all(folder);
}

TEST(BurstBank, AMissingBurstFolderGivesSilentSlots)
{
    auto bank = std::make_unique<BurstBank>();
    // The return value counts the slots that got a burst, here none. Tuning and triggering must
    // still work on the empty slots.
    EXPECT_EQ(bank->loadFiles("/nonexistent/folder", kPolyphony), 0);
    bank->prepare(44100.0);
    bank->setResonatorMode(0);
    for (int i = 0; i < BurstBank::slotCount; ++i) {
        bank->selectSlot(i);
        bank->tuneResonator(periodMilliseconds(440.0), 0);
        bank->trigger(0);
        EXPECT_EQ(bank->slot(i).length(), 0);
        EXPECT_EQ(AudioMeasure::peak(render(bank->current(), 0, 2000)), 0.0) << i;
    }
}

TEST(BurstBank, AMissingFileSilencesOnlyItsSlot)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("bursts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Bursts");
    // Slot 2 is left out to make the gap; the slots after it must keep their own numbers.
    for (int i = 0; i < BurstBank::slotCount; ++i)
        if (i != 2)
            std::filesystem::copy_file(BurstBank::filePath(kDataFolder, i), BurstBank::filePath(folder.string(), i),
                                       std::filesystem::copy_options::overwrite_existing);
    // The trailing slash checks that the folder may be given with or without one.
    auto bank = loadedBank(44100.0, 0, folder.string() + "/");
    // Removed before anything is played, so the slots must sound from memory.
    std::filesystem::remove_all(folder);

    for (int i = 0; i < BurstBank::slotCount; ++i) {
        bank->selectSlot(i);
        bank->tuneResonator(periodMilliseconds(440.0), 3);
        bank->trigger(3);
        const double level = AudioMeasure::peak(render(bank->current(), 3, 4000));
        if (i == 2)
            EXPECT_EQ(level, 0.0);
        else
            EXPECT_GT(level, 0.01) << BurstBank::fileNames[i];
    }
}

// With the resonator off each voice hears the burst itself, at its own
// position in the one shared copy.
TEST(BurstBank, EveryVoicePlaysTheOneCopyFromItsOwnStart)
{
    // Mode 4 is the resonator switched off, and at 44100 Hz with a factor of 1 no interpolation is
    // needed, so the samples must be equal to the bit.
    auto bank = loadedBank(44100.0, 4);
    const auto expected = fileSamples(kClick);
    bank->selectSlot(kClick);
    BurstSlot& slot = bank->current();
    slot.trigger(0);
    for (size_t i = 0; i < 40; ++i)
        ASSERT_EQ(slot.render(0, 1.0), expected[i]) << i;
    // Voice 5 starts 40 samples after voice 0, hence expected[i - 40] below. A position shared
    // between the voices would break both sequences.
    slot.trigger(5);
    for (size_t i = 40; i < expected.size(); ++i) {
        ASSERT_EQ(slot.render(0, 1.0), expected[i]) << i;
        ASSERT_EQ(slot.render(5, 1.0), expected[i - 40]) << i;
    }
    EXPECT_EQ(slot.render(0, 1.0), 0.0f) << "the burst has ended";
    // Running out of burst doesn't end the voice: it stays playing and returns zeros.
    EXPECT_TRUE(slot.isPlaying(0));
}

TEST(BurstBank, PlaybackSpeedFollowsTheRateAndTheVoicesRateFactor)
{
    struct Case {
        double sampleRate, rateFactor, expectedSpeed;
    };
    // The speed is the factor times 44100 / sampleRate, so 88200 Hz gives 0.5 and the 96000 Hz
    // case about 0.911. At 22050 Hz the expected speed is 1.0 and not 2.0.
    for (const Case c : {Case{44100.0, 1.0, 1.0}, Case{88200.0, 1.0, 0.5}, Case{44100.0, 0.5, 0.5},
                         Case{96000.0, 1.9833333, 1.9833333 * 44100.0 / 96000.0}, Case{22050.0, 1.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " Hz, factor " << c.rateFactor);
        auto bank = loadedBank(c.sampleRate, 4);
        BurstSlot& slot = bank->slot(kClick);
        const auto expected = fileSamples(kClick);
        std::vector<float> out;
        slot.trigger(1);
        for (int i = 0; i < 100000; ++i) {
            // readSample() gives the burst before the resonator.
            const float y = slot.readSample(1, c.rateFactor);
            const double p = double(i) * c.expectedSpeed;
            if (p >= double(expected.size()))
                break;
            // Linear interpolation between the file's samples.
            const size_t k = size_t(p);
            // After the last sample the line runs towards zero. At speed 0.5 output 3 lies at p =
            // 1.5, halfway between samples 1 and 2.
            const double next = k + 1 < expected.size() ? expected[k + 1] : 0.0;
            ASSERT_NEAR(y, expected[k] + (next - expected[k]) * (p - double(k)), 1e-6) << i;
            out.push_back(y);
        }
        EXPECT_EQ(slot.readSample(1, c.rateFactor), 0.0f);
        // A slower read lasts longer: at 0.5 the burst takes twice as many outputs.
        EXPECT_NEAR(double(out.size()), double(expected.size()) / c.expectedSpeed, 1.5);
    }
}

TEST(BurstBank, VoicesThatCannotPlayStaySilent)
{
    auto bank = std::make_unique<BurstBank>();
    // Only three voices are set up, so voice 2 is the last that may sound.
    bank->loadFiles(kDataFolder, 3);
    bank->prepare(44100.0);
    bank->setResonatorMode(0);
    bank->selectSlot(kClick);
    // Covers a negative index, indices past the loaded voices, and ones past the playable voices
    // altogether.
    for (int voice : {-1, 3, 7, 8, 9, 1000}) {
        bank->tuneResonator(periodMilliseconds(440.0), voice);
        bank->trigger(voice);
        EXPECT_EQ(AudioMeasure::peak(render(bank->current(), voice, 3000)), 0.0) << voice;
    }
    // Shows that the silence above came from the voice numbers and not from a bank that never
    // plays.
    bank->trigger(2);
    EXPECT_GT(AudioMeasure::peak(render(bank->current(), 2, 3000)), 0.01);
}

TEST(BurstBank, TriggerAndTuningActOnTheSelectedSlotOnly)
{
    auto bank = loadedBank(44100.0, 0);
    bank->selectSlot(6);
    bank->tuneResonator(periodMilliseconds(1000.0), 0);
    bank->trigger(0);
    EXPECT_TRUE(bank->slot(6).isPlaying(0));
    EXPECT_FALSE(bank->slot(5).isPlaying(0));
    // A period of 1 ms at 44100 Hz is 44.1 samples. The slot that wasn't selected keeps its
    // untuned length of 1.
    EXPECT_NEAR(bank->slot(6).resonator(0)->baseLength(), 44.1, 1e-3);
    EXPECT_EQ(bank->slot(5).resonator(0)->baseLength(), 1.0);
    // Indices run from 0 to 7, so 8 has no resonator and callers get a null pointer.
    EXPECT_EQ(bank->slot(6).resonator(8), nullptr);

    // Numbers out of range are limited to the nearest end: -4 selects slot 0 and 15 the last one.
    bank->selectSlot(-4);
    EXPECT_EQ(bank->currentSlot(), 0);
    bank->selectSlot(15);
    EXPECT_EQ(bank->currentSlot(), BurstBank::slotCount - 1);
}

TEST(BurstBank, ARateChangeKeepsPlayPositionsAndClearsTheRinging)
{
    auto bank = loadedBank(44100.0, 0);
    BurstSlot& slot = bank->slot(kClick);
    slot.tuneResonator(periodMilliseconds(300.0), 0);
    slot.trigger(0);
    // Plays the click to its end, so that only ringing is left when the rate changes.
    render(slot, 0, 300);
    bank->prepare(48000.0);
    EXPECT_TRUE(slot.isPlaying(0));
    EXPECT_EQ(AudioMeasure::peak(render(slot, 0, 20000)), 0.0) << "the click has ended, the ringing was cleared";
}

struct PitchCase {
    double sampleRate;
    int mode;
    double frequencyHz;
};

class BurstResonatorPitch : public ::testing::TestWithParam<PitchCase> {};

// The ringing's fundamental is the note: measured as the spectral peak within
// a semitone of the note, after a click through the resonator.
TEST_P(BurstResonatorPitch, RingsAtTheNoteWithinTenCents)
{
    const auto [sampleRate, mode, frequencyHz] = GetParam();
    auto bank = loadedBank(sampleRate, mode);
    bank->selectSlot(kClick);
    bank->tuneResonator(periodMilliseconds(frequencyHz), 2);
    bank->trigger(2);
    // One second of sound at either rate.
    const auto out = render(bank->current(), 2, size_t(sampleRate));
    const double semitone = std::pow(2.0, 1.0 / 12.0);
    // The band keeps the search away from the overtones. For 440 Hz it runs from about 415.3 to
    // 466.2 Hz.
    const double measured =
        AudioMeasure::peakFrequencyInBand(out, sampleRate, frequencyHz / semitone, frequencyHz * semitone);
    EXPECT_NEAR(AudioMeasure::cents(measured, frequencyHz), 0.0, 10.0) << measured << " Hz";
}

std::vector<PitchCase> pitchCases()
{
    // Two rates, three modes and six notes an octave apart make 36 cases.
    std::vector<PitchCase> cases;
    for (double rate : {44100.0, 96000.0})
        for (int mode : {0, 1, 2})
            for (double hz : {55.0, 110.0, 220.0, 440.0, 880.0, 1760.0})
                cases.push_back({rate, mode, hz});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Notes, BurstResonatorPitch, ::testing::ValuesIn(pitchCases()));

TEST(BurstBank, ExtremeRatesAndFactorsGiveNoNan)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // A rate of NaN or 0 must still leave a bank that can be tuned and played.
    for (double rate : {nan, 0.0, 44100.0, 192000.0}) {
        auto bank = loadedBank(rate, 1);
        for (int slot = 0; slot < BurstBank::slotCount; ++slot) {
            bank->selectSlot(slot);
            for (int voice = 0; voice < kPolyphony; ++voice) {
                // Voice 0 gets the longest period, from 0 Hz. The others climb from 60 Hz to 20 x
                // 3^7 = 43740 Hz, whose period is about one sample at 44100 Hz.
                bank->tuneResonator(periodMilliseconds(voice == 0 ? 0.0 : 20.0 * std::pow(3.0, voice)), voice);
                bank->current().setResonatorTuningFactor(voice, voice == 1 ? nan : voice == 2 ? inf : 1.0);
                bank->trigger(voice);
            }
            // The voices aren't triggered again between factors, so a position spoiled by the
            // leading NaN would carry over into the sane factors after it.
            for (double factor : {nan, -1.0, 0.0, 1e-300, 0.0833, 1.98, 1e300, inf}) {
                for (int voice = 0; voice < kPolyphony; ++voice) {
                    const auto out = render(bank->current(), voice, 200, factor);
                    ASSERT_TRUE(AudioMeasure::allFinite(out)) << rate << " " << slot << " " << factor;
                    ASSERT_FALSE(AudioMeasure::hasDenormal(out));
                }
            }
        }
    }
}

} // namespace
