#pragma once
// Commands the editor sends to the plug-in core with processCommand; one
// value on both sides.

#include <cstdint>

// The randomiser's command ("RAND"), sent by the tool bar with the amount in thousandths.
constexpr int32_t RANDOMISE_COMMAND = 0x52414e44;
