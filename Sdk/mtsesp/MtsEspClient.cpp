/*
 * Answers tuning queries for one client by combining the process-wide library with a 12-TET table
 * worked out at registration. The frequency and semitone calls both go through
 * MTS_RetuningAsRatio, so the check in masterRatio covers them too. The master's presence is asked
 * anew at each query, so a change takes effect at the next call.
 */
#include "Sdk/mtsesp/MtsEspClient.h"

#include "Sdk/mtsesp/MtsEspLibrary.h"

#include <cmath>
#include <cstring>
#include <new>

struct MTSClient {
    const MtsEspLibrary* library = nullptr;
    bool registered = false;
    double equalTemperament[128] = {};
    char localScaleName[17] = "12-TET";
    char scaleName[kMtsScaleNameMaxLength + 1] = {};
};

namespace {

// Masking keeps every char inside the 128-entry tables, also where char is signed: -1 gives 127.
int noteIndex(char midiNote) noexcept { return midiNote & 127; }

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880.
double equalTemperamentHz(int note) noexcept { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// What the master makes of a note, as a ratio to its 12-TET frequency; 1
// offline, and for a frequency that is not one.
double masterRatio(const MTSClient& client, int note) noexcept
{
    // hasMaster also vouches for the table pointer, so it has to come before the indexing below.
    if (!client.library->hasMaster())
        return 1.0;
    // A frequency of 1e-323 Hz, say, is positive, but its ratio is 0.
    const double ratio = client.library->tuningTable()[note] / client.equalTemperament[note];
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

} // namespace

MTSClient* MTS_RegisterClient()
{
    MTSClient* client = new (std::nothrow) MTSClient;
    if (!client)
        return nullptr;
    client->library = &MtsEspLibrary::instance();
    for (int note = 0; note < 128; ++note)
        client->equalTemperament[note] = equalTemperamentHz(note);
    client->registered = client->library->registerClient();
    return client;
}

void MTS_DeregisterClient(MTSClient* client)
{
    if (!client)
        return;
    // A client that the library did not count must not be taken off its count.
    if (client->registered)
        client->library->deregisterClient();
    delete client;
}

bool MTS_HasMaster(MTSClient* client)
{
    return client && client->library->hasMaster();
}

bool MTS_ShouldFilterNote(MTSClient* client, char midiNote, signed char midiChannel)
{
    return MTS_HasMaster(client) && client->library->shouldFilterNote(midiNote, midiChannel);
}

double MTS_NoteToFrequency(MTSClient* client, char midiNote, signed char midiChannel)
{
    const int note = noteIndex(midiNote);
    const double equalTemperament = client ? client->equalTemperament[note] : equalTemperamentHz(note);
    return equalTemperament * MTS_RetuningAsRatio(client, midiNote, midiChannel);
}

double MTS_RetuningAsRatio(MTSClient* client, char midiNote, signed char)
{
    return client ? masterRatio(*client, noteIndex(midiNote)) : 1.0;
}

double MTS_RetuningInSemitones(MTSClient* client, char midiNote, signed char midiChannel)
{
    // The ratio is always above 0, so the logarithm is finite: 1 gives 0 semitones, 2 gives 12.
    return 12.0 * std::log2(MTS_RetuningAsRatio(client, midiNote, midiChannel));
}

const char* MTS_GetScaleName(MTSClient* client)
{
    if (!client)
        return "";
    if (!client->library->hasMaster())
        return client->localScaleName;
    const char* name = client->library->scaleName();
    if (!name)
        return client->localScaleName;
    // The buffer is one byte longer than the bound: of a 200-byte name 127 bytes are copied and
    // the terminator lands at index 127.
    const size_t length = strnlen(name, kMtsScaleNameMaxLength);
    std::memcpy(client->scaleName, name, length);
    client->scaleName[length] = '\0';
    return client->scaleName;
}
