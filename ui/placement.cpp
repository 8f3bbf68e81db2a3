// The current window placement shared by the primitives, the hit tests and the window stack.
#include "ui/placement.h"

namespace ui {

CurrentWindowPlacement CurrentWindow;
PrimitivePlacement Primitives;

}  // namespace ui
