// The settings of "Oberfläche...": their one instance.
#include "ui/surface_settings.h"

namespace ui {
SurfaceSettings Surface;
}  // namespace ui
