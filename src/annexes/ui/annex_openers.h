#pragma once
#include <QString>

#include "annexes/annex_catalogue.h"

class QWidget;

namespace tcerj {

// How the catalogue opens the report of one of its rows: creates the model's
// window with the catalogue's context, shows it modally and releases it (or
// prints at once). `catalogo` is the parent of what it shows.
using AbreAnexo = void (*)(const ContextoAnexo &contexto, QWidget *catalogo);

// The opener of a report row, by its MODELO ("MODELO 6", "Quadro A");
// nullptr for a row whose window is not in the program ("Relátorio Não
// Disponível!"). The table is in annex_openers.cpp.
AbreAnexo abridorDoAnexo(const QString &modelo);

// Tests put a recorder in a row's place; returns the opener it replaces.
AbreAnexo trocaAbridorDoAnexo(const QString &modelo, AbreAnexo abridor);

} // namespace tcerj
