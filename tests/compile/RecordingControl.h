#pragma once

// A recording stand-in for the compiler control (libwvcomp_recorder.so): it exports the entry
// points of compiler/WVComp.h, logs every property and method call in order, answers from a
// script, and fires its events from inside the calls that the script names.

#include <map>
#include <string>
#include <vector>

struct RecordingScript {
    // Every call as "Name(arg,arg)", "Name=value" (put) or "Name?" (get), in order.
    std::vector<std::string> log;
    // The argument types of each entry of `log`, as "I2,I4,R4,R8,BOOL,STR,EMPTY".
    std::vector<std::string> types;
    // Label messages fired from DoCLabel: number and text, per kind (1 or 2).
    std::map<int, std::vector<std::pair<int, std::string>>> labels;
    // StatusMessage fired (with this text) from inside each call of these members.
    std::map<std::string, std::string> statusFrom;
    // Circuits answered by GetCircuit(0), GetCircuit(1), ... then "".
    std::vector<std::string> circuits;
    // Members that answer a dispatch failure (type mismatch).
    std::vector<std::string> failing;
    int doCompileResult = 0;
    int totalWarnings = 0;
    int totalErrors = 0;

    void Clear() { *this = RecordingScript(); }
    // The calls whose entry begins with one of the prefixes, in order.
    std::vector<std::string> Calls(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            for (const std::string& p : prefixes) {
                if (entry.rfind(p, 0) == 0) {
                    out.push_back(entry);
                    break;
                }
            }
        }
        return out;
    }
};

// The one script of the loaded double.
extern "C" __attribute__((visibility("default"))) RecordingScript* RecordingControlScript();
