/*
 * Implements SystemPath on the raw path bytes: text becomes bytes once through NativeName in the
 * constructor and goes back through NameFromNative for Text and FileName, while Shown only decodes
 * UTF-8 for display. FileName, Parent, Join and Cleaned cut and join at '/' with no system call;
 * Absolute asks getcwd and Canonical asks realpath. FileName and Parent share the two helpers, so
 * they agree on trailing slashes and on where the last part starts.
 */
#include "platform/SystemPath.h"

#include <unistd.h>

#include <QByteArrayList>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/NativeName.h"

namespace {

// The bytes without the "/" that end them, the root kept.
QByteArrayView WithoutTrailingSlashes(const QByteArray& bytes) {
    // The loop stops at one byte, so a path of only slashes keeps the root: "///" comes to "/" and
    // "a/b//" to "a/b"; an empty path stays empty.
    qsizetype end = bytes.size();
    while (end > 1 && bytes[end - 1] == '/') --end;
    return QByteArrayView(bytes).first(end);
}

// Where the last part of the path begins.
qsizetype LastPartAt(QByteArrayView path) { return path.lastIndexOf('/') + 1; }

}  // namespace

SystemPath::SystemPath(QString text) : bytes_(NativeName(text)) {}

// The bytes are stored as given, with no conversion from text.
SystemPath SystemPath::FromNative(QByteArray bytes) {
    SystemPath path;
    path.bytes_ = std::move(bytes);
    return path;
}

QString SystemPath::Text() const { return NameFromNative(bytes_); }

QString SystemPath::Shown() const { return QString::fromUtf8(bytes_); }

// Trailing slashes are dropped first, so "a/b/" gives "b"; the root, trimmed to "/", has no last
// part and gives empty.
QString SystemPath::FileName() const {
    const QByteArrayView path = WithoutTrailingSlashes(bytes_);
    if (path == "/") return QString();
    return NameFromNative(path.sliced(LastPartAt(path)).toByteArray());
}

QString SystemPath::BaseName() const {
    const QString name = FileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// Worked cases: "/a" has its last part at 1, giving "/"; "a//b" ends at 3, then drops the slashes
// before "b", giving "a"; "a" gives "."; "/" keeps end 1 and stays "/"; empty gives empty.
SystemPath SystemPath::Parent() const {
    const QByteArrayView path = WithoutTrailingSlashes(bytes_);
    if (path.isEmpty()) return SystemPath();
    qsizetype end = LastPartAt(path);
    if (end == 0) return FromNative(".");
    // The separators between the folder and the part go with the part.
    while (end > 1 && path[end - 1] == '/') --end;
    return FromNative(path.first(end).toByteArray());
}

SystemPath SystemPath::Join(const QString& name) const { return Join(SystemPath(name)); }

// Leading slashes of `name` are skipped, so "/etc" joined with "/x" is "/etc/x"; an empty folder
// returns `name` unchanged, even an absolute one.
SystemPath SystemPath::Join(const SystemPath& name) const {
    if (bytes_.isEmpty()) return name;
    if (name.bytes_.isEmpty()) return *this;
    QByteArray joined = bytes_;
    if (!joined.endsWith('/')) joined += '/';
    qsizetype from = 0;
    while (from < name.bytes_.size() && name.bytes_[from] == '/') ++from;
    joined += QByteArrayView(name.bytes_).sliced(from);
    return FromNative(std::move(joined));
}

// Example: "a/../../b" drops "a", keeps the second ".." because nothing is left to take away, and
// gives "../b"; "/../x" gives "/x"; "//" gives "/".
SystemPath SystemPath::Cleaned() const {
    if (bytes_.isEmpty()) return SystemPath();
    const bool absolute = IsAbsolute();
    QByteArrayList parts;
    for (const QByteArray& part : bytes_.split('/')) {
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            if (!parts.isEmpty() && parts.last() != "..") {
                parts.removeLast();
                continue;
            }
            // Above the root is the root; above a relative path's start stays said.
            if (absolute) continue;
        }
        parts.append(part);
    }
    QByteArray clean = parts.join('/');
    if (absolute) clean.prepend('/');
    if (clean.isEmpty()) clean = ".";
    return FromNative(std::move(clean));
}

// When getcwd fails, the path stays relative and is only cleaned.
SystemPath SystemPath::Absolute() const {
    if (bytes_.isEmpty() || IsAbsolute()) return Cleaned();
    char folder[PATH_MAX + 1];
    if (::getcwd(folder, sizeof folder) == nullptr) return Cleaned();
    return FromNative(QByteArray(folder)).Join(*this).Cleaned();
}

// realpath allocates its answer with malloc and the unique_ptr frees it; any failure, such as a
// missing part, gives the empty path.
SystemPath SystemPath::Canonical() const {
    if (bytes_.isEmpty()) return SystemPath();
    const std::unique_ptr<char, decltype(&std::free)> whole(::realpath(c_str(), nullptr),
                                                            &std::free);
    return whole ? FromNative(QByteArray(whole.get())) : SystemPath();
}
