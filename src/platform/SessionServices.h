#pragma once

#include <QtGlobal>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The layers that keep objects in a session's bag, lowest first. When the session closes, the
// upper layers' objects go first: they may use a lower layer's as they go, never the other way
// round (a layer never reaches up). Siblings (legacy, reports, compile, the editors) use none of
// each other's. The program's own and the tests' objects are App's.
enum class SessionLayer {
    Platform,
    PlatformWidgets,
    Model,
    Document,
    Legacy,
    Reports,
    Compile,
    EditorsCommon,
    Editors,
    Shell,
    App,
};

// The one root of a session, for every layer: the services and seams installed for it (the
// prompter, the file dialogs, the main window, the table views, ...; see CurrentService), the
// one bag of objects the session owns, one per type, each declared by the layer that keeps it
// (the busy-cursor depth, the document's announcer, the table-window registry, a window open
// once, ...; see Own), and the session's lead object, or none (the open document's slot, which
// the shell keeps here: see Lead). The program's main opens one around its session (QtPlatform),
// as the tests' and benchmarks' mains do; Current() answers the one open now. Scopes close in
// the reverse order of opening; one opened inside another starts empty and the other comes back
// when it closes.
//
// When it closes, the lead object goes first, while the bag and the services it reports to
// still stand; then the bag, layer by layer from the top (SessionLayer); then the services.
class SessionServices {
public:
    SessionServices();
    ~SessionServices();
    SessionServices(const SessionServices&) = delete;
    SessionServices& operator=(const SessionServices&) = delete;

    // The scope open now (a program error when none is open).
    static SessionServices& Current() {
        if (!open_) NoneOpen();
        return *open_;
    }
    static bool IsOpen() { return open_ != nullptr; }

    // The service of type T installed in this session, or nullptr.
    template <class T>
    T* Installed() const {
        const Slot* slot = Find(installed_, typeid(T));
        return slot ? static_cast<T*>(const_cast<void*>(slot->service)) : nullptr;
    }
    // Installs `service` (not owned; nullptr removes it). Answers the one installed before.
    template <class T>
    T* Install(T* service) {
        if (Slot* slot = Find(installed_, typeid(T))) {
            T* previous = static_cast<T*>(const_cast<void*>(slot->service));
            slot->service = service;
            return previous;
        }
        installed_.push_back({&typeid(T), service});
        return nullptr;
    }

    // The lead object when it is a T, else nullptr.
    template <class T>
    T* Lead() const {
        if (!lead_ || (leadKey_ != &typeid(T) && *leadKey_ != typeid(T))) return nullptr;
        return static_cast<T*>(lead_.get());
    }
    // Makes `next` the lead object (nullptr: none), which the session destroys with Destroy. The
    // one before is destroyed first, while it still answers (its teardown may ask for it).
    // Making one is a program error while one is destroyed or once the session is closing.
    template <class T, void (*Destroy)(T*)>
    void SetLead(T* next) {
        SetLeadObject(next, &typeid(T), [](void* object) { Destroy(static_cast<T*>(object)); });
    }

    // The session's own object of type T: made on first use, destroyed with the session in the
    // order of the layer that keeps it (T::kSessionLayer, the top first; of one layer, whose
    // objects do not use each other as they go, the last made first).
    template <class T>
    T& Own() {
        static_assert(std::is_same_v<decltype(T::kSessionLayer), const SessionLayer>,
                      "a bag object names the layer that keeps it: kSessionLayer");
        if (Owned* entry = Find(owned_, typeid(T))) return *static_cast<T*>(entry->object.get());
        owned_.push_back({&typeid(T), T::kSessionLayer, {new T(), [](void* object) {
                                                             delete static_cast<T*>(object);
                                                         }}});
        return *static_cast<T*>(owned_.back().object.get());
    }

private:
    struct Slot {
        const std::type_info* key;
        const void* service;
    };
    struct Owned {
        const std::type_info* key;
        SessionLayer layer;
        std::unique_ptr<void, void (*)(void*)> object;
    };

    // The entry for type `key`. A type has one type_info as a rule, so addresses are compared
    // first (every look-up of a service goes through here); a library holding its own copy is
    // found by name after.
    template <class Entries>
    static auto Find(Entries& entries, const std::type_info& key) -> decltype(entries.data()) {
        for (auto& entry : entries) {
            if (entry.key == &key) return &entry;
        }
        for (auto& entry : entries) {
            if (*entry.key == key) return &entry;
        }
        return nullptr;
    }

    [[noreturn]] static void NoneOpen();
    void SetLeadObject(void* next, const std::type_info* key, void (*destroy)(void*));
    void DestroyLead();

    // The scope open now; scopes nest, each remembering the one before. Read on every look-up
    // of the lead object, so Current() stays inline.
    static SessionServices* open_;

    std::vector<Slot> installed_;
    std::vector<Owned> owned_;
    std::unique_ptr<void, void (*)(void*)> lead_{nullptr, nullptr};
    const std::type_info* leadKey_ = nullptr;
    bool closing_ = false;
    bool destroyingLead_ = false;
    SessionServices* previous_;
};

// The one way a service is installed: a service class derives from CurrentService<itself>, and
// the session open now holds the one installed. A service with a stand-in defines StandIn() in
// its own source file (the object that answers while none is installed, kept by the session);
// one without asks Installed() and handles nullptr.
template <class T>
class CurrentService {
public:
    // The installed one, or nullptr.
    static T* Installed() { return SessionServices::Current().Installed<T>(); }
    // The installed one, else the stand-in.
    static T& Current() {
        T* installed = Installed();
        return installed ? *installed : StandIn();
    }
    // Installs `service` (not owned; nullptr returns to the stand-in). Answers the previous one.
    static T* Install(T* service) { return SessionServices::Current().Install<T>(service); }

private:
    static T& StandIn();
};

// Installs a service for the lifetime of the guard and puts the previous one back after.
template <class T>
class ScopedService {
public:
    explicit ScopedService(T* service) : previous_(T::Install(service)) {}
    ~ScopedService() { T::Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* previous_;
};
