// PID files: the import into a fresh document.
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "document/modPidImport.h"
#include "model/Document.h"
#include "platform/Prompter.h"

namespace {

// Every question is answered with its first button (OK, Yes): an unknown section is read on and
// a file cut inside a line is imported as far as it goes, so the whole reader is fed.
class GoOnPrompter final : public Prompter {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        return Prompter::ButtonAt(request.buttons, 1);
    }
    std::optional<QString> ShowInput(const InputBoxRequest&) override { return std::nullopt; }
    void Beep() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("in.pid", data, size);
    fuzz::FreshState();
    GoOnPrompter goOn;
    const ScopedPrompter answers(&goOn);
    (void)ReadPidFile(QString::fromStdString(path));
    fuzz::FreshState();
    return 0;
}
