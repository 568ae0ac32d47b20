#pragma once

#include <QString>
#include <cstdint>

#include "platform/Variant.h"

// One named parameter of the open document. Its kind is stored in the document file; the folders
// and the serial line are the session's (UserFolders, CommSettings).
class CParameter {
public:
    enum Kind : int32_t { Folder = 0, Document = 1, Serial = 2 };
    enum DataType : int32_t { TextType = 0, BooleanType = 1, WholeType = 2, RealType = 3 };

    QString Name;            // with the letter case it was made with
    int32_t PType = Folder;  // where it is stored
    Variant Value;           // as handed over: text after a read, numbers/Booleans from dialogs
    Variant Default;
    int32_t dataType = TextType;

    // dataType := dtype, Value := data converted by dtype (0 unchanged, 1 Boolean, 2 32-bit
    // integer, 3 single). Any other dtype stores "" and type 0. False (Value unchanged) when
    // the conversion fails.
    bool SetValue(int32_t dtype, const Variant& data);
};
