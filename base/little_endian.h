// Little-endian integers in bytes: the archives, Road.map, Road.ev and iconv's UTF-32LE output.
#pragma once
#include <cstdint>

// The two bytes at `p`, lowest first, as a signed number.
inline int16_t readInt16LE(const unsigned char* p)
{
    return (int16_t)(uint16_t)(p[0] | p[1] << 8);
}

// The four bytes at `p`, lowest first.
inline uint32_t readUint32LE(const unsigned char* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

inline int32_t readInt32LE(const unsigned char* p)
{
    return (int32_t)readUint32LE(p);
}
