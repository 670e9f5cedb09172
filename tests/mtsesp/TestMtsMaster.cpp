// A stand-in for the MTS-ESP shared library with a master in it, for tests:
// it exports the C functions a client looks up, and a few TestMaster_ calls
// through which a test plays the master. Its state is the process's, like
// the real library's.

#include <atomic>
#include <cmath>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<int> s_clients{0};
std::atomic<bool> s_hasMaster{false};
double s_table[128];
bool s_filtered[128];
char s_scaleName[1024];

void resetTuning()
{
    for (int note = 0; note < 128; ++note) {
        s_table[note] = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        s_filtered[note] = false;
    }
    std::strcpy(s_scaleName, "Test master");
}

const bool s_initialised = (resetTuning(), true);

} // namespace

EXPORT void MTS_RegisterClient() { ++s_clients; }
EXPORT void MTS_DeregisterClient() { --s_clients; }
EXPORT bool MTS_HasMaster() { return s_initialised && s_hasMaster; }
EXPORT int MTS_GetVersionNumber() { return 0x00010003; }
EXPORT bool MTS_ShouldFilterNote(char midiNote, signed char) { return s_filtered[midiNote & 127]; }
EXPORT const double* MTS_GetTuningTable() { return s_table; }
EXPORT const char* MTS_GetScaleName() { return s_scaleName; }

EXPORT int TestMaster_ClientCount() { return s_clients; }
EXPORT void TestMaster_SetConnected(bool connected) { s_hasMaster = connected; }
EXPORT void TestMaster_Reset() { resetTuning(); }
EXPORT void TestMaster_SetFrequency(int note, double frequencyHz) { s_table[note & 127] = frequencyHz; }
EXPORT void TestMaster_SetFiltered(int note, bool filtered) { s_filtered[note & 127] = filtered; }
EXPORT void TestMaster_SetScaleName(const char* name)
{
    std::strncpy(s_scaleName, name, sizeof(s_scaleName) - 1);
}
