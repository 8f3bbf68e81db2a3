// The PatternTable's one instance.
#include "document/patterns.h"

namespace document {
PatternTableRecord PatternTable = DefaultPatternTable();
}  // namespace document
