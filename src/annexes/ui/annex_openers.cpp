// The one place where the annex catalogue learns which window opens each of
// its report rows.
//
// To add a report window to the catalogue:
//   1. define its opener in the window's own .cpp, in namespace tcerj:
//        void abreModelo11(const ContextoAnexo &contexto, QWidget *catalogo) {
//          auto *w = new TfrmModelo11(contexto, catalogo); // WA_DeleteOnClose
//          w->REFERENCIA = contexto.MesRef;
//          w->exec();
//        }
//   2. replace the row's nullptr below by the opener's name (the opener is
//      declared here already, so nothing else changes in this file).
// The rows follow the catalogue's order, one line each with a blank line
// between them, so that windows built side by side merge without touching
// each other's lines.
#include "annexes/ui/annex_openers.h"

#include <QHash>

namespace tcerj {

void abreModelo2(const ContextoAnexo &, QWidget *);
void abreModelo5(const ContextoAnexo &, QWidget *);
void abreModelo6(const ContextoAnexo &, QWidget *);
void abreModelo11(const ContextoAnexo &, QWidget *);
void abreModelo12(const ContextoAnexo &, QWidget *);
void abreModelo17(const ContextoAnexo &, QWidget *);
void abreModelo18(const ContextoAnexo &, QWidget *);
void abreModelo20(const ContextoAnexo &, QWidget *);
void abreModelo21(const ContextoAnexo &, QWidget *);
void abreAnexoIX(const ContextoAnexo &, QWidget *);
void abreQuadroEducacao(const ContextoAnexo &, QWidget *);
void abreQuadroA(const ContextoAnexo &, QWidget *);

namespace {
QHash<QString, AbreAnexo> &abridores() {
  static QHash<QString, AbreAnexo> tabela = {
    {QStringLiteral("MODELO 2"), abreModelo2},

    {QStringLiteral("MODELO 5"), abreModelo5},

    {QStringLiteral("MODELO 6"), abreModelo6},

    {QStringLiteral("MODELO 11"), abreModelo11},

    {QStringLiteral("MODELO 12"), abreModelo12},

    {QStringLiteral("MODELO 17"), abreModelo17},

    {QStringLiteral("MODELO 18"), abreModelo18},

    {QStringLiteral("MODELO 20"), abreModelo20},

    {QStringLiteral("MODELO 21"), abreModelo21},

    {QStringLiteral("ANEXO IX"), abreAnexoIX},

    {QStringLiteral("Quadro"), abreQuadroEducacao},

    {QStringLiteral("Quadro A"), abreQuadroA},
  };
  return tabela;
}
} // namespace

AbreAnexo abridorDoAnexo(const QString &modelo) { return abridores().value(modelo, nullptr); }

AbreAnexo trocaAbridorDoAnexo(const QString &modelo, AbreAnexo abridor) {
  const AbreAnexo antes = abridorDoAnexo(modelo);
  abridores().insert(modelo, abridor);
  return antes;
}

} // namespace tcerj
