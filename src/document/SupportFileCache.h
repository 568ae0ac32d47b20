#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

#include "document/modSupportFiles.h"

// The support files as read and parsed once, kept for every later load of the SupportFiles
// that hold it (SupportFiles::cache). The program gives none and reads the files at every load;
// a harness that imports thousands of files into fresh documents gives one so that the files'
// reading and parsing is not most of each import. While one is given (not owned; nullptr
// returns to reading the files at every load) the loaders read and parse each support file
// once and take it from the cache after that.
struct SupportFileCache {
    struct File {
        Expected<SupportFileRead> read = SupportFileRead::Missing;
        QByteArray bytes;
    };
    QHash<QString, File> files;  // by file name
    std::optional<SequenceListParse> sequences;
    std::optional<DeviceListParse> devices;
    std::optional<MacroListParse> macros;
};
