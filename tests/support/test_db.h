#pragma once
#include <QString>

#include "platform/database_builder.h"

namespace tcerj::test {

// The login the schema objects belong to.
DatabaseLogin loginPadrao();

// A fresh, empty database built from db/: the template is built once per
// schema version and test run, and each call copies its file into `pasta`
// under `nome`. Returns the path of the copy; fails the test on error.
QString bancoNovo(const QString &pasta, const QString &nome = QStringLiteral("KVOR2010.FDB"));

// The path of the template itself (read-only use).
QString bancoModelo();

} // namespace tcerj::test
