// Support files: the instruction list, the component library and the macro library. The first
// byte picks the reader.
#include <QByteArray>

#include "FuzzInput.h"
#include "document/modSupportFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
        case 0:
            (void)ParseSequenceList(bytes);
            break;
        case 1:
            (void)ParseDeviceList(bytes);
            break;
        case 2:
            (void)ParseMacroList(bytes);
            break;
        default: {
            qint16 step = 0;
            (void)ParseMacroStep(QString::fromLatin1(bytes), step);
            break;
        }
    }
    return 0;
}
