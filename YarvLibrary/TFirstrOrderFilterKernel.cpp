#include "YarvLibrary/TFirstrOrderFilterKernel.h"

// Out of line so the class's vtable lives in one unit.
TFirstrOrderFilterKernel::~TFirstrOrderFilterKernel() = default;
