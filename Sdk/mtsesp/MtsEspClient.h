#pragma once
// Our MTS-ESP client: the published client calls, on the process's
// MtsEspLibrary. Without the library, or without a master, every note keeps
// its 12-TET tuning at 440 Hz, the ratio is 1 and the scale is "12-TET".
//
// A master is another program's plug-in: what it hands over is checked here.
// A frequency that is not finite or not above 0 counts as no retuning (ratio
// 1), and its scale name is copied with a bound.
//
// Channel arguments are 0..15, or -1 when not known; this client has no
// multi-channel tuning and asks the master's one table.

struct MTSClient;

// A client record even without the library; counted by the library when it
// is there. Null only when memory runs out.
MTSClient* MTS_RegisterClient();
// Deregisters (when it was counted) and deletes; null is ignored.
void MTS_DeregisterClient(MTSClient* client);

bool MTS_HasMaster(MTSClient* client);
// True when the master says the note is not to be played; false offline.
bool MTS_ShouldFilterNote(MTSClient* client, char midiNote, signed char midiChannel);
double MTS_NoteToFrequency(MTSClient* client, char midiNote, signed char midiChannel);
// The master's frequency of the note over its 12-TET frequency.
double MTS_RetuningAsRatio(MTSClient* client, char midiNote, signed char midiChannel);
double MTS_RetuningInSemitones(MTSClient* client, char midiNote, signed char midiChannel);
// The master's scale name, else "12-TET"; "" for a null client. The text
// stays valid until the next call with this client.
const char* MTS_GetScaleName(MTSClient* client);

// Longest scale name handed on, in bytes; longer ones are cut.
constexpr int kMtsScaleNameMaxLength = 127;
