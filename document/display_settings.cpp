// The display settings and the current tool: their one instance each.
#include "document/display_settings.h"
#include "document/tool.h"

namespace document {
DisplaySettings Display;
uint8_t Tool = kToolPointer;
void (*ToolCursorHook)() = nullptr;

void ApplyToolCursor() {
    if (ToolCursorHook) ToolCursorHook();
}
}  // namespace document
