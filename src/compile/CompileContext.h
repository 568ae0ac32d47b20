#pragma once

class UserFolders;

// What a compile uses of the session it runs in, besides the document its source reads: handed
// to the run by the window that shows it (frmCompiler, from the session's own), or made by a test
// of its own.
struct CompileContext {
    // The user's folders: the label jobs are read from the labels folder.
    const UserFolders& folders;
};
