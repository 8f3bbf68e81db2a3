// The libFuzzer main of one fuzz target: FUZZ_ENTRY (set by the build) names its entry.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_dom_keys.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_pictures.h"
#include "fuzz/fuzz_small_readers.h"
#include "fuzz/fuzz_tool_readers.h"

// AddressSanitizer keeps freed memory in quarantine so that a use after free
// is caught. Its default of 256 MB, held in chunks with their redzones,
// drove every target past 450 MB on the churn of strings and buffers alone
// (the parsers as much as the export). One input frees well under a
// megabyte, so 32 MB still catches a use after free within an input and
// many inputs after it. ASAN_OPTIONS given to a run still overrides it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why = fuzz::FUZZ_ENTRY(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "fuzz: broken contract: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
