// Fuzz target: the Shift-JIS conversions, both ways, on any bytes.
#include <cstdint>
#include <string>

#include "base/text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes((const char*)data, size);
    std::string utf8 = utf8FromSjis(bytes);
    sf::String wide = wideFromSjis(bytes);
    sf::String wideCut = wideFromSjis(bytes.c_str());  // up to the first NUL, as C strings are
    if (wideCut.getSize() > wide.getSize()) fuzzFail("the NUL-cut text decoded longer than the whole");
    for (std::uint32_t c : wide)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) fuzzFail("a decoded character outside Unicode");

    // Back again: the bytes as UTF-8 (most are not valid UTF-8) and the decoded text.
    std::string back = sjis(bytes.c_str());
    std::string round = sjis(utf8.c_str());
    if (round.size() > bytes.size()) fuzzFail("a round trip grew the text");

    size_t walked = 0;
    while (walked < bytes.size()) {
        int step = sjisCharBytes((unsigned char)bytes[walked]);
        if (step != 1 && step != 2) fuzzFail("a character of neither 1 nor 2 bytes");
        walked += (size_t)step;
    }
    return 0;
}
