// The process's resident memory by mapping, from /proc/self/smaps.
#include "bench/memory_map.h"

#include <cstdio>
#include <cstring>

// Turns the smaps text into megabytes per mapping class. A header line picks the class through
// classOf, and the Rss and Anonymous lines after it are added up until the next header, so the
// current class is the state carried between lines. These names are indexed by MapClass and must
// keep its order.
const char* const mapClassNames[mapClassCount] = {
    "heap", "anonymous mappings", "LLVM", "GL driver", "other libraries", "font files", "X shared images", "other",
};

static bool endsWith(const char* text, const char* tail)
{
    size_t n = std::strlen(text), m = std::strlen(tail);
    return n >= m && std::strcmp(text + n - m, tail) == 0;
}

static MapClass classOf(const char* name)
{
    if (name[0] == '\0') return mapAnonymous;
    if (std::strcmp(name, "[heap]") == 0) return mapHeap;
    if (std::strstr(name, "libLLVM") != nullptr) return mapLlvm;
    if (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr) return mapGlDriver;
    // Shared-memory and font names can start with a slash too, so both tests must stay above the
    // one for plain paths.
    if (std::strncmp(name, "/SYSV", 5) == 0) return mapSharedImages;
    if (endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc")) return mapFonts;
    if (name[0] == '/' && std::strncmp(name, "/dev/", 5) != 0) return mapLibraries;
    return mapOther;
}

bool readMemoryMap(MemoryMap& out)
{
    out = MemoryMap{};
    FILE* file = std::fopen("/proc/self/smaps", "r");
    if (file == nullptr) return false;
    char line[1024];
    MapClass current = mapOther;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        line[std::strcspn(line, "\n")] = '\0';
        unsigned long start = 0, end = 0;
        // %n is not counted in sscanf's result, so nameAt tells whether the scan reached the name.
        // An "Anonymous:" line reads as hex A, then fails at the dash: result 1, no header.
        int nameAt = 0;
        // A mapping's header: "start-end perms offset dev inode   name"
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %n", &start, &end, &nameAt) == 2 && nameAt > 0) {
            current = classOf(line + nameAt);
            continue;
        }
        long kb = 0;
        if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) {
            out.residentMb[current] += kb * 1024.0 / 1e6;
            out.totalMb += kb * 1024.0 / 1e6;
        } else if (std::sscanf(line, "Anonymous: %ld kB", &kb) == 1) {
            out.anonymousMb += kb * 1024.0 / 1e6;
        }
    }
    std::fclose(file);
    return true;
}
