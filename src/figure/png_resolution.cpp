// Inserting the pHYs chunk into PNG bytes: a chunk is its length (4 bytes, big-endian), its
// type, its data and the CRC-32 of type and data.
#include "figure/png_resolution.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kelvad {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void PutBigEndian(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

std::uint32_t BigEndian(const std::string& s, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(s[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(s[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(s[at + 2])) << 8) | std::uint32_t(static_cast<unsigned char>(s[at + 3]));
}

}  // namespace

unsigned PixelsPerMetre(double dotsPerInch) { return static_cast<unsigned>(std::lround(dotsPerInch / 0.0254)); }

bool SetPngResolution(std::string& png, double dotsPerInch) {
    // Signature, then IHDR: 4 + 4 + 13 + 4 bytes.
    constexpr std::size_t kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader || std::memcmp(png.data(), kSignature, 8) != 0 || png.compare(12, 4, "IHDR") != 0)
        return false;
    // Any pHYs already there goes: a file has at most one.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = BigEndian(png, at);
        if (at + 12 + length > png.size()) break;
        if (png.compare(at + 4, 4, "pHYs") == 0) {
            png.erase(at, 12 + length);
            continue;
        }
        if (png.compare(at + 4, 4, "IEND") == 0) break;
        at += 12 + length;
    }
    unsigned char chunk[21];
    PutBigEndian(chunk, 9);
    std::memcpy(chunk + 4, "pHYs", 4);
    const unsigned ppm = PixelsPerMetre(dotsPerInch);
    PutBigEndian(chunk + 8, ppm);
    PutBigEndian(chunk + 12, ppm);
    chunk[16] = 1;  // the unit is the metre
    PutBigEndian(chunk + 17, Crc32(chunk + 4, 13));
    png.insert(kAfterHeader, reinterpret_cast<const char*>(chunk), sizeof chunk);
    return true;
}

}  // namespace kelvad
