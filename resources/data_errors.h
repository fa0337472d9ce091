// Naming broken data: one line on stderr per missing, unreadable or damaged file.
#pragma once

// After `path` (one of the four archives) had its directory read: says so when
// the file cannot be opened or read, has a malformed directory, or has entries
// that run past its end. Silent when the archive is whole.
void checkArchiveFile(const char* path);

// After the font at `path` failed to load: says whether it is missing or unreadable.
void reportFontFailure(const char* path);

// The game asked `archivePath` for `entry`, which it does not hold.
void reportMissingEntry(const char* archivePath, const char* entry);

// Forgets what was said, so a test can break the same file again.
void forgetDataErrorReports();
