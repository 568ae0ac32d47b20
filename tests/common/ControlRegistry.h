#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "TestEnv.h"

// A registry, in a fresh folder, naming `library` for the compiler control's ProgID (point
// WVCOMP_REGISTRY at it).
inline QString WriteControlRegistry(const QString& library) {
    const QString file = TestEnv::NewTempDir() + QStringLiteral("/reg.ini");
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[ProgID\\WVCOMP.WVCompCtrl.1]\nCLSID={2CBCDA07-F24E-11D1-BB99-444553540000}\n\n"
        "[CLSID\\{2CBCDA07-F24E-11D1-BB99-444553540000}]\nInprocServer32=" +
        library.toUtf8() + "\n");
    return file;
}
