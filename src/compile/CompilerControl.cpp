/*
 * Hosts the compiler control through its dispatch table. Create looks the ProgID up in the
 * registration file, loads the library through CompilerLibraries, makes one instance through its
 * class factory, and hooks an event sink and a message-box site to a shared Handle. Invoke turns
 * each QVariant argument into a WVValue with ToArg, calls by dispatch id and turns the answer back
 * with FromResult. Byte-array arguments are remembered in the Handle, so that OnEvent can show
 * status lines that quote them as paths. After Release or destruction the Handle has no owner, and
 * its callbacks do nothing.
 */
#include "compile/CompilerControl.h"

#include <QByteArray>
#include <QPointer>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

#include "compile/CompilerLibraries.h"
#include "compiler/WVComp.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SystemPath.h"
#include "stdfile/RegistrationFile.h"

namespace {

// A value of the control's dispatch interface, with the storage of its text.
struct ArgValue {
    // A text-typed value points `str` into `text`, so the value holds only while this struct lives
    // and `text` is left unchanged.
    WVValue value{};
    QByteArray text;
};

// Fills `out` by the QVariant's type and answers false only for a type that matches no case and
// does not convert to QString. An invalid QVariant crosses as empty, a short as 16 bits, and
// narrower integers and int as 32 bits. A byte array crosses as its bytes unchanged, and any other
// text is encoded as Windows-1252.
bool ToArg(const QVariant& v, ArgValue* out) {
    out->value = WVValue{};
    switch (v.metaType().id()) {
        case QMetaType::UnknownType:
            out->value.type = WV_EMPTY;
            return true;
        case QMetaType::Bool:
            out->value.type = WV_BOOL;
            // True crosses as -1 (all bits set), false as 0.
            out->value.v.boolVal = v.toBool() ? -1 : 0;
            return true;
        case QMetaType::Short:
            // A 16-bit parameter of the interface crosses as one.
            out->value.type = WV_I2;
            out->value.v.i2 = static_cast<int16_t>(v.toInt());
            return true;
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::Int: {
            out->value.type = WV_I4;
            out->value.v.i4 = v.toInt();
            return true;
        }
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            // Wider integers go as 32-bit when they fit and as a double otherwise: 5 goes as WV_I4
            // 5, 3000000000 as WV_R8 3e9.
            const qlonglong n = v.toLongLong();
            if (n >= INT32_MIN && n <= INT32_MAX) {
                out->value.type = WV_I4;
                out->value.v.i4 = static_cast<qint32>(n);
            } else {
                out->value.type = WV_R8;
                out->value.v.r8 = static_cast<double>(n);
            }
            return true;
        }
        case QMetaType::Float:
            out->value.type = WV_R4;
            out->value.v.r4 = v.toFloat();
            return true;
        case QMetaType::Double:
            out->value.type = WV_R8;
            out->value.v.r8 = v.toDouble();
            return true;
        case QMetaType::QByteArray:
            out->text = v.toByteArray();
            break;
        default:
            if (!v.canConvert<QString>()) return false;
            out->text = Cp1252::Encode(v.toString());
            break;
    }
    // Both text cases end here, and the value points at the buffer that `out->text` still owns.
    out->value.type = WV_STR;
    out->value.str = out->text.data();
    return true;
}

// A text result as the control holds it: a name's bytes when `asBytes`, else Windows-1252 text.
QVariant FromResult(const WVValue& v, bool asBytes = false) {
    // Both integer widths answer int, a null text answers an empty one, and any other type answers
    // an invalid QVariant.
    switch (v.type) {
        case WV_I2:
            return QVariant(static_cast<int>(v.v.i2));
        case WV_I4:
            return QVariant(static_cast<int>(v.v.i4));
        case WV_R4:
            return QVariant(v.v.r4);
        case WV_R8:
            return QVariant(v.v.r8);
        case WV_BOOL:
            return QVariant(v.v.boolVal != 0);
        case WV_STR:
            if (asBytes) return QVariant(QByteArray(v.str ? v.str : ""));
            return QVariant(Cp1252::Decode(QByteArrayView(v.str ? v.str : "")));
        default:
            return QVariant();
    }
}

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Reads a braced class id of 38 characters: 32 hex digits in groups of 8-4-4-4-12, four dashes and
// two braces. The first three groups fill data1 to data3. The last two are joined into 16 digits
// and fill the eight bytes of data4, two digits each. A wrong length or a non-hex group answers
// false, and `g` may then be partly filled.
bool ParseGuid(const QString& text, WVGuid* g) {
    QString t = text.trimmed();
    if (t.size() != 38 || !t.startsWith(u'{') || !t.endsWith(u'}')) return false;
    t = t.mid(1, 36);
    const QStringList parts = t.split(u'-');
    if (parts.size() != 5 || parts[0].size() != 8 || parts[1].size() != 4 || parts[2].size() != 4 ||
        parts[3].size() != 4 || parts[4].size() != 12) {
        return false;
    }
    bool ok1, ok2, ok3;
    g->data1 = parts[0].toUInt(&ok1, 16);
    g->data2 = static_cast<uint16_t>(parts[1].toUInt(&ok2, 16));
    g->data3 = static_cast<uint16_t>(parts[2].toUInt(&ok3, 16));
    if (!ok1 || !ok2 || !ok3) return false;
    const QString tail = parts[3] + parts[4];
    for (int i = 0; i < 8; ++i) {
        bool ok;
        g->data4[i] = static_cast<uint8_t>(tail.mid(2 * i, 2).toUInt(&ok, 16));
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// What a call and the event sink share: the control, and the object that gets its events.
struct CompilerControl::Handle {
    WVDispatch* dispatch = nullptr;
    // Turns null when the CompilerControl is deleted or when Release clears it, and every callback
    // checks it first.
    QPointer<CompilerControl> owner;
    // The names this host gave the control that are not plain ASCII, longest first.
    QList<QByteArray> names;

    // Keeps only non-ASCII names, each once, in falling length. A name goes before the first
    // shorter one, so adding a 7-byte name to sizes [9, 5] gives [9, 7, 5].
    void RememberName(const QByteArray& name) {
        if (IsAscii(name) || names.contains(name)) return;
        const auto at = std::find_if(names.begin(), names.end(), [&](const QByteArray& known) {
            return known.size() < name.size();
        });
        names.insert(at, name);
    }

    // A line of the control: Windows-1252 text, in which a name this host gave it reads as
    // the name it is.
    QString DecodeLine(QByteArrayView line) const {
        // Walks the line byte by byte and tries the known names at each byte, longest first, so a
        // longer name wins over a shorter one it starts with. The plain bytes since `plain` are
        // decoded as Windows-1252, the match is decoded as a native path, and the walk resumes
        // after the match.
        QString text;
        qsizetype plain = 0;
        for (qsizetype i = 0; i < line.size();) {
            const auto known = std::find_if(names.cbegin(), names.cend(), [&](const QByteArray& n) {
                return line.sliced(i).startsWith(n);
            });
            if (known == names.cend()) {
                ++i;
                continue;
            }
            text += Cp1252::Decode(line.sliced(plain, i - plain));
            text += SystemPath::FromNative(*known).Text();
            i += known->size();
            plain = i;
        }
        return text + Cp1252::Decode(line.sliced(plain));
    }

    // Detaches the sink and the site before the last release, so the control is left with no
    // callback into this Handle.
    ~Handle() {
        if (dispatch) {
            dispatch->vtbl->Advise(dispatch, nullptr);
            dispatch->vtbl->SetClientSite(dispatch, nullptr);
            dispatch->vtbl->Release(dispatch);
        }
    }

    // A status message with three arguments and a CLabel message with two become signals; any
    // other event or argument count is dropped. The status line goes through DecodeLine, so names
    // this host passed read as paths.
    static void OnEvent(void* context, int32_t dispid, const WVValue* args, uint32_t n) {
        auto* h = static_cast<Handle*>(context);
        CompilerControl* owner = h->owner.data();
        if (!owner) return;
        if (dispid == WVCOMP_EVENT_StatusMessage && n == 3) {
            const QString line =
                args[2].type == WV_STR && args[2].str ? h->DecodeLine(args[2].str) : QString();
            emit owner->StatusMessage(FromResult(args[0]).toInt(), FromResult(args[1]).toInt(),
                                      line);
        } else if (dispid == WVCOMP_EVENT_CLabelMessage && n == 2) {
            emit owner->CLabelMessage(FromResult(args[0]).toInt(), FromResult(args[1]).toString());
        }
    }

    static int32_t OnMessageBox(void* context, const char* text, const char* title,
                                uint32_t style) {
        auto* h = static_cast<Handle*>(context);
        CompilerControl* owner = h->owner.data();
        // With no owner the box is answered 1, which the handler type treats as OK.
        if (!owner) return 1;
        return owner->AnswerMessageBox(Cp1252::Decode(QByteArrayView(text ? text : "")),
                                       Cp1252::Decode(QByteArrayView(title ? title : "")), style);
    }
};

CompilerControl::CompilerControl(CompilerLibraries& libraries, QObject* parent)
    : QObject(parent), libraries_(libraries) {}

CompilerControl::~CompilerControl() { Release(); }

// An empty path from RegistrationFile answers an empty Registration rather than a failure; only a
// file that is there but not loaded fails.
Expected<CompilerControl::Registration> CompilerControl::Registered(const QString& progId) {
    const std::string file = RegistrationFile::Path();
    if (file.empty()) return Registration{};
    RegistrationFile registry;
    if (registry.Load(file) != RegularFileReader::Result::Done) {
        return Failure::Said(
            QStringLiteral("The registration file %1 %2: it was not read.")
                .arg(SystemPath::FromNative(QByteArray::fromStdString(file)).Shown(),
                     QString::fromStdString(registry.Problem())));
    }
    auto value = [&registry](const QString& section, const char* key) {
        return QString::fromStdString(registry.Value(section.toStdString(), key));
    };
    const QString cls = value(QStringLiteral("ProgID\\") + progId, "CLSID");
    // No CLSID under the ProgID's section means not registered. A CLSID section without
    // InprocServer32 gives an empty library, which Create also treats as not registered.
    if (cls.isEmpty()) return Registration{};
    // The library's path is the bytes the registration file holds.
    const std::string library =
        registry.Value((QStringLiteral("CLSID\\") + cls).toStdString(), "InprocServer32");
    return Registration{SystemPath::FromNative(QByteArray::fromStdString(library)), cls};
}

Expected<void> CompilerControl::Create(const QString& progId) {
    // A second Create first lets go of any control already held.
    Release();
    const Expected<Registration> registered = Registered(progId);
    // Why the registration file was not read, if it was not.
    const QString unread = registered ? QString() : registered.Error().Message();
    const Registration registration = registered.ValueOr({});
    SystemPath library = registration.library;
    WVGuid clsid = WVCOMP_CLSID_CONTROL_INIT;
    // A registered control needs a class id that parses. An unregistered one is allowed only for
    // the default ProgID, which keeps the built-in class id and uses the program folder's library.
    // For any other ProgID the failure adds why the registration file was not read, if it was not.
    if (!library.IsEmpty()) {
        if (!ParseGuid(registration.clsid, &clsid)) {
            return Failure::Said(QStringLiteral("Invalid class id registered for %1").arg(progId));
        }
    } else if (progId == QLatin1String(WVCOMP_PROGID_CONTROL)) {
        // Not registered: the library of the program folder.
        library = libraries_.UnregisteredLibrary();
    } else {
        QString error = QStringLiteral("%1 is not registered").arg(progId);
        if (!unread.isEmpty()) error += u'\n' + unread;
        return Failure::Said(error);
    }

    const Expected<WVDllGetClassObjectFn> loaded = libraries_.Load(library);
    if (!loaded) {
        QString error = loaded.Error().Message();
        if (!unread.isEmpty()) error += u'\n' + unread;
        return Failure::Said(error);
    }
    WVDllGetClassObjectFn getClassObject = *loaded;

    static const WVGuid kFactory = WV_IID_CLASSFACTORY_INIT;
    static const WVGuid kDispatch = WVCOMP_IID_DISPATCH_INIT;
    WVClassFactory* factory = nullptr;
    // The factory is released whether or not CreateInstance works. Any failure carries the status
    // as eight hex digits and as the failure's code.
    WVResult rc = getClassObject(&clsid, &kFactory, reinterpret_cast<void**>(&factory));
    WVDispatch* dispatch = nullptr;
    if (rc == WV_S_OK && factory) {
        rc = factory->vtbl->CreateInstance(factory, nullptr, &kDispatch,
                                           reinterpret_cast<void**>(&dispatch));
        factory->vtbl->Release(factory);
    }
    if (rc != WV_S_OK || !dispatch) {
        return Failure::Said(QStringLiteral("The control %1 could not be created (0x%2)")
                                 .arg(progId)
                                 .arg(static_cast<quint32>(rc), 8, 16, QLatin1Char('0')))
            .WithCode(rc);
    }
    // Sink and site carry only the Handle's address as context, so callbacks reach the owner only
    // through its QPointer.
    auto handle = std::make_shared<Handle>();
    handle->dispatch = dispatch;
    handle->owner = this;
    WVEventSink sink{handle.get(), &Handle::OnEvent};
    dispatch->vtbl->Advise(dispatch, &sink);
    WVSite site{handle.get(), &Handle::OnMessageBox};
    dispatch->vtbl->SetClientSite(dispatch, &site);
    handle_ = std::move(handle);
    return Success();
}

void CompilerControl::Release() {
    if (!handle_) return;
    handle_->owner = nullptr;  // events of the control's end go nowhere
    // The Handle, and the control with it, ends here unless a running Invoke still holds a copy.
    handle_.reset();
}

QVariant CompilerControl::Invoke(int dispid, quint32 flags, const QVariantList& args,
                                 qint32* status, bool bytesResult) {
    // The call keeps both the handle and the control alive, whatever handlers do meanwhile.
    std::shared_ptr<Handle> handle = handle_;
    if (!handle) {
        if (status) *status = WV_E_POINTER;
        return QVariant();
    }
    // Sized before the loop and never grown, so each text buffer that a WVValue points at stays in
    // place until the call returns.
    std::vector<ArgValue> storage(static_cast<size_t>(args.size()));
    std::vector<WVValue> values;
    values.reserve(storage.size());
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The first argument that cannot cross stops the call before the control is reached.
        if (!ToArg(args[i], &storage[static_cast<size_t>(i)])) {
            if (status) *status = WV_DISP_E_TYPEMISMATCH;
            return QVariant();
        }
        values.push_back(storage[static_cast<size_t>(i)].value);
        // A byte-array argument is taken as a name and remembered, so later status lines that
        // quote it decode as a path.
        if (args[i].metaType().id() == QMetaType::QByteArray) {
            handle->RememberName(args[i].toByteArray());
        }
    }
    WVDispatch* d = handle->dispatch;
    d->vtbl->AddRef(d);
    WVValue result{};
    const WVResult rc = d->vtbl->Invoke(d, dispid, flags, values.data(),
                                        static_cast<uint32_t>(values.size()), &result);
    // The answer is converted before ClearValue frees what the control put in it; a failed call
    // answers an invalid QVariant.
    QVariant out = rc == WV_S_OK ? FromResult(result, bytesResult) : QVariant();
    d->vtbl->ClearValue(d, &result);
    d->vtbl->Release(d);
    if (status) *status = rc;
    return out;
}

QVariant CompilerControl::Call(int dispid, const QVariantList& args, qint32* status) {
    return Invoke(dispid, WV_DISPATCH_METHOD, args, status);
}

QVariant CompilerControl::Property(int dispid, qint32* status) {
    return Invoke(dispid, WV_DISPATCH_PROPERTYGET, {}, status);
}

// Asks FromResult for raw bytes, so a name is never decoded as Windows-1252.
QByteArray CompilerControl::NameProperty(int dispid, qint32* status) {
    return Invoke(dispid, WV_DISPATCH_PROPERTYGET, {}, status, true).toByteArray();
}

bool CompilerControl::SetProperty(int dispid, const QVariant& value, qint32* status) {
    // `rc` takes Invoke's status even when the caller passes no pointer, because the answer is
    // read from it.
    qint32 rc = 0;
    Invoke(dispid, WV_DISPATCH_PROPERTYPUT, {value}, &rc);
    if (status) *status = rc;
    return rc == WV_S_OK;
}

int CompilerControl::AnswerMessageBox(const QString& text, const QString& title, quint32 style) {
    return messageBox_ ? messageBox_(text, title, style) : static_cast<int>(MsgResult::OK);
}

MessageBoxRequest CompilerControl::BoxRequest(const QString& text, const QString& title,
                                              quint32 style) {
    MessageBoxRequest request;
    request.text = text;
    // An empty title takes the program's default. Only the information style bit gives an icon;
    // every other style gives none.
    request.title = title.isEmpty() ? Prompter::DefaultTitle() : title;
    request.icon = (style & WV_MB_ICONINFORMATION) ? MsgIcon::Information : MsgIcon::None;
    return request;
}
