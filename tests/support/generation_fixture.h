#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "generation/generation_run.h"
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
