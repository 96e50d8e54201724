#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "data/mem_table.h"
#include "data/shared_connection.h"
#include "data/table_gateway.h"
#include "platform/message_types.h"

namespace tcerj {

// How a window's pending edits reach the database.
enum class ModoGravacao {
  TransacaoUnica, // all rows or none: any failure rolls everything back
  PorLinha,       // each row in its own transaction: a refused row does not stop the others
};

// What became of one pending row.
struct ResultadoLinha {
  enum class Situacao {
    Gravada,    // written (and, for TransacaoUnica, committed with the others)
    SemLinha,   // an update or delete found no row and the options say to go on
    Recusada,   // the database refused it; `erro` says why
    Desfeita,   // accepted, but the transaction it was in was rolled back
  };
  int id = -1; // PendingChange::id
  RowState estado = RowState::Unchanged;
  QString descricao; // the row's key as the user reads it ("BALCO 111100, EMPRESA 1")
  Situacao situacao = Situacao::Desfeita;
  QString erro;
};

struct ResultadoGravacao {
  ModoGravacao modo = ModoGravacao::TransacaoUnica;
  QList<ResultadoLinha> linhas; // in the order the rows were applied
  QString erroGeral;            // the transaction's own failure (start, commit, lost connection)
  bool conexaoPerdida = false;

  bool ok() const; // every row saved (or skipped as allowed) and nothing else failed
  int gravadas() const;
  // The text for the user: which rows failed and why, and that the edits not
  // saved are still pending on the screen. Empty when ok().
  QString mensagem() const;
  // The message after the save: `sucesso` (caption "Atenção", information
  // icon) when everything was saved, otherwise mensagem() (error icon).
  Message mensagemFinal(const QString &sucesso) const;
};

struct OpcoesGravacao {
  ModoGravacao modo = ModoGravacao::TransacaoUnica;
  // An update or delete that finds no row is skipped (SemLinha) instead of
  // refused: for working tables that hold rows the database no longer has.
  bool ignoraAusentes = false;
  // After each row: rows done and the total (the wait window's bar).
  std::function<void(int feitas, int total)> progresso;
};

// Which gateway writes a row (a window may write to two tables, chosen per row).
// nullptr refuses the row.
using EscolheGateway = std::function<const TableGateway *(const PendingChange &)>;

// Applies the table's pending edits (MemTable::pendentes: deletions, then
// changes, then insertions) through the gateway on the shared connection, in
// the guard of TransacaoBanco. Rows that reached the database are confirmed in
// the table; every other edit stays pending and visible. Nothing is shown: the
// window reports the result (data/ui/save_message.h).
ResultadoGravacao gravaPendentes(ConexaoCompartilhada &dm, MemTable &tabela, const TableGateway &gateway,
                                 const OpcoesGravacao &opcoes = {});
// The same over a chosen list of rows (for a window that writes rows it did
// not edit, such as every row shown), each written by the gateway chosen for it.
ResultadoGravacao gravaLinhas(ConexaoCompartilhada &dm, MemTable &tabela, const QList<PendingChange> &linhas,
                              const EscolheGateway &gateway, const OpcoesGravacao &opcoes = {});

} // namespace tcerj
