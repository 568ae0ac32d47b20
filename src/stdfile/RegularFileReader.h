#pragma once
// Reads a whole input file, bounded by what is really read. Plain standard C++ and POSIX: the
// console-free deliverables use it too.
#include <cstddef>
#include <string>

class RegularFileReader {
public:
    enum class Result { Done, CannotOpen, NotAFile, TooLarge };
    // Whether a symbolic link at the path is read through. Refused, what the file is and what
    // is read come from one open that follows no link: a link put in its place at any moment is
    // named (NotAFile), never read.
    enum class Links { Follow, Refuse };

    explicit RegularFileReader(std::size_t maxBytes, Links links = Links::Follow)
        : maxBytes_(maxBytes), links_(links) {}

    // Appends the file's bytes to `bytes`, a byte container that resizes (std::string,
    // QByteArray), reading them into place. Only a regular file of at most maxBytes is read: a
    // named pipe would block and a device might never end. Anything but Done leaves `bytes` as
    // it was.
    template <class Bytes>
    Result Read(const std::string& path, Bytes& bytes) {
        return ReadInPlace(path, &bytes, static_cast<std::size_t>(bytes.size()), &ResizeTo<Bytes>);
    }

    // After NotAFile: what the path is instead, in plain words ("a folder", "a named pipe"...).
    const std::string& Kind() const { return kind_; }
    // After CannotOpen: the system's error number.
    int Error() const { return error_; }

private:
    // Resizes the container behind `bytes` to `size` bytes and answers where they start.
    using Resize = char* (*)(void* bytes, std::size_t size);

    template <class Bytes>
    static char* ResizeTo(void* bytes, std::size_t size) {
        auto& into = *static_cast<Bytes*>(bytes);
        into.resize(static_cast<decltype(into.size())>(size));
        return into.data();
    }

    Result ReadInPlace(const std::string& path, void* bytes, std::size_t start, Resize resize);

    std::size_t maxBytes_;
    Links links_;
    std::string kind_;
    int error_ = 0;
};
