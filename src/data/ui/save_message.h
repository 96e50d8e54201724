#pragma once
#include <QString>

#include "data/table_save.h"

namespace tcerj {

// The message box after a save: `sucesso` (caption "Atenção", information
// icon) when everything was saved, otherwise the failures (error icon).
void informaGravacao(const ResultadoGravacao &resultado, const QString &sucesso);

} // namespace tcerj
