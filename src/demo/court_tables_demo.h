#pragma once
#include <QList>
#include <QString>

#include "data/data_packet.h"

namespace tcerj::demo {

// The court's four parameter tables as the demo installs them in TABDEF.
// Their content is invented for the demo municipality but shaped like the
// court's: a chart of accounts with title ("N") and posting ("S") accounts
// numbered by SEQ, 4-digit funding sources, and 8-digit revenue and expense
// items whose grouping items carry TIPO "0".

struct ContaDoTribunal {
  QString conta;
  QString descricao;
  QString tipo; // "S" posting, "N" title
  QString seq;
};

struct FonteDoTribunal {
  QString codigo;
  QString descricao;
};

struct ItemDoTribunal {
  QString ano; // edition of the table (revenue items only)
  QString codigo;
  QString descricao;
  QString tipo; // "0" grouping, "1" posting, "2" other
};

const QList<ContaDoTribunal> &planoDeContasDoTribunal();
const QList<FonteDoTribunal> &fontesDoTribunal();
const QList<ItemDoTribunal> &itensDeReceitaDoTribunal();
const QList<ItemDoTribunal> &itensDeDespesaDoTribunal();

// SEQ of a court account; empty when the chart has no such CONTA.
QString seqDaContaDoTribunal(const QString &conta);

// The edition of the revenue table that the program shows; the file also
// holds an older one.
inline constexpr const char *kEdicaoReceita = "2008";
inline constexpr const char *kEdicaoReceitaAntiga = "2002";

DataPacket pacotePlanoContasRj();
DataPacket pacoteFonteRecursoRj();
DataPacket pacoteEspReceitaRj();
DataPacket pacoteEspDespesaRj();

// Writes PLANO_CONTAS_RJ.XML, FONTE_RECURSO_RJ.XML, ESP_RECEITA_RJ.XML and
// ESP_DESPESA_RJ.XML into `pastaTabdef` (which must exist).
bool escreveTabelasDoTribunal(const QString &pastaTabdef, QString *motivo);

} // namespace tcerj::demo
