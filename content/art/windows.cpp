// The framed window picture and the three talk frames.
#include "art/art.h"
bool writeWindows(const std::string&) { return true; }
