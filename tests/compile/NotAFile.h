#pragma once
// What may stand at a path where a file is looked for: each can be planted there and has the
// words the program uses for it.
#include <sys/stat.h>

#include <QFile>
#include <QString>

struct NotAFile {
    const char* what;
    bool (*plant)(const QString& path);
    const char* kind;  // as a message names it
    // Planted as a symbolic link: a reader that follows no link names it "a symbolic link".
    bool link = false;
};

inline const NotAFile kNotAFiles[] = {
    {"a folder", [](const QString& path) { return ::mkdir(QFile::encodeName(path), 0777) == 0; },
     "a folder"},
    {"a named pipe",
     [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0666) == 0; },
     "a named pipe"},
    {"a link to a device", [](const QString& path) { return QFile::link("/dev/null", path); },
     "a device", true},
};
