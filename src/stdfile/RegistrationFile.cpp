/*
 * Holds the registry in memory as an ordered list of named sections, each an ordered list of key
 * and value pairs, looked up by exact name with the first match winning. Load fills it from the
 * file through RegularFileReader and parses the INI text; Save writes it whole through
 * RegularFileWriter. Between them, SetSection and RemoveSection change whole sections, never
 * single keys.
 */
#include "stdfile/RegistrationFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "stdfile/ProgramFolderName.h"
#include "stdfile/RegularFileWriter.h"

namespace {

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

std::string RegistrationFile::Path() {
    // Set but empty counts as unset.
    const char* explicitPath = std::getenv("WVCOMP_REGISTRY");
    if (explicitPath && *explicitPath) return explicitPath;
    std::string config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return "";
        config = std::string(home) + "/.config";
    }
    return config + '/' + kProgramFolderName + "/WVComp.reg.ini";
}

RegularFileReader::Result RegistrationFile::Load(const std::string& path) {
    using Read = RegularFileReader::Result;
    // Cleared first, so a failed load leaves neither old sections nor an old problem.
    sections_.clear();
    problem_.clear();
    RegularFileReader reader(kMaxBytes);
    std::string text;
    const Read read = reader.Read(path, text);
    switch (read) {
        case Read::Done:
            break;
        case Read::CannotOpen:
            if (reader.Error() == ENOENT) return Read::Done;  // nothing registered yet
            problem_ = std::string("cannot be read: ") + std::strerror(reader.Error());
            return read;
        case Read::NotAFile:
            problem_ = "is " + reader.Kind() + ", not a file";
            return read;
        case Read::TooLarge:
            // kMaxBytes >> 20 is 1, so this reads "is larger than 1 MB".
            problem_ = "is larger than " + std::to_string(kMaxBytes >> 20) +
                       " MB, which no registration file is";
            return read;
    }
    Section* current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trimmed(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        // A repeated header starts a second section of that name; Find and Value see only the
        // first.
        if (t.front() == '[' && t.back() == ']') {
            sections_.emplace_back(t.substr(1, t.size() - 2), Section{});
            current = &sections_.back().second;
            continue;
        }
        const std::size_t eq = t.find('=');
        // Lines before any header, or without '=', are skipped.
        if (!current || eq == std::string::npos) continue;
        // Split at the first '=', so a value may hold more; both sides are trimmed.
        current->emplace_back(Trimmed(std::string_view(t).substr(0, eq)),
                              Trimmed(std::string_view(t).substr(eq + 1)));
    }
    return Read::Done;
}

bool RegistrationFile::Save(const std::string& path) const {
    std::ostringstream text;
    // On reload this line is skipped as a comment.
    text << "; Registration of in-process components, written by their self-registration.\n";
    for (const auto& [name, values] : sections_) {
        text << "\n[" << name << "]\n";
        for (const auto& [k, v] : values) text << k << "=" << v << "\n";
    }
    const std::string data = text.str();
    RegularFileWriter file;
    // True only when the temporary file was written, synced and renamed over the path.
    return file.WriteWhole(path, data.data(), data.size()) == RegularFileWriter::Result::Done;
}

void RegistrationFile::SetSection(const std::string& name, Section values) {
    for (auto& s : sections_) {
        if (s.first == name) {
            // A replaced section keeps its place in the order; a new one goes last.
            s.second = std::move(values);
            return;
        }
    }
    sections_.emplace_back(name, std::move(values));
}

void RegistrationFile::RemoveSection(const std::string& name) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (it->first == name) {
            // Only the first section of that name goes.
            sections_.erase(it);
            return;
        }
    }
}

const RegistrationFile::Section* RegistrationFile::Find(const std::string& name) const {
    for (const auto& s : sections_) {
        if (s.first == name) return &s.second;
    }
    return nullptr;
}

std::string RegistrationFile::Value(const std::string& section, const std::string& key) const {
    const Section* s = Find(section);
    // A missing section, a missing key and an empty value all answer "".
    if (!s) return "";
    for (const auto& [k, v] : *s) {
        if (k == key) return v;
    }
    return "";
}
