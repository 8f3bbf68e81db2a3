// The display settings' one instance.
#include "document/display_settings.h"

namespace document {
DisplaySettings Display;
}  // namespace document
