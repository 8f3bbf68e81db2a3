// The texts the editing dialogs keep from one use to the next: the angles, the symbol name, the variable text size.
#pragma once

#include <string>

namespace edit {

// The texts of the angle dialog "Winkel eingeben...".
struct ArcAngleTexts {
    std::string start = "0";
    std::string end = "90";
};

// What each dialog's fields held when it last closed, confirmed or not,
// so that the next use starts from it; every start has the defaults below.
struct KeptFieldsRecord {
    ArcAngleTexts arcAngles;      // "Winkel eingeben..."
    std::string symbolName;       // "Sichern als Symbol...": the name as the dialog left it
    std::string textSize = "10";  // "Variable Textgröße...": the field's text
};
extern KeptFieldsRecord KeptFields;

}  // namespace edit
