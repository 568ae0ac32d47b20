#pragma once

class FileAccess;
class UserFolders;

// What a compile uses of the session it runs in, besides the document its source reads: handed
// to the run by the window that shows it (frmCompiler, from the session's own), or made by a test
// of its own.
struct CompileContext {
    // The user's folders: the label jobs are read from the labels folder.
    const UserFolders& folders;
    // Whether a file may be read or written, and why not: asked before a program file of an
    // earlier run is removed, and for the cause under a program file the control could not make.
    const FileAccess& files;
};
