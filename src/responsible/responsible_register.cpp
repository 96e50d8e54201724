/*
 * Keeps the responsible-persons register over RESPONSAVEIS: a list, m_lista, loaded whole or by a
 * search, and one open record, m_registro, that is viewed, inserted, altered or deleted through
 * the shared table gateway. Navigation moves in the list and then reopens the record at the new
 * position. insere, altera, grava, cancela and exclui move the state; m_uso holds an object only
 * while the state is not Navegando. Text input is checked against column widths read once from the
 * database's system tables and then cached.
 */
#include "responsible/responsible_register.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "formatting/search_filter.h"
#include "platform/cp1252.h"
#include "data/table_save.h"

namespace tcerj {

namespace {

const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kCodigo = QStringLiteral("CODIGO");

// The list and its two searches.
const QString kSqlLista = QStringLiteral("SELECT * FROM RESPONSAVEIS R ORDER BY R.EMPRESA, R.CODIGO");
const QString kSqlListaPorCodigo =
    QStringLiteral("SELECT * FROM RESPONSAVEIS R WHERE R.CODIGO = :CODIGO ORDER BY R.EMPRESA, R.CODIGO");
// The name search matches anywhere in NOME: the text escapaLike prepares is wrapped in "%", with
// '\\' declared as the escape character. Example: 61 characters, all escaped, take 122, and the
// two "%" bring the pattern to 124.
const QString kSqlListaPorNome = QStringLiteral(
    "SELECT * FROM RESPONSAVEIS R WHERE R.NOME LIKE CAST(:NOME AS VARCHAR(124)) ESCAPE '\\' "
    "ORDER BY R.EMPRESA, R.CODIGO");
// A bare parameter takes the column's width (NOME, 60) and a longer pattern
// would fail the query: the pattern is cast to room for 61 characters all
// escaped and the two "%". Longer texts cannot be part of a name anyway.
constexpr int kMaiorPesquisa = 61;
// CdsResponsavel.
const QString kSqlRegistro =
    QStringLiteral("SELECT * FROM RESPONSAVEIS RS\nWHERE\nEMPRESA =:EMPRESA\nAND CODIGO =:CODIGO");
// Codes are counted over the whole table, not per entity: an empty table gives 1, and a highest
// code of 15 gives 16. The code is only read here, not reserved, which is why grava checks for a
// code taken in the meantime.
const QString kSqlProximoCodigo = QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM RESPONSAVEIS");
// Used by grava after a failed insert, to tell whether the record's code is held by any entity.
const QString kSqlCodigoEmUso = QStringLiteral("SELECT FIRST 1 EMPRESA FROM RESPONSAVEIS WHERE CODIGO = :CODIGO");
const QString kSqlNomeEntidade = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
// The text columns and their widths in characters, as the database declares them.
const QString kSqlLarguras = QStringLiteral(
    "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$CHARACTER_LENGTH IS NOT NULL");

// A signature type with the responsibilities offered for it.
struct Responsabilidades {
  const char *tipo;
  QStringList lista;
};

// Built once, on the first call; its three types are the same as those of tiposAssinatura.
const QList<Responsabilidades> &tabelaResponsabilidades() {
  static const QList<Responsabilidades> t = {
      {"ELABORADO",
       {QStringLiteral("CONTADOR"), QStringLiteral("RESPONSÁVEL PELOS BENS"),
        QStringLiteral("RESP. PELOS BENS ALMOXARIFADO")}},
      {"CONFERIDO",
       {QStringLiteral("SECRETÁRIO DE FINANÇAS"), QStringLiteral("RESPONSÁVEL PELOS CHEQUES"),
        QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"), QStringLiteral("COORD. GERAL ALMOXARIFADO")}},
      {"VISTO", {QStringLiteral("PREFEITO MUNICIPAL"), QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO")}},
  };
  return t;
}

// Maps each text column of RESPONSAVEIS to its declared length in characters. TRIM removes the
// padding of the system-table names, so the keys match plain column names such as "NOME". An empty
// result counts as an error, so callers never check against an empty table of widths.
std::optional<QHash<QString, int>> leLarguras(QSqlDatabase db, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(kSqlLarguras);
  q.bindValue(QStringLiteral(":TABELA"), QStringLiteral("RESPONSAVEIS"));
  if (!q.exec()) {
    *erro = mensagemDoBanco(q.lastError());
    return std::nullopt;
  }
  QHash<QString, int> r;
  while (q.next())
    r.insert(q.value(0).toString(), q.value(1).toInt());
  if (r.isEmpty()) {
    *erro = QStringLiteral("O banco de dados não descreve as colunas da tabela RESPONSAVEIS.");
    return std::nullopt;
  }
  return r;
}

} // namespace

const QStringList &tiposAssinatura() {
  static const QStringList t = {QStringLiteral("ELABORADO"), QStringLiteral("CONFERIDO"), QStringLiteral("VISTO")};
  return t;
}

// Compared exactly, case included. An unknown type gives an empty list.
QStringList responsabilidadesDoTipo(const QString &tipoRelat) {
  for (const Responsabilidades &r : tabelaResponsabilidades())
    if (tipoRelat == QLatin1String(r.tipo))
      return r.lista;
  return {};
}

// Exact match only. Example: "CONTADOR" gives "Aplica-se aos Anexos 2,5,6 e IX". Any other text
// gives an empty note.
QString notaDaResponsabilidade(const QString &tipoResp) {
  static const QString aos = QStringLiteral("Aplica-se aos Anexos ");
  static const QList<QPair<QString, QString>> notas = {
      {QStringLiteral("CONTADOR"), aos + QStringLiteral("2,5,6 e IX")},
      {QStringLiteral("RESPONSÁVEL PELOS BENS"), aos + QStringLiteral("11,12 e 17")},
      {QStringLiteral("RESP. PELOS BENS ALMOXARIFADO"), aos + QStringLiteral("20 e 21")},
      {QStringLiteral("SECRETÁRIO DE FINANÇAS"), aos + QStringLiteral("2,5 e IX")},
      {QStringLiteral("RESPONSÁVEL PELOS CHEQUES"), QStringLiteral("Aplica-se ao Anexo 6")},
      {QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"), aos + QStringLiteral("11,12 e 17")},
      {QStringLiteral("COORD. GERAL ALMOXARIFADO"), aos + QStringLiteral("20 e 21")},
      {QStringLiteral("PREFEITO MUNICIPAL"), aos + QStringLiteral("2,5 e IX")},
      {QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO"), aos + QStringLiteral("11,12,17,20 e 21")},
  };
  for (const auto &[resp, nota] : notas)
    if (resp == tipoResp)
      return nota;
  return {};
}

// Reports the first blank field, in the order entity, name, signature type, post. TIPO_RESP and
// the other fields are not required here.
std::optional<FalhaResponsavel> verificaResponsavel(const EntradaResponsavel &e) {
  if (EM_BRANCO(e.empresa))
    return FalhaResponsavel{CampoResponsavel::Empresa,
                            QStringLiteral("Código da Empresa do Responsável precisa ser Informado!")};
  if (EM_BRANCO(e.nome))
    return FalhaResponsavel{CampoResponsavel::Nome, QStringLiteral("O Nome do Responsável precisa ser Informado!")};
  if (EM_BRANCO(e.tipoRelat))
    return FalhaResponsavel{CampoResponsavel::TipoAssinatura,
                            QStringLiteral("O Tipo de Assinatura precisa ser informado!")};
  if (EM_BRANCO(e.cargo))
    return FalhaResponsavel{CampoResponsavel::Cargo, QStringLiteral("O Cargo precisa ser informado!")};
  return std::nullopt;
}

// The checks run in order, and the first failure is returned. Control characters come first, so
// "José\tSilva" is refused for the tab. Next, any character that does not come back equal after
// conversion to cp1252 and back is refused. Last, the length is compared in QString units, and
// only when largura is positive. Example: 65 characters against 60 reads "no máximo 60 caracteres,
// e o texto informado tem 65". An empty result means the text is accepted.
QString recusaDoTexto(const QString &campo, const QString &valor, int largura) {
  for (const QChar c : valor)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return QStringLiteral("%1 contém um caractere de controle (tabulação, quebra de linha ou outro "
                            "caractere invisível), que o cadastro não guarda.")
          .arg(campo);
  if (deCp1252(paraCp1252(valor)) != valor)
    return QStringLiteral("%1 contém caracteres que o banco de dados não guarda (ele guarda as letras, "
                          "os acentos e os sinais do português).")
        .arg(campo);
  if (largura > 0 && valor.size() > largura)
    return QStringLiteral("%1 aceita no máximo %2 caracteres, e o texto informado tem %3.")
        .arg(campo)
        .arg(largura)
        .arg(valor.size());
  return {};
}

// Built once and shared by the single-record saves and the bulk inserts.
const TableGateway &gatewayResponsaveis() {
  using T = GatewayColumn::Tipo;
  static const TableGateway g(
      QStringLiteral("RESPONSAVEIS"),
      {{kEmpresa, T::Inteiro, true},
       {kCodigo, T::Inteiro, true},
       {QStringLiteral("NOME"), T::Texto},
       {QStringLiteral("CARGO"), T::Texto},
       {QStringLiteral("RG"), T::Texto},
       {QStringLiteral("ORGAO_EXP"), T::Texto},
       {QStringLiteral("CPF"), T::Texto},
       {QStringLiteral("ENDERECO"), T::Texto},
       {QStringLiteral("NUMERO"), T::Texto},
       {QStringLiteral("COMPLEMENTO"), T::Texto},
       {QStringLiteral("BAIRRO"), T::Texto},
       {QStringLiteral("MUNICIPIO"), T::Texto},
       {QStringLiteral("ESTADO"), T::Texto},
       {QStringLiteral("CEP"), T::Texto},
       {QStringLiteral("DDDFONE"), T::Texto},
       {QStringLiteral("FONE"), T::Texto},
       {QStringLiteral("FILIACAO"), T::Texto},
       {QStringLiteral("DATA_INICIO"), T::Data},
       {QStringLiteral("DATA_FIM"), T::Data},
       {QStringLiteral("EMAIL"), T::Texto},
       {QStringLiteral("ATIVO"), T::Texto},
       {QStringLiteral("MATRICULA"), T::Texto},
       {QStringLiteral("TIPO_RESP"), T::Texto},
       {QStringLiteral("TIPO_RELAT"), T::Texto},
       {QStringLiteral("CRC"), T::Texto},
       {QStringLiteral("UF_CRC"), T::Texto}});
  return g;
}

CadastroResponsaveis::CadastroResponsaveis(Tdm &dm) : m_dm(dm) {}

// The widths are cached after the first successful read. A failure leaves the cache empty, so the
// next call reads again. erro is optional.
const QHash<QString, int> *CadastroResponsaveis::larguras(QString *erro) {
  if (!m_larguras) {
    QString falha;
    m_larguras = leLarguras(m_dm.conexao(), &falha);
    if (!m_larguras) {
      if (erro)
        *erro = falha;
      return nullptr;
    }
  }
  return &*m_larguras;
}

// Returns the highest code plus 1, or nullopt with erro set, if erro was given, when there is no
// connection or the query fails.
std::optional<int> CadastroResponsaveis::proximoCodigo(QString *erro) {
  if (!m_dm.conecta()) {
    if (erro)
      *erro = QStringLiteral("Sem conexão com o banco de dados.");
    return std::nullopt;
  }
  QSqlQuery q(m_dm.conexao());
  if (!q.exec(kSqlProximoCodigo) || !q.next()) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return std::nullopt;
  }
  return q.value(0).toInt();
}

// On a failed query the list is closed, so it is not active and navega reloads it next time. After
// a load the list points at its first row.
bool CadastroResponsaveis::carregaLista(QString *erro) {
  if (!m_dm.conecta()) {
    if (erro)
      *erro = QStringLiteral("Sem conexão com o banco de dados.");
    return false;
  }
  QSqlQuery q(m_dm.conexao());
  q.setForwardOnly(true);
  if (!q.exec(kSqlLista)) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    m_lista.fecha();
    return false;
  }
  const bool ok = m_lista.carregaConsulta(q, erro);
  m_lista.primeiro();
  return ok;
}

// A code search needs an integer: " 12 " is trimmed and searched as 12, while "abc" fails before
// any query runs. A name search keeps at most kMaiorPesquisa characters, so that the pattern fits
// its cast.
bool CadastroResponsaveis::pesquisa(OpcaoPesquisa opcao, const QString &texto, QString *erro) {
  if (!m_dm.conecta()) {
    if (erro)
      *erro = QStringLiteral("Sem conexão com o banco de dados.");
    return false;
  }
  QSqlQuery q(m_dm.conexao());
  q.setForwardOnly(true);
  if (opcao == OpcaoPesquisa::Codigo) {
    bool numero = false;
    const int codigo = texto.trimmed().toInt(&numero);
    if (!numero) {
      if (erro)
        *erro = QStringLiteral("Para pesquisar pelo código, informe um número inteiro.");
      return false;
    }
    q.prepare(kSqlListaPorCodigo);
    q.bindValue(QStringLiteral(":CODIGO"), codigo);
  } else {
    q.prepare(kSqlListaPorNome);
    q.bindValue(QStringLiteral(":NOME"),
                QStringLiteral("%") + escapaLike(texto.left(kMaiorPesquisa)) + QStringLiteral("%"));
  }
  if (!q.exec()) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return false;
  }
  const bool ok = m_lista.carregaConsulta(q, erro);
  m_lista.primeiro();
  return ok;
}

// Loads the one record with this entity and code into m_registro and points at it.
bool CadastroResponsaveis::abreRegistro(int empresa, int codigo, QString *erro) {
  if (!m_dm.conecta()) {
    if (erro)
      *erro = QStringLiteral("Sem conexão com o banco de dados.");
    return false;
  }
  QSqlQuery q(m_dm.conexao());
  q.setForwardOnly(true);
  q.prepare(kSqlRegistro);
  q.bindValue(QStringLiteral(":EMPRESA"), empresa);
  q.bindValue(QStringLiteral(":CODIGO"), codigo);
  if (!q.exec()) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return false;
  }
  if (!m_registro.carregaConsulta(q, erro))
    return false;
  m_registro.primeiro();
  return true;
}

// Runs the record query for entity 0 and code 0, which gives m_registro the table's columns;
// insere then appends the new row to it.
bool CadastroResponsaveis::abreVazio(QString *erro) { return abreRegistro(0, 0, erro); }

// A position outside the list changes nothing and counts as success. The list cursor moves first,
// so the highlighted row follows the opened record.
bool CadastroResponsaveis::abreDaLista(int posicao, QString *erro) {
  if (posicao < 0 || posicao >= m_lista.quantidade())
    return true;
  m_lista.vaiPara(posicao);
  bool ok1 = false, ok2 = false;
  const int empresa = m_lista.valor(posicao, kEmpresa).toInt(&ok1);
  const int codigo = m_lista.valor(posicao, kCodigo).toInt(&ok2);
  if (!ok1 || !ok2) {
    if (erro)
      *erro = QStringLiteral("A linha da lista não tem entidade e código.");
    return false;
  }
  return abreRegistro(empresa, codigo, erro);
}

// Loads the list on first use. The list cursor is first moved to the open record's CODIGO, so each
// step starts from what is shown. Moves stop at the ends: on a list of 3 at position 2, Proximo
// gives min(3, 2) = 2 and reopens the same row.
bool CadastroResponsaveis::navega(Navegacao para, QString *erro) {
  if (!m_lista.ativa() && !carregaLista(erro))
    return false;
  if (m_lista.quantidade() == 0)
    return true;
  if (temRegistro())
    m_lista.localiza(kCodigo, valor(kCodigo));
  int pos = m_lista.atual();
  switch (para) {
  case Navegacao::Primeiro: pos = 0; break;
  case Navegacao::Anterior: pos = std::max(pos - 1, 0); break;
  case Navegacao::Proximo: pos = std::min(pos + 1, m_lista.quantidade() - 1); break;
  case Navegacao::Ultimo: pos = m_lista.quantidade() - 1; break;
  }
  return abreDaLista(pos, erro);
}

// m_uso exists only while editing: it is created on leaving Navegando, kept across a change
// between editing states, and released on return.
void CadastroResponsaveis::mudaEstado(Estado e) {
  m_estado = e;
  if (e == Estado::Navegando)
    m_uso.reset();
  else if (!m_uso)
    m_uso.emplace(m_dm);
}

// The code is taken before the empty record opens. The new row holds only CODIGO until grava
// writes the entered fields into it.
bool CadastroResponsaveis::insere(QString *erro) {
  const std::optional<int> codigo = proximoCodigo(erro);
  if (!codigo || !abreVazio(erro))
    return false;
  DataPacketRow linha;
  linha.insert(kCodigo, QString::number(*codigo));
  m_registro.acrescenta(linha);
  mudaEstado(Estado::Incluindo);
  return true;
}

// False with no open record. Calling it again while already editing keeps Incluindo or Alterando
// as it is.
bool CadastroResponsaveis::altera() {
  if (!temRegistro())
    return false;
  if (!editando())
    mudaEstado(Estado::Alterando);
  return true;
}

// Three outcomes: a failure for a field; nullopt with erroBanco set when the database could not
// answer; nullopt with erroBanco empty when the input is accepted. erroBanco must not be null,
// because it is read.
std::optional<FalhaResponsavel> CadastroResponsaveis::confereEntrada(const EntradaResponsavel &e,
                                                                    QString *erroBanco) {
  bool numero = false;
  e.empresa.trimmed().toInt(&numero);
  if (!numero)
    return FalhaResponsavel{CampoResponsavel::Empresa,
                            QStringLiteral("O Código da Empresa deve ser um número inteiro.")};
  const std::optional<QString> entidade = nomeEntidade(e.empresa, erroBanco);
  if (!erroBanco->isEmpty())
    return std::nullopt;
  if (!entidade)
    return FalhaResponsavel{CampoResponsavel::Empresa,
                            QStringLiteral("A entidade %1 não está cadastrada: informe o código de uma entidade "
                                           "existente ou escolha-a na pesquisa de entidades.")
                                .arg(e.empresa.trimmed())};
  const QHash<QString, int> *l = larguras(erroBanco);
  if (!l)
    return std::nullopt;
  // Each field is checked against its own column's width. A column missing from the widths gives
  // 0, which skips the length check.
  const struct {
    CampoResponsavel campo;
    const char *rotulo, *coluna;
    const QString &valor;
  } campos[] = {
      {CampoResponsavel::Nome, "Nome", "NOME", e.nome},
      {CampoResponsavel::Matricula, "Matrícula", "MATRICULA", e.matricula},
      {CampoResponsavel::Cargo, "Cargo", "CARGO", e.cargo},
      {CampoResponsavel::TipoAssinatura, "Tipo de Assinatura", "TIPO_RELAT", e.tipoRelat},
      {CampoResponsavel::Responsabilidade, "Responsabilidade", "TIPO_RESP", e.tipoResp},
  };
  for (const auto &c : campos) {
    const QString recusa = recusaDoTexto(QStringLiteral("O campo %1").arg(QString::fromUtf8(c.rotulo)), c.valor,
                                         l->value(QString::fromLatin1(c.coluna)));
    if (!recusa.isEmpty())
      return FalhaResponsavel{c.campo, recusa};
  }
  return std::nullopt;
}

// Refuses unless a record is open and being edited. Only the columns whose values differ are set
// before the pending changes are saved; on success the register returns to Navegando.
ResultadoRegistro CadastroResponsaveis::grava(const EntradaResponsavel &e) {
  ResultadoRegistro r;
  if (!editando() || !temRegistro()) {
    r.mensagem = QStringLiteral("Não há registro em edição.");
    return r;
  }
  QString erroBanco;
  if (const auto recusa = confereEntrada(e, &erroBanco)) {
    r.mensagem = recusa->mensagem;
    r.campo = recusa->campo;
    return r;
  }
  if (!erroBanco.isEmpty()) {
    r.mensagem = erroBanco;
    return r;
  }
  const QList<QPair<QString, QString>> campos = {
      {kEmpresa, e.empresa.trimmed()},      {QStringLiteral("NOME"), e.nome},
      {QStringLiteral("MATRICULA"), e.matricula}, {QStringLiteral("CARGO"), e.cargo},
      {QStringLiteral("TIPO_RELAT"), e.tipoRelat}, {QStringLiteral("TIPO_RESP"), e.tipoResp}};
  for (const auto &[coluna, valor] : campos)
    if (m_registro.valorAtual(coluna) != valor)
      m_registro.alteraAtual(coluna, valor);
  const ResultadoGravacao g = gravaPendentes(m_dm, m_registro, gatewayResponsaveis());
  if (g.ok()) {
    mudaEstado(Estado::Navegando);
    r.ok = true;
    return r;
  }
  r.mensagem = g.mensagem();
  // A code taken by someone else since "&Inserir": the record takes the next
  // free one, so that the next "&Ok" can succeed.
  if (m_estado == Estado::Incluindo && !g.conexaoPerdida) {
    const QString codigo = valor(kCodigo);
    QSqlQuery q(m_dm.conexao());
    q.prepare(kSqlCodigoEmUso);
    q.bindValue(QStringLiteral(":CODIGO"), codigo.toInt());
    // Only a code that a row now holds gets replaced, and only if a new one can be read. Example:
    // code 15 was taken by another station since "&Inserir", so the highest code is 15 and the
    // record gets 16.
    const bool emUso = q.exec() && q.next();
    q.finish();
    if (emUso) {
      if (const std::optional<int> novo = proximoCodigo()) {
        m_registro.alteraAtual(kCodigo, QString::number(*novo));
        r.mensagem += QStringLiteral("\n\nO código %1 já está em uso: o responsável recebeu o código %2. "
                                     "Confirme com \"Ok\" para gravá-lo.")
                          .arg(codigo)
                          .arg(*novo);
      }
    }
  }
  return r;
}

// Discards every pending change, including a row appended by insere, and returns to browsing.
void CadastroResponsaveis::cancela() {
  m_registro.reverteTudo();
  m_registro.primeiro();
  mudaEstado(Estado::Navegando);
}

// A record still being included exists only in memory, so dropping it is enough.
ResultadoRegistro CadastroResponsaveis::exclui() {
  ResultadoRegistro r;
  if (!temRegistro()) {
    r.mensagem = QStringLiteral("Não há registro para excluir.");
    return r;
  }
  if (m_estado == Estado::Incluindo) {
    cancela(); // nothing of it reached the database
    r.ok = true;
    return r;
  }
  // Pending edits are discarded first, so the deletion is the only change sent. If it fails,
  // reverting brings the row back.
  m_registro.reverteTudo();
  m_registro.apagaAtual();
  const ResultadoGravacao g = gravaPendentes(m_dm, m_registro, gatewayResponsaveis());
  if (!g.ok()) {
    m_registro.reverteTudo();
    m_registro.primeiro();
    r.mensagem = g.mensagem();
    return r;
  }
  mudaEstado(Estado::Navegando);
  r.ok = true;
  return r;
}

// nullopt covers three cases: a non-numeric code, an entity that does not exist, and a database
// error. erro is set only for the database error, which lets confereEntrada tell a missing entity
// from a failed read. On success it returns the entity's NOME.
std::optional<QString> CadastroResponsaveis::nomeEntidade(const QString &empresa, QString *erro) {
  bool numero = false;
  const int codigo = empresa.trimmed().toInt(&numero);
  if (!numero)
    return std::nullopt;
  if (!m_dm.conecta()) {
    if (erro)
      *erro = QStringLiteral("Sem conexão com o banco de dados.");
    return std::nullopt;
  }
  QSqlQuery q(m_dm.conexao());
  q.setForwardOnly(true);
  q.prepare(kSqlNomeEntidade);
  q.bindValue(QStringLiteral(":EMPRESA"), codigo);
  if (!q.exec()) {
    if (erro)
      *erro = mensagemDoBanco(q.lastError());
    return std::nullopt;
  }
  if (!q.next())
    return std::nullopt;
  return q.value(1).toString();
}

} // namespace tcerj
