// The game's fsync and rename calls as the test binary sees them: it is linked
// with --wrap for both, and tests/base/safe_save_test.cpp holds the wrappers.
#pragma once
#include <string>
#include <vector>

// From now on each call is kept as "fsync PATH" or "rename FROM TO".
void startRecordingFileCalls();
// What was kept since the start; recording stops.
std::vector<std::string> stopRecordingFileCalls();
// The next call of `what` ("fsync" or "rename") fails with `error` and does nothing.
void failNextFileCall(const char* what, int error);

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> namesIn(const std::string& folder);
