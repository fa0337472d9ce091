// Fuzz target: option.sav as loadOptions reads it, then a save and reload.
#include "audio/options.h"
#include "fuzz_support.h"

// Loads the input as option.sav, checks both levels' range, then saves and reloads to see that
// they come back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterFuzzScratchDir();
    writeFuzzFile("option.sav", data, size);
    loadOptions();
    if (seLevel < levelMin || seLevel > levelMax || bgmLevel < levelMin || bgmLevel > levelMax)
        fuzzFail("a level outside 0..10 was loaded");
    // The levels are globals that outlive an input, so this holds only if loadOptions restores the
    // defaults itself.
    if (size < 8 && (seLevel != levelDefault || bgmLevel != levelDefault)) fuzzFail("a short file changed the levels");
    int32_t se = seLevel;
    int32_t bgm = bgmLevel;
    saveOptions();
    loadOptions();
    if (seLevel != se || bgmLevel != bgm) fuzzFail("the levels did not survive a save and reload");
    return 0;
}
