// A library from before masters could connect: it counts clients and has a
// table, but no MTS_HasMaster, so a client must stay offline with it.

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int s_clients = 0;
double s_table[128] = {};
} // namespace

EXPORT void MTS_RegisterClient() { ++s_clients; }
EXPORT void MTS_DeregisterClient() { --s_clients; }
EXPORT const double* MTS_GetTuningTable() { return s_table; }
