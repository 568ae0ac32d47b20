#pragma once

#include <QString>

// Where the program and the user's data live.
class Paths {
public:
    // The program folder (support files, oldxlat, libWVComp.so): VORN_PROGRAM_DIR when set,
    // else the executable's folder. No trailing slash.
    static QString ProgramDir();
    // A file in the program folder, its name matched without regard to case.
    static QString ProgramFile(const QString& name);

    // The default data folder, $HOME/Quarvel Data, and the four folders below it.
    static QString DataDir();
    static QString TemplatesDir();
    static QString BackupsDir();
    static QString LabelsDir();
    static QString PidDir();

    // The full path of the entry of `folder` whose name equals `name` without regard to case
    // (an exact match wins). Empty when there is none. `name` must be a plain file name. Lists
    // the folder at each call unless the exact name exists: many look-ups of one folder go
    // through one FolderListing.
    static QString FindFileNoCase(const QString& folder, const QString& name);
    // Same, but answers folder/name when nothing matches (for files about to be created).
    static QString ResolveNoCase(const QString& folder, const QString& name);
};
