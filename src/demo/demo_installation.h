#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

namespace tcerj::demo {

struct OpcoesDemo {
  QString destino;          // the folder to create (the program folder of the demo)
  int escala = 1;           // volume multiplier of the routine movement
  bool substituir = false;  // replace an existing, non-empty destination
};

struct ResumoDemo {
  QString destino;          // absolute path of the installation
  QString banco;            // absolute path of KVOR2010.FDB
  QMap<QString, qint64> linhas; // rows written per table
  qint64 msEsquema = 0;     // building the empty database from db/
  qint64 msDados = 0;       // filling it
  qint64 msTotal = 0;
};

// Builds a complete demo installation of the fictional municipality:
//   DIR/KVOR.INI                        section KVOR for a local installation
//   DIR/KVOR_8/ARQ2010/KVOR2010.FDB     the accounting database, exercise 2010
//   DIR/KVOR_8/TABDEF/*.XML             the court's four parameter tables
//   DIR/KVOR_8/TABDEF/rj/Modelo.NN.doc  the Word models of the annexes
// Everything is built in a sibling temporary folder and renamed into place at
// the end, so a failure never leaves a half-built installation at DIR.
// `progresso`, when given, receives one line per step.
bool criaInstalacaoDemo(const OpcoesDemo &opcoes, ResumoDemo *resumo, QString *motivo,
                        const std::function<void(const QString &)> &progresso = {});

// Why `destino` cannot receive an installation (empty when it can).
QString recusaDestino(const QString &destino, bool substituir);

// KVOR.INI of an installation whose program folder is `pastaAbsoluta`
// (forward slashes): the accounting system's section and the signer keys.
QByteArray textoKvorIni(const QString &pastaAbsoluta);

} // namespace tcerj::demo
