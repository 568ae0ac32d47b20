// wvcompc SCRIPT
//
// Loads the compiler control the way the program does (ProgID through the INI registry, else
// libWVComp.so beside this tool or in the program folder ../bin of a build tree), then runs one
// command per line of SCRIPT ("-" reads standard input):
//   new                 create the control (a control already there is released first)
//   delete              release the control
//   put NAME VALUE      set a property
//   get NAME            read a property:              = VALUE
//   call NAME ARG...    call a method:                -> RESULT   ("->" alone for none)
// NAME is a member name (case ignored) or a dispatch id. Values: texts double-quoted with the
// escapes \n \t \" \\ \xHH; numbers bare (decimal, 0x hexadecimal, with a fraction or exponent
// for a floating value); True and False. "#" starts a comment.
// Events print as   EVENT StatusMessage TYPE LEVEL "TEXT"   and   EVENT CLabelMessage NUMBER
// "TEXT"; a message box of the control as   BOX "TITLE" "TEXT";  a failed call as
// ERROR 0xCODE description. Exit status: 0 script run, 2 script error, 3 control not loaded.

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/WVComp.h"
#include "stdfile/FileKind.h"
#include "stdfile/RegistrationFile.h"

namespace {

// Returns the folder of the running executable, read from /proc/self/exe, or "." when the link
// cannot be read or holds no slash. The length readlink returns bounds the string, so no
// terminator is needed.
std::string OwnFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool ParseGuid(const std::string& text, WVGuid* g) {
    unsigned d1, d2, d3, b[8];
    // Accepts only the braced form with five hyphen-separated groups. If fewer than all eleven
    // fields match, the text is rejected and *g is left unchanged.
    if (std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0],
                    &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]) != 11) {
        return false;
    }
    g->data1 = d1;
    g->data2 = static_cast<uint16_t>(d2);
    g->data3 = static_cast<uint16_t>(d3);
    for (int i = 0; i < 8; ++i) g->data4[i] = static_cast<uint8_t>(b[i]);
    return true;
}

std::string Quote(const char* text) {
    std::string out = "\"";
    // A null text quotes as "". Newline, tab, quote and backslash get their own escapes and other
    // bytes outside printable ASCII become \xHH; Tokenize reads these same escapes back.
    for (const char* p = text ? text : ""; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

template <class T>
std::string Shortest(T v) {
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back to the same value,
    // so 0.1f prints as 0.1. "0" is returned only if the buffer were too small.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

std::string FormatValue(const WVValue& v) {
    // An empty value prints nothing, which makes a call line print "->" alone. A bool prints -1 or
    // 0, matching the -1 that ToValue stores for True, and any unlisted type prints "?".
    switch (v.type) {
        case WV_EMPTY:
            return "";
        case WV_I2:
            return std::to_string(v.v.i2);
        case WV_I4:
            return std::to_string(v.v.i4);
        case WV_R4:
            return Shortest(v.v.r4);
        case WV_R8:
            return Shortest(v.v.r8);
        case WV_BOOL:
            return v.v.boolVal ? "-1" : "0";
        case WV_STR:
            return Quote(v.str);
        default:
            return "?";
    }
}

std::string Describe(WVResult rc) {
    const char* what = "failed";
    // Unlisted codes still print with their number and the word "failed".
    switch (static_cast<uint32_t>(rc)) {
        case 0x80020003u:
            what = "member not found";
            break;
        case 0x8002000Eu:
            what = "wrong argument count";
            break;
        case 0x80020005u:
            what = "type mismatch";
            break;
        case 0x8002000Au:
            what = "overflow";
            break;
        case 0x80020006u:
            what = "unknown name";
            break;
        case 0x80004003u:
            what = "no control";
            break;
        case 0x8007000Eu:
            what = "out of memory";
            break;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "ERROR 0x%08X %s", static_cast<unsigned>(rc), what);
    return buf;
}

void Out(const std::string& line) {
    // Each line is flushed at once, so when stdout is a pipe the results and events stay in step
    // with the messages on unbuffered stderr.
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void OnEvent(void*, int32_t dispid, const WVValue* a, uint32_t n) {
    // Events are matched by both id and argument count. An event with another id or count prints
    // only its dispatch id, so arguments are never read past n.
    if (dispid == WVCOMP_EVENT_StatusMessage && n == 3) {
        Out("EVENT StatusMessage " + FormatValue(a[0]) + " " + FormatValue(a[1]) + " " +
            FormatValue(a[2]));
    } else if (dispid == WVCOMP_EVENT_CLabelMessage && n == 2) {
        Out("EVENT CLabelMessage " + FormatValue(a[0]) + " " + FormatValue(a[1]));
    } else {
        Out("EVENT " + std::to_string(dispid));
    }
}

// Nothing is shown on screen: the box is printed as a line and answered with 1 whatever the last
// argument holds.
int32_t OnMessageBox(void*, const char* text, const char* title, uint32_t) {
    Out("BOX " + Quote(title) + " " + Quote(text));
    return 1;
}

// One token of a script line.
struct Token {
    bool quoted = false;
    std::string text;
};

bool Tokenize(const std::string& line, std::vector<Token>* out, std::string* error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == 'n') {
                    t.text += '\n';
                } else if (e == 't') {
                    t.text += '\t';
                } else if (e == '"' || e == '\\') {
                    t.text += e;
                } else if (e == 'x' && i + 2 <= line.size() &&
                           std::isxdigit(static_cast<unsigned char>(line[i])) &&
                           std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
                    // For example, \x41 adds the byte 0x41 and skips its two digits.
                    t.text += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
                    i += 2;
                } else {
                    *error = std::string("bad escape \\") + e;
                    return false;
                }
            }
            if (!closed) {
                *error = "unterminated text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                t.text += line[i++];
            }
        }
        out->push_back(std::move(t));
    }
    return true;
}

bool IsInteger(const std::string& s) {
    if (s.empty()) return false;
    // Accepts an optional sign followed by at least one digit and nothing else, so "-" alone and
    // "1.5" are not integers.
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// A script value; texts keep their storage in `keep`.
bool ToValue(const Token& t, WVValue* v, std::string* keep, std::string* error) {
    *v = WVValue{};
    // v->str points into *keep, so keep must stay alive and unchanged until the value has been
    // handed to Invoke.
    if (t.quoted) {
        *keep = t.text;
        v->type = WV_STR;
        v->str = keep->data();
        return true;
    }
    const std::string& s = t.text;
    if (s == "True" || s == "true" || s == "False" || s == "false") {
        v->type = WV_BOOL;
        v->v.boolVal = (s[0] == 'T' || s[0] == 't') ? -1 : 0;
        return true;
    }
    // "0x" numbers parse as unsigned 32 bits and are stored bit for bit, so 0xFFFFFFFF becomes -1.
    // One that overflows or has a bad digit falls through to the error.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        uint32_t u = 0;
        auto [p, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), u, 16);
        if (ec == std::errc() && p == s.data() + s.size()) {
            v->type = WV_I4;
            v->v.i4 = static_cast<int32_t>(u);
            return true;
        }
    } else if (!s.empty() && IsInteger(s)) {
        long long n = std::strtoll(s.c_str(), nullptr, 10);
        // A decimal that fits in 32 bits becomes I4; a larger one, such as 3000000000, becomes the
        // floating value 3e9.
        if (n >= INT32_MIN && n <= INT32_MAX && errno != ERANGE) {
            v->type = WV_I4;
            v->v.i4 = static_cast<int32_t>(n);
            return true;
        }
        v->type = WV_R8;
        v->v.r8 = std::strtod(s.c_str(), nullptr);
        return true;
    } else if (!s.empty()) {
        // Anything else must parse completely as a floating number. from_chars rejects a leading
        // '+', so it is skipped here and "+1.5" reads as 1.5.
        const char* b = s.data() + (s[0] == '+' ? 1 : 0);
        double d = 0;
        auto [p, ec] = std::from_chars(b, s.data() + s.size(), d);
        if (ec == std::errc() && p == s.data() + s.size()) {
            v->type = WV_R8;
            v->v.r8 = d;
            return true;
        }
    }
    *error = "not a value: " + s;
    return false;
}

class Runner {
public:
    // The library comes from the registration file: the ProgID key's CLSID, then that class's
    // InprocServer32 entry. An unreadable file is reported but does not stop the load. A missing
    // or unparsable CLSID, or an empty entry, falls back to libWVComp.so beside the tool (else
    // ../bin) with the built-in class id.
    bool Load() {
        std::string lib;
        const std::string reg = RegistrationFile::Path();
        WVGuid clsid{};
        RegistrationFile registry;
        if (!reg.empty() && registry.Load(reg) != RegularFileReader::Result::Done) {
            std::fprintf(stderr, "wvcompc: the registration file %s %s: it was not read\n",
                         reg.c_str(), registry.Problem().c_str());
        }
        const std::string cls =
            registry.Value(std::string("ProgID\\") + WVCOMP_PROGID_CONTROL, "CLSID");
        if (!cls.empty() && ParseGuid(cls, &clsid)) {
            lib = registry.Value("CLSID\\" + cls, "InprocServer32");
        }
        if (lib.empty()) {
            lib = OwnFolder() + "/libWVComp.so";
            if (access(lib.c_str(), F_OK) != 0) lib = OwnFolder() + "/../bin/libWVComp.so";
            clsid = WVCOMP_CLSID_CONTROL_INIT;
        }
        clsid_ = clsid;
        // The loader would wait for good on a named pipe: only a file is loaded.
        if (const std::string kind = FileKindInTheWay(lib); !kind.empty()) {
            std::fprintf(stderr, "wvcompc: cannot load %s: it is %s, not a file\n", lib.c_str(),
                         kind.c_str());
            return false;
        }
        // Loaded once and never unloaded.
        void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
        if (!h) {
            std::fprintf(stderr, "wvcompc: cannot load %s: %s\n", lib.c_str(), dlerror());
            return false;
        }
        // Only the class-object entry point is looked up; New asks it for each control it creates.
        getClassObject_ = reinterpret_cast<WVDllGetClassObjectFn>(dlsym(h, "DllGetClassObject"));
        if (!getClassObject_) {
            std::fprintf(stderr, "wvcompc: %s has no DllGetClassObject\n", lib.c_str());
            return false;
        }
        return true;
    }

    // The control is released before the tool exits; the library stays loaded, so its Release code
    // is still present.
    ~Runner() { Delete(); }

    // Answers false on a script error (message in *error).
    bool Run(const std::vector<Token>& t, std::string* error) {
        // main passes only lines with at least one token. Unknown names, a missing control and
        // failed calls print ERROR but still return true; only malformed commands or values are
        // script errors.
        const std::string& cmd = t[0].text;
        if (t[0].quoted) {
            *error = "command expected";
            return false;
        }
        if (cmd == "new") return Expect(t, 1, error) && New();
        if (cmd == "delete") {
            if (!Expect(t, 1, error)) return false;
            Delete();
            return true;
        }
        if (cmd == "put") {
            if (!Expect(t, 3, error)) return false;
            WVValue v;
            std::string keep;
            if (!ToValue(t[2], &v, &keep, error)) return false;
            int32_t id;
            // The value is converted before the name is looked up, so a bad value is a script
            // error even when no control exists.
            if (!DispId(t[1], &id, error)) return true;
            WVResult rc =
                ctl_ ? ctl_->vtbl->Invoke(ctl_, id, WV_DISPATCH_PROPERTYPUT, &v, 1, nullptr)
                     : WV_E_POINTER;
            if (rc != WV_S_OK) Out(Describe(rc));
            return true;
        }
        if (cmd == "get") {
            if (!Expect(t, 2, error)) return false;
            int32_t id;
            if (!DispId(t[1], &id, error)) return true;
            WVValue r{};
            WVResult rc =
                ctl_ ? ctl_->vtbl->Invoke(ctl_, id, WV_DISPATCH_PROPERTYGET, nullptr, 0, &r)
                     : WV_E_POINTER;
            Out(rc == WV_S_OK ? "= " + FormatValue(r) : Describe(rc));
            // ClearValue lets the control free whatever it put in r, such as a string, once it has
            // been printed.
            if (ctl_) ctl_->vtbl->ClearValue(ctl_, &r);
            return true;
        }
        if (cmd == "call") {
            if (t.size() < 2) {
                *error = "call needs a name";
                return false;
            }
            // Both vectors are sized once before any conversion, so each args[i].str keeps
            // pointing into keep[i] through the Invoke.
            std::vector<WVValue> args(t.size() - 2);
            std::vector<std::string> keep(t.size() - 2);
            for (size_t i = 2; i < t.size(); ++i) {
                if (!ToValue(t[i], &args[i - 2], &keep[i - 2], error)) return false;
            }
            int32_t id;
            if (!DispId(t[1], &id, error)) return true;
            WVValue r{};
            WVDispatch* ctl = ctl_;
            if (!ctl) {
                Out(Describe(WV_E_POINTER));
                return true;
            }
            // The call holds its own reference on the control until the result has been cleared.
            ctl->vtbl->AddRef(ctl);
            WVResult rc = ctl->vtbl->Invoke(ctl, id, WV_DISPATCH_METHOD, args.data(),
                                            static_cast<uint32_t>(args.size()), &r);
            if (rc == WV_S_OK) {
                std::string value = FormatValue(r);
                Out(value.empty() ? "->" : "-> " + value);
            } else {
                Out(Describe(rc));
            }
            ctl->vtbl->ClearValue(ctl, &r);
            ctl->vtbl->Release(ctl);
            return true;
        }
        *error = "unknown command " + cmd;
        return false;
    }

private:
    // The count includes the command itself: "get" alone yields "get takes 1 operand(s)".
    static bool Expect(const std::vector<Token>& t, size_t n, std::string* error) {
        if (t.size() == n) return true;
        *error = t[0].text + " takes " + std::to_string(n - 1) + " operand(s)";
        return false;
    }

    // The dispatch id of a name or number; prints the failure and answers false.
    bool DispId(const Token& t, int32_t* id, std::string*) {
        // A bare integer is used directly as the dispatch id, with no lookup and no control
        // needed. A quoted name is always looked up. The error argument is unused because failures
        // are printed, not reported as script errors.
        if (!t.quoted && IsInteger(t.text)) {
            *id = static_cast<int32_t>(std::strtol(t.text.c_str(), nullptr, 10));
            return true;
        }
        if (!ctl_) {
            Out(Describe(WV_E_POINTER));
            return false;
        }
        WVResult rc = ctl_->vtbl->GetIDsOfNames(ctl_, t.text.c_str(), id);
        if (rc != WV_S_OK) {
            Out(Describe(rc));
            return false;
        }
        return true;
    }

    // Any control already held is released first. The factory is released whether or not
    // CreateInstance succeeded. A failure prints ERROR, leaves no control and is not a script
    // error.
    bool New() {
        Delete();
        static const WVGuid kFactory = WV_IID_CLASSFACTORY_INIT;
        static const WVGuid kDispatch = WVCOMP_IID_DISPATCH_INIT;
        WVClassFactory* f = nullptr;
        WVResult rc = getClassObject_(&clsid_, &kFactory, reinterpret_cast<void**>(&f));
        if (rc == WV_S_OK && f) {
            rc = f->vtbl->CreateInstance(f, nullptr, &kDispatch, reinterpret_cast<void**>(&ctl_));
            f->vtbl->Release(f);
        }
        if (rc != WV_S_OK || !ctl_) {
            ctl_ = nullptr;
            Out(Describe(rc));
            return true;
        }
        // Events go to OnEvent and message boxes to OnMessageBox, both with a null context.
        WVEventSink sink{nullptr, OnEvent};
        ctl_->vtbl->Advise(ctl_, &sink);
        WVSite site{nullptr, OnMessageBox};
        ctl_->vtbl->SetClientSite(ctl_, &site);
        return true;
    }

    void Delete() {
        if (!ctl_) return;
        WVDispatch* c = ctl_;
        // ctl_ is cleared before Release, so anything reached from Release sees no control held.
        ctl_ = nullptr;
        c->vtbl->Release(c);
    }

    WVDllGetClassObjectFn getClassObject_ = nullptr;
    WVGuid clsid_{};
    WVDispatch* ctl_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wvcompc SCRIPT\n");
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    // A script name of "-" reads the script from standard input.
    if (std::strcmp(argv[1], "-") != 0) {
        file.open(argv[1], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "wvcompc: cannot read %s\n", argv[1]);
            return 2;
        }
        in = &file;
    }
    Runner runner;
    // The library is loaded before the first line is read, so a library that cannot be loaded
    // exits with 3 even for an empty script.
    if (!runner.Load()) return 3;
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
        ++number;
        std::vector<Token> tokens;
        std::string error;
        // Blank and comment-only lines are skipped. The first tokenizing or command error stops
        // the script with exit 2, naming the script and line number.
        if (Tokenize(line, &tokens, &error) && (tokens.empty() || runner.Run(tokens, &error))) {
            continue;
        }
        std::fprintf(stderr, "wvcompc: %s:%d: %s\n", argv[1], number, error.c_str());
        return 2;
    }
    return 0;
}
