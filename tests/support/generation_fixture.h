#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <ostream>

#include "generation/generation_run.h"
#include "platform/messages.h"
#include "shell/data_module.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

namespace tcerj::test {

// Records what a run reports and cancels after a given number of layouts.
class ObservadorTeste : public ObservadorGeracao {
public:
  void arquivoIniciado(const QString &arquivo, const QString &titulo) override {
    iniciados << arquivo;
    titulos << titulo;
  }
  void arquivoConcluido(const EstadoArquivo &e) override { estados << e; }
  bool podeContinuar() override { return cancelarApos < 0 || estados.size() < cancelarApos; }
  // Stops inside the layout of file `pararEm` at its record `pararNoRegistro`.
  bool registrosEscritos(qint64 quantidade) override {
    registros = quantidade;
    return !(iniciados.value(iniciados.size() - 1) == pararEm && quantidade >= pararNoRegistro);
  }
  QStringList iniciados, titulos;
  QList<EstadoArquivo> estados;
  int cancelarApos = -1;
  QString pararEm;
  qint64 pararNoRegistro = 0;
  qint64 registros = 0; // of the last file
};

// Runs as a front end does: the end message is shown (the tests' recorder
// takes it) and the end report returned.
FimGeracao gera(GenerationRun &run, const EntradasGeracao &e, int mexer);
FimGeracao gera(GenerationRun &run, const EntradasGeracao &e, int mexer, const QList<Layout> &layouts);
FimGeracao gera(GenerationRun &run, const EntradasGeracao &e, int mexer, const QList<EntradaRegistro> &passos);
// A run made for the call alone.
inline FimGeracao gera(GenerationRun &&run, const EntradasGeracao &e, int mexer, const QList<Layout> &layouts) {
  return gera(run, e, mexer, layouts);
}

// What the generation window's controls hold, as the clerk types it.
struct Controles {
  QString cboMes, edNome, edCPF, evDtInicio, cbAto, edCaminho, edEmpresa, lblNome, edUnidade;
};
inline Controles controles(const EntradasGeracao &e) {
  return {textoDoPeriodo(e.mes),
          e.nome,
          e.cpf,
          e.inicioMandato ? e.inicioMandato->toString(QStringLiteral("dd/MM/yyyy")) : QString(),
          e.ato,
          e.caminho,
          e.empresa ? QString::number(*e.empresa) : QString(),
          e.nomeEmpresa,
          e.unidade};
}

// The error that stopped a run (its end message), empty when none did.
inline QString erroDe(const FimGeracao &fim) {
  return fim.resultado == ResultadoGeracao::Interrompida || fim.resultado == ResultadoGeracao::ArquivoNaoGravado
             ? fim.mensagem.text
             : QString();
}

// A local installation with an open database, the four court tables and an
// output folder; inputs that pass every check.
class InstalacaoGeracao {
public:
  InstalacaoGeracao();
  QSqlDatabase db() { return dm.conexao(); }
  void executa(const QString &sql);                 // fails the test on error
  void escreveTabelasCorte();                       // the four XML files (tiny)
  EntradasGeracao entradas() const;
  QString saida() const { return inst.pasta() + QStringLiteral("saida/"); }
  QByteArray arquivo(const QString &nome) const;    // output file bytes (empty if missing)
  QList<QByteArray> linhas(const QString &nome) const; // records without CR LF

  Instalacao inst;
  RecordingPresenter mensagens;
  Tdm dm;
};

} // namespace tcerj::test

namespace tcerj {
// A test compares how a run ended with the kind it expects.
inline bool operator==(const FimGeracao &fim, ResultadoGeracao r) { return fim.resultado == r; }
inline void PrintTo(const FimGeracao &fim, std::ostream *os) {
  *os << "resultado " << int(fim.resultado) << ": " << fim.mensagem.text.toStdString();
}
inline void PrintTo(ResultadoGeracao r, std::ostream *os) { *os << "resultado " << int(r); }
} // namespace tcerj
