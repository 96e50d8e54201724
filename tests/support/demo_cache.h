#pragma once
#include <QString>

#include "demo/demo_installation.h"

namespace tcerj::test {

// A copy of the demo installation (scale 1 unless `escala` says) at
// `destino`, which must not exist yet. The demo itself is built once per code version and kept under
// the tests' work folder, so that the many test processes of a run share it.
// Returns false with the reason on failure.
bool copiaDemo(const QString &destino, demo::ResumoDemo *resumo, QString *motivo, int escala = 1);

} // namespace tcerj::test
