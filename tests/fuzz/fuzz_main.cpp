// The libFuzzer main of one fuzz target: FUZZ_ENTRY (set by the build) names its entry.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_dom_keys.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_pictures.h"
#include "fuzz/fuzz_small_readers.h"
#include "fuzz/fuzz_tool_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why = fuzz::FUZZ_ENTRY(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "fuzz: broken contract: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
