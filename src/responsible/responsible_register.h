#pragma once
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
enum class CampoResponsavel { Empresa, Nome, TipoAssinatura, Cargo };
struct FalhaResponsavel {
  CampoResponsavel campo;
  QString mensagem;
};
std::optional<FalhaResponsavel> verificaResponsavel(const EntradaResponsavel &e);

// RESPONSAVEIS as the register writes it: by key (EMPRESA, CODIGO), texts cut
// to the columns' widths.
const TableGateway &gatewayResponsaveis();

// A load that adds rows at opening.
struct ResultadoCarga {
  int incluidos = 0;
  QString erro; // why nothing was added (or, for the INI, why the keys stayed); empty on success
  bool ok() const { return erro.isEmpty(); }
};

enum class OpcaoPesquisa { Codigo, Descricao };
enum class Navegacao { Primeiro, Anterior, Proximo, Ultimo };

// The outcome of a save or a delete.
struct ResultadoRegistro {
  bool ok = false;
  QString mensagem; // for the user, when !ok
};

class CadastroResponsaveis {
public:
  enum class Estado { Navegando, Alterando, Incluindo };

  explicit CadastroResponsaveis(Tdm &dm);
  CadastroResponsaveis(const CadastroResponsaveis &) = delete;
  CadastroResponsaveis &operator=(const CadastroResponsaveis &) = delete;

  // Opening, step 1: when RESPONSAVEIS has no row at all, one row per signer
  // named on each entity of TABEMPRESA (accountant, treasurer, authorizing
  // officer, finance, authority, manager). All rows in one transaction: on a
  // failure none is added and `erro` says why.
  ResultadoCarga cargaInicial();
  // Opening, step 2: the signers that the small windows left in the file's
  // section DUVUD become rows of the installation's entity (CADCLI.EMPRESA),
  // in one transaction, and their keys are removed from the file; every other
  // byte of it stays. On a failure nothing is added and the keys stay, so
  // the next opening tries again.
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
  // On a failure the record stays in edit with its values; an insert whose
  // code was taken meanwhile gets the next free code.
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
  void mudaEstado(Estado e);

  Tdm &m_dm;
  MemTable m_lista;
  MemTable m_registro;
  Estado m_estado = Estado::Navegando;
  std::optional<ConexaoEmUso> m_uso; // while a record is in edit
};

} // namespace tcerj
