#pragma once

// Whether one of the program's boxes or dialogs is up. Every show path counts its box or dialog
// for as long as it is up (ShowMessageBox, the file dialogs, the table windows' add-new
// dialogs), whoever answers it, the user or a test's script: the focus a window loses to one,
// and a window closed meanwhile, ask nothing about an open edit. Counts nest.
class PromptsUp {
public:
    // One box or dialog up for the guard's lifetime; only show paths hold one.
    PromptsUp();
    ~PromptsUp();
    PromptsUp(const PromptsUp&) = delete;
    PromptsUp& operator=(const PromptsUp&) = delete;

    // Whether any is up now.
    static bool Any();
};
