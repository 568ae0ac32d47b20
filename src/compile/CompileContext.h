#pragma once

class Clock;
class FileAccess;
class UserFolders;
struct SupportFiles;

// What a compile uses of the session it runs in, besides the document its source reads: handed
// to the run by the window that shows it (frmCompiler, from the session's own), or made by a test
// of its own.
struct CompileContext {
    // The user's folders: the label jobs are read from the labels folder.
    const UserFolders& folders;
    // Whether a file may be read or written, and why not: asked before a program file of an
    // earlier run is removed, and for the cause under a program file the control could not make.
    const FileAccess& files;
    // The support files' problems as their loaders last found them: told before the compile's
    // errors about what their lists lack.
    const SupportFiles& support;
    // The clock the document's compile date is read from.
    const Clock& clock;
};
