#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

// A table's window or dialog, made on first use: a document of many netlists opens without
// building a window for each of their tables. The maker is the factory in force when the table
// was made. Using the slot (get, ->, *, a test for null) makes the object; Created() only looks.
template <class Form>
class FormSlot {
public:
    using Maker = std::function<std::unique_ptr<Form>()>;

    FormSlot() = default;
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;

    void SetMaker(Maker maker) { maker_ = std::move(maker); }

    // Puts an object in place of the one the maker would make (or did).
    FormSlot& operator=(std::unique_ptr<Form> form) {
        form_ = std::move(form);
        maker_ = nullptr;
        return *this;
    }

    Form* get() {
        if (!form_ && maker_) {
            Maker maker = std::move(maker_);
            maker_ = nullptr;
            form_ = maker();
        }
        return form_.get();
    }
    Form* get() const { return const_cast<FormSlot*>(this)->get(); }
    Form* operator->() const { return get(); }
    Form& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const FormSlot& slot, std::nullptr_t) { return slot.get() == nullptr; }

    // The object when it has been made, without making it.
    Form* Created() const { return form_.get(); }

    // Drops the object; nothing is made afterwards.
    void reset() {
        maker_ = nullptr;
        form_.reset();
    }

private:
    Maker maker_;
    std::unique_ptr<Form> form_;
};
