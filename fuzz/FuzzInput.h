#pragma once

// What the harnesses share: the fuzz input as a file in a private folder (the readers take
// paths), that folder as the home and temporary folder of the run, and a small cursor that takes
// numbers and texts off the front of the input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process below $TMPDIR (or /tmp), made once and removed with everything in it
// when the process ends (links removed, never followed).
inline const std::string& FuzzScratchFolder() {
    // Never destroyed: the removal at exit still needs it.
    static const std::string* const folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/vorn-fuzz-XXXXXX";
        const char* made = mkdtemp(templ.data());
        if (!made) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzScratchFolder(), ignored);
        });
        return new std::string(made);
    }();
    return *folder;
}

// A folder below the scratch folder, made when missing; its path.
inline std::string ScratchSub(const std::string& name) {
    const std::string path = FuzzScratchFolder() + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

// Points HOME, XDG_CONFIG_HOME, TMPDIR and XDG_RUNTIME_DIR into the scratch folder, so that the
// user's data folders, the settings and every temporary folder the readers make stay in it. Call
// before the Qt application object is made.
inline void KeepFilesInScratch() {
    setenv("HOME", ScratchSub("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", ScratchSub("home/.config").c_str(), 1);
    setenv("TMPDIR", ScratchSub("tmp").c_str(), 1);
    // The scratch folder is private (0700), as Qt wants its runtime folder.
    setenv("XDG_RUNTIME_DIR", FuzzScratchFolder().c_str(), 1);
}

// Removes everything in `folder` (which stays).
inline void EmptyFolder(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

// Stops the run when something was left in `folder`: a reader that makes temporary files must
// remove them on every way out.
inline void ExpectEmptyFolder(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::fprintf(stderr, "left behind: %s\n", entry.path().c_str());
        std::abort();
    }
}

// Writes the bytes to `name` in the scratch folder and answers its path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = FuzzScratchFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
        return w;
    }
    // A text of up to `most` bytes (its length comes first).
    std::string Text(size_t most = 64) {
        const size_t length = std::min<size_t>(Byte() % (most + 1), size_ - pos_);
        std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return text;
    }
    std::string_view Rest() const {
        return {reinterpret_cast<const char*>(data_ + pos_), size_ - std::min(pos_, size_)};
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace fuzz
