// Packed archive file layout: the constants the game's reader and hollowpack share.
#pragma once

// Every byte of a stored entry name is XOR-ed with this key.
constexpr unsigned char archiveScrambleKey = 0x5A;

constexpr int archiveCapacity    = 30;  // entries per archive
constexpr int archiveNameBytes   = 30;  // name field, NUL included (names ≤ 29 bytes)
constexpr int archiveRecordBytes = 38;  // name, size, reserved
constexpr int archiveHeaderBytes = 4;   // entry count
constexpr int archiveDirectoryMaxBytes = archiveHeaderBytes + archiveRecordBytes * archiveCapacity;
