#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// A path as the system has it: its bytes, which need not be UTF-8. It is made once where a path
// comes in (a file dialog, the command line, the settings, an archive's member, the system's own
// answer) and handed to the system calls as it is (Native, c_str); a person reads it one way
// (Shown). Parts are cut at "/" on the bytes, never changing letter case; only Absolute (the
// current folder) and Canonical (links) ask the system anything.
class SystemPath {
public:
    SystemPath() = default;
    // A path kept as text, where a byte that is no UTF-8 is the character U+DC00 + byte (Text):
    // a setting, a dialog's answer, a document's name.
    explicit SystemPath(QString text);
    // The bytes the system gave: an argument, a folder's entry, a resolved path.
    static SystemPath FromNative(QByteArray bytes);

    // The system's bytes, for a system call.
    const QByteArray& Native() const { return bytes_; }
    const char* c_str() const { return bytes_.constData(); }
    std::string StdString() const { return bytes_.toStdString(); }
    // The path as text, kept byte for byte (SystemPath(Text()) is this path again).
    QString Text() const;
    // The path as a person reads it, in every box and caption: what is no UTF-8 shows as U+FFFD,
    // as Qt's own dialogs show it.
    QString Shown() const;

    bool IsEmpty() const { return bytes_.isEmpty(); }
    bool IsAbsolute() const { return bytes_.startsWith('/'); }

    // The last part, after the last "/" (trailing "/" left out); empty for the root.
    QString FileName() const;
    // FileName before its last "."; the whole name when it has none.
    QString BaseName() const;
    // The folder that holds it: the text before the last part, "/" for a part of the root, "."
    // for a lone name; the root is its own folder.
    SystemPath Parent() const;
    // `name` (a name or a relative path) inside this folder, one "/" between.
    SystemPath Join(const QString& name) const;
    SystemPath Join(const SystemPath& name) const;
    // The same path written plainly: no "." part, no empty part, a ".." taking away the part
    // before it (above the root is the root), no trailing "/"; "." for nothing left of a
    // relative path.
    SystemPath Cleaned() const;
    // Cleaned, from the root: a relative path is taken in the current folder.
    SystemPath Absolute() const;
    // The path as the system resolves it: every link, "." and ".." followed; empty when nothing
    // is there.
    SystemPath Canonical() const;

    friend bool operator==(const SystemPath& a, const SystemPath& b) {
        return a.bytes_ == b.bytes_;
    }

private:
    QByteArray bytes_;
};
