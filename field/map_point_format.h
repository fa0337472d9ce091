// Road.ev layout: named map points and rectangles, shared by the game's reader
// and the map generator.
#pragma once

// Every one of a record's name bytes is XOR-ed with this key.
constexpr unsigned char mapPointNameKey = 0xC5;

constexpr int mapPointCountBytes  = 2;   // int16 record count at the start
constexpr int mapPointValueBytes  = 16;  // float x, y, right, bottom
constexpr int mapPointNameBytes   = 20;  // Shift-JIS, NUL-terminated and padded
constexpr int mapPointNameMax     = 19;  // longest name, NUL excluded
constexpr int mapPointRecordBytes = mapPointValueBytes + mapPointNameBytes;  // 36
