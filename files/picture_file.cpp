// Picture files read whole and converted: our PCX decoder or the host's, the size checked first, then the converter.
#include "files/picture_file.h"

#include "files/file_errors.h"
#include "files/pcx_decode.h"
#include "files/pcx_file.h"
#include "files/picture_size.h"
#include "files/pixel_convert.h"
#include "platform/dos.h"
#include "platform/image_decode.h"

namespace files {

namespace {

// The first byte alone picks the decoder, so a PCX that DecodePcx refuses is not offered to the
// host.
bool Decode(std::span<const uint8_t> bytes, platform::RgbaImage& image) {
    if (!bytes.empty() && bytes[0] == kPcxManufacturer) return DecodePcx(bytes, image);
    uint32_t width = 0, height = 0;
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the
    // limit. A format ReadPictureSize does not know is refused here as well.
    if (!ReadPictureSize(bytes, width, height) || uint64_t{width} * height > kMaxPicturePixels) return false;
    if (!PictureDataWhole(bytes)) return false;
    return platform::DecodeImage(bytes, kMaxPicturePixels, image);
}

}  // namespace

bool ConvertPictureBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& pcx) {
    pcx.clear();
    platform::RgbaImage image;
    if (!Decode(bytes, image) || image.width == 0 || image.height == 0) return false;
    pcx = ConvertToOneBitPcx(image.rgba.data(), image.width, image.height);
    return true;
}

int ConvertPictureFile(const std::string& path, uint32_t size, std::vector<uint8_t>& pcx) {
    pcx.clear();
    // Refusal is no DOS error: the caller sees kDosOk and an empty pcx. Testing here also keeps
    // the buffer below from exceeding the limit.
    if (size > kMaxPictureFileBytes) return platform::kDosOk;
    std::vector<uint8_t> bytes(size);
    int handle = -1;
    if (int error = platform::DosOpen(path, platform::kOpenRead, handle); error != platform::kDosOk) return error;
    uint32_t done = 0, now = 0;
    int error = platform::DosFileSize(handle, now);
    if (error == platform::kDosOk && size > 0) error = platform::DosRead(handle, bytes.data(), size, done);
    platform::DosClose(handle);
    if (error != platform::kDosOk) return error;
    // Both counts are needed: a file that has grown still fills the buffer, and only now shows the
    // change.
    if (done != size || now != size) return kFileDamaged;
    // The result can be dropped because a refused picture leaves pcx empty, as an empty file does.
    ConvertPictureBytes(bytes, pcx);
    return platform::kDosOk;
}

}  // namespace files
