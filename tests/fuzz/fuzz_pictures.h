// The fuzz targets' entries for the picture readers of "Pixelgrafik einbinden": the PCX decoder and the converter with the header size readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// As in fuzz_entries.h: "" when the contract holds, else what broke.
namespace fuzz {

// A PCX file of any kind: files::DecodePcx. A decoded picture has the size
// the header states and four bytes a pixel; files::ConvertPictureBytes
// must then make of the file a one-bit PCX that the import stores as it
// is, at most 718 pixels wide and 64000 bytes long, which decodes again to
// black and white only, its margin white.
std::string FuzzPcxdecode(const uint8_t* data, size_t size);

// A picture for the converter: files::ReadPictureSize and
// files::PictureDataWhole on the bytes as a file, then the first four bytes as width (1 to 1024) and height (at most
// 2^18 pixels in all) and the rest, repeated, as its RGBA pixels through
// files::ConvertToOneBitPcx.
// The result as above; a picture that was not shrunk keeps every pure
// black and pure white pixel exactly.
std::string FuzzPicture(const uint8_t* data, size_t size);

}  // namespace fuzz
