#pragma once
// The INI registry that the compiler control registers itself in, in place of the system
// registry: the one reader and writer of it, for the control's own registration and for every
// host that creates the control by ProgID. Plain standard C++ and POSIX.
//
// The file: $WVCOMP_REGISTRY, else $XDG_CONFIG_HOME/VORN-QEX/WVComp.reg.ini (XDG_CONFIG_HOME
// defaults to $HOME/.config). Section names hold backslashes, taken as they are.
#include <string>
#include <utility>
#include <vector>

#include "stdfile/RegularFileReader.h"

class RegistrationFile {
public:
    using Section = std::vector<std::pair<std::string, std::string>>;

    // Far beyond what any registration writes (a few kilobytes).
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // Where the registry is; "" when neither variable nor HOME says.
    static std::string Path();

    // Reads the file: only a regular file of at most kMaxBytes, so that a named pipe there is
    // never waited on. A missing file loads empty and is Done. Anything else leaves no sections.
    RegularFileReader::Result Load(const std::string& path);
    // Atomically, replacing only a regular file and following no link; false on any failure.
    bool Save(const std::string& path) const;

    // After a Load that failed: why, in plain words ("is a named pipe, not a file").
    const std::string& Problem() const { return problem_; }

    void SetSection(const std::string& name, Section values);
    void RemoveSection(const std::string& name);
    const Section* Find(const std::string& name) const;
    // The value of [section] key, or "".
    std::string Value(const std::string& section, const std::string& key) const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
    std::string problem_;
};
