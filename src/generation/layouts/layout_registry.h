#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "generation/layout.h"

namespace tcerj {

// One row of the court's table of layouts, with its layout when built.
struct EntradaRegistro {
  int posicao = 0;   // place in the run (1 to 44)
  QString titulo;    // heading shown while it is written
  QString arquivo;
  int numero = 0;    // the court's layout number
  std::shared_ptr<const Layout> layout; // null: not built
};

// The 44 rows in the run's order. The table is the one source of each
// layout's heading and file: a built layout names its row by its court
// number (and `Layout::ocorrencia` where the table repeats a number), and the
// registry fills them in. An inconsistent registry (a built layout that the
// table lacks, one built twice, a heading or file it names that differs from
// its row) throws std::logic_error: it is a fault of the program.
const QList<EntradaRegistro> &registroDeLayouts();
// The same check over given groups (for tests).
QList<EntradaRegistro> registroDe(const QList<QList<Layout>> &construidos);

// A group of built layouts with the heading and file of their rows (throws
// like the registry for a layout the table lacks or that differs from its row).
QList<Layout> comTituloEArquivo(QList<Layout> grupo);
// The row of a court number (throws when the table lacks it).
const EntradaRegistro &linhaDoRegistro(int numero, int ocorrencia = 1);

// The built layouts, in the run's order.
const QList<Layout> &layoutsDaGeracao();

} // namespace tcerj
