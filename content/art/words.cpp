// The logo and the word pictures of the ending.
#include "art/art.h"
bool writeWords(const std::string&, const char*) { return true; }
