// Text encodings: UTF-8 literals to Shift-JIS and Shift-JIS to wide strings,
// always as code page 932 (plain SHIFT_JIS maps 〜 and a few others apart).
#include "base/text.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

#include "base/little_endian.h"

// Converts with a converter opened once per direction; each byte that cannot
// be converted is replaced by `replacement` and skipped (for UTF-8 input, the
// whole malformed or unmappable sequence is skipped).
static std::string convert(iconv_t cd, const std::string& in, const std::string& replacement, bool utf8Input)
{
    std::string out;
    if (cd == (iconv_t)-1) return out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, (size_t)(dst - buffer));
        if (r != (size_t)-1 || errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip the offending character and go on.
        size_t skip = 1;
        if (utf8Input) {
            // A lead byte and only the continuation bytes that really follow it.
            unsigned char lead = (unsigned char)*src;
            size_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            while (skip < length && skip < srcLeft && ((unsigned char)src[skip] & 0xC0) == 0x80) skip++;
        } else {
            skip = sjisCharBytes((unsigned char)*src);
        }
        if (skip > srcLeft) skip = srcLeft;
        src += skip;
        srcLeft -= skip;
        out += replacement;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, (size_t)(dst - buffer));
    return out;
}

static iconv_t converter(const char* to, const char* from)
{
    return iconv_open(to, from);
}

std::string sjis(const char* utf8)
{
    static iconv_t cd = converter("CP932", "UTF-8");
    return utf8 == nullptr ? std::string() : convert(cd, utf8, "?", true);
}

std::string utf8FromSjis(const std::string& text)
{
    static iconv_t cd = converter("UTF-8", "CP932");
    return convert(cd, text, "?", false);
}

sf::String wideFromSjis(const std::string& text)
{
    static iconv_t cd = converter("UTF-32LE", "CP932");
    std::string bytes = convert(cd, text, std::string("?\0\0\0", 4), false);
    std::u32string wide;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        wide += (char32_t)readUint32LE(reinterpret_cast<const unsigned char*>(bytes.data()) + i);
    return sf::String::fromUtf32(wide.begin(), wide.end());
}

sf::String wideFromSjis(const char* text)
{
    return text == nullptr ? sf::String() : wideFromSjis(std::string(text));
}

int sjisCharBytes(unsigned char lead)
{
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

const std::string& sjisName(SjisNames& names, int index)
{
    static const std::string none;
    if (index < 0 || index >= names.count) return none;
    if (names.keys.empty())
        for (int i = 0; i < names.count; i++) names.keys.push_back(sjis(names.utf8[i]));
    return names.keys[index];
}
