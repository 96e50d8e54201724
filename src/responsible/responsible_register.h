#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/mem_table.h"
#include "data/table_gateway.h"
#include "shell/data_module.h"

namespace tcerj {

// The register of the persons who sign the municipal reports (table
// RESPONSAVEIS), without its window: the opening loads, the list and its
// search, the one record shown or edited (CdsResponsavel) and its saves.

// "ELABORADO", "CONFERIDO", "VISTO".
const QStringList &tiposAssinatura();
// The responsibilities offered for a signature type, in order; none for any
// other text.
QStringList responsabilidadesDoTipo(const QString &tipoRelat);
// Which annexes a responsibility signs ("Aplica-se aos Anexos 20 e 21"); empty
// for any other text.
QString notaDaResponsabilidade(const QString &tipoResp);

// What the window has typed, as the columns it edits.
struct EntradaResponsavel {
  QString empresa;
  QString nome;
  QString matricula;
  QString cargo;
  QString tipoRelat;
  QString tipoResp;
};

// The checks of "&Ok", in order; the first that fails, with its message and
// the field to focus.
enum class CampoResponsavel { Empresa, Nome, Matricula, Cargo, TipoAssinatura, Responsabilidade };
struct FalhaResponsavel {
  CampoResponsavel campo;
  QString mensagem;
};
std::optional<FalhaResponsavel> verificaResponsavel(const EntradaResponsavel &e);

// Why `valor` cannot be kept in a text column of `largura` characters (empty
// when it can): a control character (tab, line break...), a character the
// database's code page 1252 lacks, or more characters than the column holds.
// `campo` names the field in the message.
QString recusaDoTexto(const QString &campo, const QString &valor, int largura);

// RESPONSAVEIS as the register writes it: by key (EMPRESA, CODIGO). The texts
// are checked against the columns before (recusaDoTexto), never cut here;
// the initial load cuts the entity's longer address to ENDERECO.
const TableGateway &gatewayResponsaveis();

// A load that adds rows at opening.
struct ResultadoCarga {
  int incluidos = 0;
  int repetidos = 0; // signers left out: already registered (same entity, name and role)
  QString erro;      // why nothing was added and nothing changed; empty on success
  bool ok() const { return erro.isEmpty(); }
};

enum class OpcaoPesquisa { Codigo, Descricao };
enum class Navegacao { Primeiro, Anterior, Proximo, Ultimo };

// The outcome of a save or a delete.
struct ResultadoRegistro {
  bool ok = false;
  QString mensagem; // for the user, when !ok
  // When what was typed was refused before the database (an entity that does
  // not exist, a text the column cannot hold): the field to correct.
  std::optional<CampoResponsavel> campo;
};

class CadastroResponsaveis {
public:
  enum class Estado { Navegando, Alterando, Incluindo };

  explicit CadastroResponsaveis(Tdm &dm);
  CadastroResponsaveis(const CadastroResponsaveis &) = delete;
  CadastroResponsaveis &operator=(const CadastroResponsaveis &) = delete;

  // Opening, step 1: when RESPONSAVEIS has no row at all, one row per signer
  // named on each entity of TABEMPRESA (accountant, treasurer, authorizing
  // officer, finance, authority, manager); a person named twice for one
  // entity in the same role (authority and manager) gives one row. All rows
  // in one transaction: on a failure none is added and `erro` says why.
  ResultadoCarga cargaInicial();
  // Opening, step 2: the signers that the small windows left in the file's
  // section DUVUD become rows of the installation's entity (CADCLI.EMPRESA)
  // and their keys are removed from the file; every other byte of it stays.
  // A signer already registered for that entity with the same name (case and
  // spacing aside) and role (TIPO_RELAT and TIPO_RESP) is not added again.
  // All or nothing: the rows are committed only after the file was written
  // whole without the keys. A value the column cannot hold, a database
  // failure or a file that cannot be written (full or read-only disk) adds
  // nothing and leaves the file as it was, and `erro` says why; the next
  // opening tries again.
  ResultadoCarga importaIni(const QString &arquivoIni);

  // The highest code in use plus one (1 for an empty table): codes are
  // unique over the whole table.
  std::optional<int> proximoCodigo(QString *erro = nullptr);

  // cdsLista: every row by entity and code, or those the search finds: by
  // code (the text must be a whole number) or by any part of the name, with
  // the case as typed.
  MemTable &lista() { return m_lista; }
  bool carregaLista(QString *erro = nullptr);
  bool pesquisa(OpcaoPesquisa opcao, const QString &texto, QString *erro = nullptr);

  // CdsResponsavel: at most one record.
  MemTable &registro() { return m_registro; }
  bool temRegistro() const { return m_registro.quantidade() > 0; }
  QString valor(const QString &coluna) const { return m_registro.valorAtual(coluna); }
  bool abreRegistro(int empresa, int codigo, QString *erro = nullptr);
  bool abreDaLista(int posicao, QString *erro = nullptr);
  // Moves the list from the record shown and shows the record reached
  // (loading the list first when it is closed). False only on an error.
  bool navega(Navegacao para, QString *erro = nullptr);

  Estado estado() const { return m_estado; }
  bool editando() const { return m_estado != Estado::Navegando; }
  // "&Inserir": an empty record with the next code.
  bool insere(QString *erro = nullptr);
  // "&Alterar": false when no record is shown.
  bool altera();
  // "&Ok" after the checks: the entries go into the record and are saved.
  // Refused before the database, with the field named (`campo`): an entity
  // that TABEMPRESA lacks, a text its column cannot hold (recusaDoTexto,
  // widths as the database declares them). On a failure the record stays in
  // edit with its values; an insert whose code was taken meanwhile gets the
  // next free code.
  ResultadoRegistro grava(const EntradaResponsavel &e);
  // "&Cancelar": the record goes back to what was read (none after an insert).
  void cancela();
  // "&Excluir": deletes the record shown.
  ResultadoRegistro exclui();

  // The entity's name; nullopt when there is none with that code (or the
  // text is not a code). `erro` is set when the database failed.
  std::optional<QString> nomeEntidade(const QString &empresa, QString *erro = nullptr);

private:
  bool abreVazio(QString *erro);
  // The widths of RESPONSAVEIS' text columns, read once from the database.
  const QHash<QString, int> *larguras(QString *erro);
  // Inserts the rows, numbered from the next code, in one transaction of the
  // save guard. Empty on success, otherwise the reason (nothing was added).
  QString insereTodas(QList<DataPacketRow> linhas);
  std::optional<FalhaResponsavel> confereEntrada(const EntradaResponsavel &e, QString *erroBanco);
  void mudaEstado(Estado e);

  Tdm &m_dm;
  MemTable m_lista;
  MemTable m_registro;
  Estado m_estado = Estado::Navegando;
  std::optional<ConexaoEmUso> m_uso; // while a record is in edit
  std::optional<QHash<QString, int>> m_larguras;
};

} // namespace tcerj
