#pragma once

#include <Qt>

class IRowEditing;
class QString;

// The row commands of a table window: Add, Ins and Del (buttons, Ctrl+End, Ctrl+Insert,
// Ctrl+Delete), deleting the selected rows and clearing the table. A window that changes a
// command overrides its ITableForm member, which these reach through the window.
class RowCommands {
public:
    explicit RowCommands(IRowEditing& window) : window_(window) {}

    void Add();
    void Insert();
    void Delete();
    void DeleteLines();
    void Clear();
    // Runs Ctrl+End / Ctrl+Insert / Ctrl+Delete; true when the key was one of them.
    bool Key(int key, Qt::KeyboardModifiers modifiers);

private:
    // A command the description refuses: shows its text and answers true.
    bool Refused(const QString& refusal, bool focusGrid);

    IRowEditing& window_;
};
