// A picture file of any kind the import takes, made into the one-bit PCX file the pixel-image element holds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace files {

constexpr uint32_t kMaxPictureFileBytes = 256u << 20;  // larger files are refused unread

// The bytes of a picture file as a one-bit PCX file (files/pixel_convert.h):
// a PCX (first byte 10) through our decoder, anything else through the
// host's (platform/image_decode.h) once its header states a size of at
// most 50 million pixels and its data is not cut short. False, pcx empty,
// when no decoder takes it.
bool ConvertPictureBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& pcx);

// The same for the file at path, of size bytes (the size the import found).
// Returns a DOS error, or kFileDamaged when the file has changed size since;
// pcx is empty when the file is refused.
int ConvertPictureFile(const std::string& path, uint32_t size, std::vector<uint8_t>& pcx);

}  // namespace files
