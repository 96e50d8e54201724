#pragma once
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "data/mem_table.h"
#include "data/table_save.h"
#include "platform/message_types.h"
#include "relationships/court_tables.h"

namespace tcerj {

class Tdm;

// What an operation of the relationship did, and what the window tells the
// user about it, in this order. The relationship shows and asks nothing.
struct ResultadoPlano {
  bool ok = true;
  QList<Message> mensagens;

  void informa(const QString &texto) { mensagens.append({MessageIcon::Information, kCaptionAtencao, texto}); }
  void falha(const QString &texto) {
    ok = false;
    mensagens.append({MessageIcon::Error, kCaptionAtencao, texto});
  }
  void acrescenta(const ResultadoPlano &outro) {
    ok = ok && outro.ok;
    mensagens += outro.mensagens;
  }
};

// The chart-of-accounts relationship: every account of the accounting chart
// (per entity in CONPLA_KVOR, title accounts of the general chart CONPLA with
// EMPRESA 0) related to an account of the court chart. The user edits a
// working copy kept in CONFIG_PLANO_CONTAS_RJ.XML in the tables folder;
// salva() writes it back row by row.
class RelacionamentoPlanoContas : public QObject {
  Q_OBJECT
public:
  static inline const QString kArquivoTrabalho = QStringLiteral("CONFIG_PLANO_CONTAS_RJ.XML");
  static inline const QString kMensagemTabdef = QStringLiteral(
      "Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\n"
      "O seguinte erro ocorreu: Arquivo XML não Encontrado");
  static inline const QString kMensagemTitulo =
      QStringLiteral("CONTAS do Títulos não podem Receber Lançamento.!");
  static inline const QString kMensagemTipoN =
      QStringLiteral("CONTAS do Tipo \"N\" não podem Receber Lançamento.!");
  static inline const QString kMensagemNaoEncontrada =
      QStringLiteral("Conta Não Encontrada no Elenco do TCE-RJ!");
  static inline const QString kMensagemSucesso = QStringLiteral("Alteração Salva Com Sucesso!");
  static inline const QString kPerguntaFiltro =
      QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?");

  // The query that lists the accounts: those of every entity with entries,
  // and the title accounts of the general chart.
  static QString sqlContas();
  static QString arquivoTrabalho(); // tables folder + CONFIG_PLANO_CONTAS_RJ.XML
  static DataPacket tabelaVazia();  // the working table's five columns, no rows
  static bool ehTitulo(const QString &balco); // characters 5 and 6 are "00"

  explicit RelacionamentoPlanoContas(QObject *parent = nullptr);

  MemTable &trabalho() { return m_trabalho; }
  TabelaDoTribunal &plano() { return m_plano; }

  // Runs the query on `db`, merges its rows into the working file (creating
  // it when missing; rows are never removed), loads it sorted by BALCO and
  // then the court chart (its absence is reported). Not ok, with the reason,
  // when the query or the file fails; the working table is then left as the
  // file holds it, when it can be read.
  ResultadoPlano abre(QSqlDatabase db);
  // The query rows into the working table: the row of the same BALCO and
  // EMPRESA takes the database values, a new account is appended.
  static void mescla(MemTable &trabalho, const MemTable &consulta);

  // Writes the working table to its file; the reason on failure.
  ResultadoPlano gravaTrabalho();

  // A posting account whose code is empty or, while the chart file exists,
  // absent from it.
  bool marcada(const DataPacketRow &linha) const;
  // 17 spaces, code, two spaces and the court description; empty when the
  // chart has no such code or its file is missing.
  QString textoDescricao(const QString &codigo) const;
  QString descricao() const { return m_descricao; }

  // F2: not ok, with its message, when the chart file is missing or the row
  // is a title account; not ok without one when there is no such row.
  ResultadoPlano podeProcurar(int posicao) const;
  // The account chosen in the lookup: a TIPO "N" account is refused with its
  // message; otherwise CODIGO_TCE (the code check runs) and SEQ_TCE are set
  // and the working file is saved.
  ResultadoPlano aplicaEscolha(int posicao, const QString &conta, const QString &seq, const QString &tipo);

  // "Mostrar Itens sem Relacionamento": saves first when `salvaAntes` (the
  // window asks kPerguntaFiltro), reloads the working file and shows only
  // the unrelated rows (or all rows). The save's message, then a failure to
  // read the file.
  ResultadoPlano mostraSemRelacionamento(Tdm &dm, bool somenteSem, bool salvaAntes);

  // "&Salvar": saves the working file, then writes to CONPLA_KVOR (EMPRESA > 0)
  // or CONPLA (EMPRESA 0), each row in its own transaction, the CODIGO_TCE and
  // SEQ_TCE that differ from what the window read, of the rows shown and of
  // those edited under the filter: a row the clerk did not change is not
  // written. Rows the database lacks are skipped. The message names every
  // refused row (kMensagemSucesso when none); a failed connection leaves its
  // reasons in the data module's falhas(), before it.
  ResultadoPlano salva(Tdm &dm, const std::function<void(int, int)> &progresso = {});

  // The rows shown with a code, as BALCO/SIGFIS/SEQTCE, written whole.
  bool exporta(const QString &arquivo, QString *erro = nullptr) const;
  // Each file row sets the code of the first working row of its BALCO.
  // -1, with the reason, when the file cannot be read; 0 when the working
  // table or the file has no rows (nothing happens); 1 when done.
  int importa(const QString &arquivo, QString *erro = nullptr);

Q_SIGNALS:
  void descricaoMudou(const QString &texto);
  // The code check found a typed or imported code absent from the court
  // chart (kMensagemNaoEncontrada): the window shows it at once.
  void avisa(const tcerj::Message &mensagem);

private:
  static QString chaveDe(const DataPacketRow &linha); // BALCO and EMPRESA
  void guardaLidos();
  QList<PendingChange> alteracoes() const;
  void limpaSequencia(int posicao);
  void codigoMudou(int posicao, const QString &coluna);
  void setDescricao(const QString &texto);

  MemTable m_trabalho;
  TabelaDoTribunal m_plano{TabelaTribunal::PlanoContas};
  bool m_verificando = false;
  bool m_ultimoEncontrado = true; // the last code check found the code (or could not check)
  QString m_descricao;
  // Each row as the window read it (BALCO and EMPRESA -> row): the database's
  // values for the accounts it lists, the file's for the others; "&Salvar"
  // writes only what differs from it.
  QHash<QString, DataPacketRow> m_lidos;
};

} // namespace tcerj
