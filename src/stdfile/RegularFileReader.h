#pragma once
// Reads a whole input file of the console-free deliverables (the compiler's label jobs, the
// converter's listings), bounded by what is really read. Plain standard C++ and POSIX.
#include <cstddef>
#include <string>

class RegularFileReader {
public:
    enum class Result { Done, CannotOpen, NotAFile, TooLarge };

    explicit RegularFileReader(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // Appends the file's bytes to `bytes`. Only a regular file of at most maxBytes is read: a
    // named pipe would block and a device might never end.
    Result Read(const std::string& path, std::string& bytes);

    // After NotAFile: what the path is instead, in plain words ("a folder", "a named pipe"...).
    const std::string& Kind() const { return kind_; }
    // After CannotOpen: the system's error number.
    int Error() const { return error_; }

private:
    std::size_t maxBytes_;
    std::string kind_;
    int error_ = 0;
};
