// The title painting and the defeat transition picture.
#include "art/art.h"
bool writeBackdrops(const std::string&) { return true; }
