#pragma once
// What the tests of the court layouts check a group's run with: the run of a
// group's layouts alone, fixed-width expectations and the log entries.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

#include "generation/error_log.h"
#include "generation/generation_run.h"
#include "support/generation_fixture.h"

namespace tcerj::test {

inline QByteArray pad(const QByteArray &s, int largura) { return s.leftJustified(largura, ' ', true); }
inline QByteArray rpad(const QByteArray &s, int largura) { return s.rightJustified(largura, ' ', true); }
inline QByteArray brancos(int largura) { return QByteArray(largura, ' '); }

// Records in a fixed order, for files whose order the query leaves open.
inline QList<QByteArray> ordenadas(QList<QByteArray> linhas) {
  std::sort(linhas.begin(), linhas.end());
  return linhas;
}

// What a run reported: its result, the reason it stopped, the log, the files
// begun and each file's final state.
struct ExecucaoGrupo {
  ResultadoGeracao resultado = ResultadoGeracao::Interrompida;
  QString erro;
  ErrorLog log;
  QStringList iniciados;
  QList<EstadoArquivo> estados;

  // The entries that one layout wrote, in the order they came.
  QList<EntradaErro> entradas(int seq) const {
    QList<EntradaErro> r;
    for (const EntradaErro &e : log.entradas())
      if (e.seq == seq)
        r << e;
    return r;
  }
  const EstadoArquivo *estado(const QString &arquivo) const {
    for (const EstadoArquivo &e : estados)
      if (e.arquivo == arquivo)
        return &e;
    return nullptr;
  }
  QString status(const QString &arquivo) const {
    const EstadoArquivo *e = estado(arquivo);
    return e ? e->status : QString();
  }
};

// A run of the given layouts alone, so that a group's fixtures need only the
// rows its queries read and the other groups' checks stay out of the log.
inline ExecucaoGrupo executaGrupo(InstalacaoGeracao &g, const EntradasGeracao &e, int exercicio,
                                  const QList<Layout> &layouts) {
  ExecucaoGrupo x;
  ObservadorTeste obs;
  GenerationRun run(g.db(), x.log, obs);
  const FimGeracao fim = test::gera(run, e, exercicio, layouts);
  x.resultado = fim.resultado;
  x.erro = erroDe(fim);
  x.iniciados = obs.iniciados;
  x.estados = obs.estados;
  return x;
}

// One log entry of status "E", its texts padded to the log's widths.
inline void esperaEntrada(const EntradaErro &e, int seq, const QString &tipo, const QString &id,
                          const QString &erro, const QString &solucao) {
  EXPECT_EQ(e.seq, seq);
  EXPECT_EQ(e.status, QStringLiteral("E"));
  EXPECT_EQ(e.tipo, tipo.leftJustified(ErrorLog::kLarguraTipo));
  EXPECT_EQ(e.id, id.leftJustified(ErrorLog::kLarguraId));
  EXPECT_EQ(e.erro, erro.leftJustified(ErrorLog::kLarguraErro));
  EXPECT_EQ(e.solucao, solucao);
}

} // namespace tcerj::test
