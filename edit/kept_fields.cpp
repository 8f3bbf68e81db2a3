// The texts the editing dialogs keep: their one instance.
#include "edit/kept_fields.h"

namespace edit {
KeptFieldsRecord KeptFields;
}  // namespace edit
