#pragma once

#include <QString>

class IRowEditing;

// Next (F5) and Same (F6) of a table window: a new row whose key follows the last row's key,
// or repeats the key of the row above the cursor.
class KeyNumbering {
public:
    explicit KeyNumbering(IRowEditing& window) : window_(window) {}

    // The next key after `key`: a short number plus one, else the last character one higher
    // ("Z" and "z" stay), "" stays "".
    static QString NextKey(const QString& key);

    void Next();
    void Same();
    // Add, then `key` into the key column and the cursor on the column after it, editing.
    void StartNewRow(const QString& key);
    // F5 and F6 where the window numbers its rows; true when the key was one (and was run).
    bool Key(int key);

private:
    IRowEditing& window_;
};
