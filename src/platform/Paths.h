#pragma once

#include <QString>

#include "platform/SystemPath.h"

// Where the program and the user's data live.
class Paths {
public:
    // The program folder (support files, oldxlat, libWVComp.so): VORN_PROGRAM_DIR when set,
    // else the executable's folder. No trailing slash.
    static SystemPath ProgramDir();
    // A file in the program folder, its name matched without regard to case.
    static SystemPath ProgramFile(const QString& name);

    // The default data folder, $HOME/Quarvel Data, and the four folders below it.
    static SystemPath DataDir();
    static SystemPath TemplatesDir();
    static SystemPath BackupsDir();
    static SystemPath LabelsDir();
    static SystemPath PidDir();

    // The full path of the entry of `folder` whose name equals `name` without regard to case
    // (an exact match wins). Empty when there is none. `name` must be a plain file name. Lists
    // the folder at each call unless the exact name exists: many look-ups of one folder go
    // through one FolderListing.
    static SystemPath FindFileNoCase(const SystemPath& folder, const QString& name);
    // Same, but answers folder/name when nothing matches (for files about to be created).
    static SystemPath ResolveNoCase(const SystemPath& folder, const QString& name);
};
