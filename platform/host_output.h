// Whole files the tools beside the program write on the host (exports, print PDFs), never through a link.
#pragma once

#include <string>

namespace platform {

// Writes bytes to the host path: first to a fresh file created exclusively
// in the same directory, then renamed over path once it is complete, so a
// failure leaves the old file (or none) and no temporary behind, and a
// link at path is replaced, never followed. False with errno set.
bool WriteHostFileWhole(const std::string& path, const std::string& bytes);

}  // namespace platform
