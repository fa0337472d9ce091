// What the fuzz harnesses share: a scratch working directory and file writing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The loaders open their files by bare names, so each harness works inside a
// directory of its own, made on the first call and entered for the run.
void enterFuzzScratchDir();

// Writes `size` bytes to `path` (replacing it).
void writeFuzzFile(const char* path, const uint8_t* data, size_t size);

// Stops the run with a message: a broken invariant is a finding like a crash.
[[noreturn]] void fuzzFail(const char* what);

// Splits the input at the first `marker` byte: the part before and the part after.
// Without the marker, everything is the first part.
void splitFuzzInput(const uint8_t* data, size_t size, uint8_t marker, std::vector<char>& first,
                    std::vector<char>& second);
