#include "responsible/responsible_register.h"

#include <QDate>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "formatting/search_filter.h"
#include "platform/cp1252.h"
#include "platform/file_write.h"
#include "platform/ini_file.h"
#include "responsible/signer_keys.h"
#include "data/table_save.h"

namespace tcerj {

namespace {

const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kCodigo = QStringLiteral("CODIGO");

// The list and its two searches.
const QString kSqlLista = QStringLiteral("SELECT * FROM RESPONSAVEIS R ORDER BY R.EMPRESA, R.CODIGO");
const QString kSqlListaPorCodigo =
    QStringLiteral("SELECT * FROM RESPONSAVEIS R WHERE R.CODIGO = :CODIGO ORDER BY R.EMPRESA, R.CODIGO");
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
const QString kSqlProximoCodigo = QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM RESPONSAVEIS");
const QString kSqlCodigoEmUso = QStringLiteral("SELECT FIRST 1 EMPRESA FROM RESPONSAVEIS WHERE CODIGO = :CODIGO");
const QString kSqlAlgumResponsavel = QStringLiteral("SELECT FIRST 1 CODIGO FROM RESPONSAVEIS");
const QString kSqlEntidades = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
const QString kSqlEntidadeDaInstalacao = QStringLiteral("SELECT EMPRESA FROM CADCLI");
const QString kSqlNomeEntidade = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
const QString kSqlCadastrados = QStringLiteral("SELECT EMPRESA, NOME, TIPO_RELAT, TIPO_RESP FROM RESPONSAVEIS");
// The text columns and their widths in characters, as the database declares them.
const QString kSqlLarguras = QStringLiteral(
    "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$CHARACTER_LENGTH IS NOT NULL");

struct Responsabilidades {
  const char *tipo;
  QStringList lista;
};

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

// A signer kept on the entity's row of TABEMPRESA, for the initial load.
struct SignatarioEntidade {
  const char *nome, *cargo, *tipoRelat, *sufixo, *inicio, *fim;
  bool contador;
};

const SignatarioEntidade kSignatariosEntidade[] = {
    {"NOME_CONT", "CARGO_CONTADOR", "CONTADOR", "_CONT", "INIMANDATO_CONTADOR", "FIMMANDATO_CONTADOR", true},
    {"NOME_TESOU", "CARGO_TESOU", "TESOUREIRO", "_TESOU", "INIMANDATO_TESOUREIRO", "FIMMANDATO_TESOUREIRO", false},
    {"NOME_ORDENA", "CARGO_ORDENA", "ORDENADOR", "_ORDENA", "INIMANDATO_ORDENADOR", "FIMMANDATO_ORDENADOR", false},
    {"NOME_FINAN", "CARGO_FINAN", "FINANÇAS", "_FINAN", "INIMANDATO_FINANCAS", "FIMMANDATO_FINANCAS", false},
    {"NOME_AUTORID", "CARGO_AUTORID", "AUTORIDADE", "_AUTORID", "INIMANDATO_AUTORIDADE", "FIMMANDATO_AUTORIDADE",
     false},
    {"NOME_GESTOR", "CARGO_GESTOR", "AUTORIDADE", "_GESTOR", "INIMANDATO_GESTOR", "FIMMANDATO_GESTOR", false},
};

QString texto(const QSqlQuery &q, const QString &coluna) {
  const QVariant v = q.value(coluna);
  return v.isNull() ? QString() : v.toString();
}

QString data(const QSqlQuery &q, const QString &coluna) {
  const QDate d = q.value(coluna).toDate();
  return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Who a row is, to find a signer already registered: the entity, the name
// without regard to case and spacing, the signature type and responsibility.
QString identidade(const QString &empresa, const QString &nome, const QString &tipoRelat, const QString &tipoResp) {
  const auto norma = [](const QString &t) { return t.simplified().toCaseFolded(); };
  return QStringList{empresa.trimmed(), norma(nome), norma(tipoRelat), norma(tipoResp)}.join(QChar(0));
}

QString identidade(const DataPacketRow &r) {
  return identidade(r.value(kEmpresa), r.value(QStringLiteral("NOME")), r.value(QStringLiteral("TIPO_RELAT")),
                    r.value(QStringLiteral("TIPO_RESP")));
}

// Leaves out the rows whose signer is registered already, or comes earlier
// in `linhas`; returns how many were left out.
int semRepetidos(QSqlDatabase db, QList<DataPacketRow> &linhas, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(kSqlCadastrados)) {
    *erro = mensagemDoBanco(q.lastError());
    return 0;
  }
  QSet<QString> vistos;
  while (q.next())
    vistos.insert(identidade(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString()));
  if (q.lastError().isValid()) {
    *erro = mensagemDoBanco(q.lastError());
    return 0;
  }
  const qsizetype antes = linhas.size();
  linhas.removeIf([&](const DataPacketRow &r) {
    const QString id = identidade(r);
    if (vistos.contains(id))
      return true;
    vistos.insert(id);
    return false;
  });
  return int(antes - linhas.size());
}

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

// The row of a signer of the entity's row; the address number and the
// telephone are taken from the digits of their columns.
DataPacketRow linhaDaEntidade(const QSqlQuery &q, const SignatarioEntidade &s) {
  const QString suf = QString::fromLatin1(s.sufixo);
  const auto col = [&](const char *prefixo) { return texto(q, QString::fromLatin1(prefixo) + suf); };
  const QString endereco = col("END");
  const QString fone = SO_NUMEROS(col("FONE"));
  DataPacketRow r;
  r.insert(kEmpresa, texto(q, kEmpresa));
  r.insert(QStringLiteral("NOME"), texto(q, QString::fromLatin1(s.nome)));
  r.insert(QStringLiteral("CARGO"), texto(q, QString::fromLatin1(s.cargo)));
  r.insert(QStringLiteral("TIPO_RELAT"), QString::fromUtf8(s.tipoRelat));
  r.insert(QStringLiteral("RG"), col("RG"));
  r.insert(QStringLiteral("ORGAO_EXP"), col("RG_EMISSOR"));
  r.insert(QStringLiteral("CPF"), col("CPF"));
  r.insert(QStringLiteral("ENDERECO"), endereco);
  r.insert(QStringLiteral("NUMERO"), DIREITA(SO_NUMEROS(endereco), 4));
  r.insert(QStringLiteral("BAIRRO"), col("BAIRRO"));
  r.insert(QStringLiteral("MUNICIPIO"), col("CIDADE"));
  r.insert(QStringLiteral("ESTADO"), col("UF"));
  // The postal code column holds 8 characters: "28200-000" is kept as its digits.
  r.insert(QStringLiteral("CEP"), SO_NUMEROS(col("CEP")).left(8));
  r.insert(QStringLiteral("DDDFONE"), fone.left(2));
  r.insert(QStringLiteral("FONE"), fone.mid(2, 8));
  r.insert(QStringLiteral("FILIACAO"), col("FILIACAO"));
  r.insert(QStringLiteral("DATA_INICIO"), data(q, QString::fromLatin1(s.inicio)));
  r.insert(QStringLiteral("DATA_FIM"), data(q, QString::fromLatin1(s.fim)));
  r.insert(QStringLiteral("EMAIL"), col("EMAIL"));
  if (s.contador) {
    r.insert(QStringLiteral("CRC"), texto(q, QStringLiteral("CRC_CONT")));
    r.insert(QStringLiteral("UF_CRC"), texto(q, QStringLiteral("UF_CRC_CONT")));
  }
  return r;
}

// Inserts the rows, numbered from the next code, in one transaction of the
// save guard. Empty on success, otherwise the reason (nothing was added).
QString insereTodas(Tdm &dm, QList<DataPacketRow> linhas) {
  TransacaoBanco t(dm);
  if (!t.iniciada())
    return t.erro();
  QSqlQuery q(dm.conexao());
  if (!q.exec(kSqlProximoCodigo) || !q.next())
    return mensagemDoBanco(q.lastError());
  int codigo = q.value(0).toInt();
  q.finish();
  const TableGateway &g = gatewayResponsaveis();
  for (DataPacketRow &linha : linhas) {
    linha.insert(kCodigo, QString::number(codigo++));
    QString erro;
    const auto valores = g.valores(linha, &erro);
    if (!valores) {
      t.desfaz(erro);
      return erro;
    }
    const GatewayResult r = g.insere(dm.conexao(), *valores);
    if (!r.ok) {
      t.desfaz(r.erro);
      if (r.conexaoPerdida)
        dm.descartaConexao();
      return QStringLiteral("%1 (%2): %3").arg(linha.value(QStringLiteral("NOME")), g.descreveChave(linha), r.erro);
    }
  }
  if (!t.commit())
    return t.erro();
  return {};
}

} // namespace

const QStringList &tiposAssinatura() {
  static const QStringList t = {QStringLiteral("ELABORADO"), QStringLiteral("CONFERIDO"), QStringLiteral("VISTO")};
  return t;
}

QStringList responsabilidadesDoTipo(const QString &tipoRelat) {
  for (const Responsabilidades &r : tabelaResponsabilidades())
    if (tipoRelat == QLatin1String(r.tipo))
      return r.lista;
  return {};
}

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

ResultadoCarga CadastroResponsaveis::cargaInicial() {
  ResultadoCarga r;
  if (!m_dm.conecta()) {
    r.erro = QStringLiteral("Sem conexão com o banco de dados.");
    return r;
  }
  QSqlQuery q(m_dm.conexao());
  q.setForwardOnly(true);
  if (!q.exec(kSqlAlgumResponsavel)) {
    r.erro = mensagemDoBanco(q.lastError());
    return r;
  }
  if (q.next())
    return r; // the register is already in use
  QList<DataPacketRow> linhas;
  if (!q.exec(kSqlEntidades)) {
    r.erro = mensagemDoBanco(q.lastError());
    return r;
  }
  while (q.next())
    for (const SignatarioEntidade &s : kSignatariosEntidade)
      if (!EM_BRANCO(texto(q, QString::fromLatin1(s.nome))))
        linhas << linhaDaEntidade(q, s);
  if (q.lastError().isValid()) {
    r.erro = mensagemDoBanco(q.lastError());
    return r;
  }
  q.finish();
  r.repetidos = semRepetidos(m_dm.conexao(), linhas, &r.erro);
  if (!r.ok() || linhas.isEmpty())
    return r;
  // The entity keeps a longer address than the register: the described load
  // takes its beginning.
  const QHash<QString, int> *l = larguras(&r.erro);
  if (!l)
    return r;
  const int endereco = l->value(QStringLiteral("ENDERECO"));
  for (DataPacketRow &linha : linhas)
    if (endereco > 0)
      linha.insert(QStringLiteral("ENDERECO"), linha.value(QStringLiteral("ENDERECO")).left(endereco));
  r.erro = insereTodas(m_dm, linhas);
  if (r.ok())
    r.incluidos = int(linhas.size());
  return r;
}

ResultadoCarga CadastroResponsaveis::importaIni(const QString &arquivoIni) {
  ResultadoCarga r;
  const IniFile ini(arquivoIni);
  const std::optional<QByteArray> conteudo = ini.readAll(&r.erro);
  if (!conteudo || !IniFile::containsSection(*conteudo, kSecaoSignatarios))
    return r;

  // Each row with the keys its name, post and registration came from.
  QList<DataPacketRow> linhas;
  QList<const SignatarioIni *> origens;
  for (const SignatarioIni &s : signatariosIni()) {
    // The values of the same reading whose bytes go back if the commit fails.
    const DadosSignatario d = leSignatario(*conteudo, s);
    if (EM_BRANCO(d.nome))
      continue;
    DataPacketRow linha;
    linha.insert(QStringLiteral("NOME"), d.nome);
    linha.insert(QStringLiteral("CARGO"), d.cargo);
    linha.insert(QStringLiteral("MATRICULA"), d.matricula);
    linha.insert(QStringLiteral("TIPO_RESP"), s.tipoResp);
    linha.insert(QStringLiteral("TIPO_RELAT"), s.tipoRelat);
    linhas << linha;
    origens << &s;
  }
  if (!linhas.isEmpty()) {
    if (!m_dm.conecta()) {
      r.erro = QStringLiteral("Sem conexão com o banco de dados.");
      return r;
    }
    const QHash<QString, int> *l = larguras(&r.erro);
    if (!l)
      return r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
      const SignatarioIni &s = *origens[i];
      for (const auto &[coluna, chave] : {std::pair{QStringLiteral("NOME"), s.chaveNome},
                                          std::pair{QStringLiteral("CARGO"), s.chaveCargo},
                                          std::pair{QStringLiteral("MATRICULA"), s.chaveMatricula}}) {
        const QString recusa =
            recusaDoTexto(QStringLiteral("A chave %1").arg(chave), linhas[i].value(coluna), l->value(coluna));
        if (!recusa.isEmpty()) {
          r.erro = QStringLiteral("Nada foi importado, e o arquivo ficou como estava. %1 Corrija-a na janela "
                                  "de responsáveis do menu \"Cadastro Responsáveis\".")
                       .arg(recusa);
          return r;
        }
      }
    }
  }

  const auto retiraChaves = [&](QString *falha) {
    return ini.removeKeys(kSecaoSignatarios, chavesSignatarios(), falha);
  };
  QString falha;
  if (linhas.isEmpty()) {
    // Posts and registrations without a name: nothing to add, the keys go.
    if (!retiraChaves(&falha))
      r.erro = QStringLiteral("As chaves dos responsáveis não puderam ser retiradas de %1: %2").arg(arquivoIni, falha);
    return r;
  }

  // One transaction for the rows, committed only once the file was written
  // whole without the keys: either both change or neither.
  TransacaoBanco t(m_dm);
  if (!t.iniciada()) {
    r.erro = t.erro();
    return r;
  }
  QSqlQuery q(m_dm.conexao());
  q.setForwardOnly(true);
  if (!q.exec(kSqlEntidadeDaInstalacao)) {
    r.erro = mensagemDoBanco(q.lastError());
    return r;
  }
  if (!q.next() || q.value(0).isNull()) {
    r.erro = QStringLiteral("O cadastro da instalação (CADCLI) não informa a entidade que recebe os "
                            "responsáveis.");
    return r;
  }
  const QString empresa = q.value(0).toString();
  q.finish();
  for (DataPacketRow &linha : linhas)
    linha.insert(kEmpresa, empresa);
  const int repetidos = semRepetidos(m_dm.conexao(), linhas, &r.erro);
  if (!r.ok())
    return r;
  if (!linhas.isEmpty()) {
    r.erro = insereTodas(m_dm, linhas);
    if (!r.ok())
      return r;
  }
  if (!retiraChaves(&falha)) {
    t.desfaz(falha);
    r.erro = QStringLiteral("Nada foi importado: as chaves dos responsáveis não puderam ser retiradas do "
                            "arquivo (%1). O cadastro e o arquivo ficaram como estavam; a importação será "
                            "tentada de novo na próxima abertura.")
                 .arg(falha);
    return r;
  }
  if (!t.commit()) {
    // The rows are gone with the transaction: the keys go back.
    QString devolucao;
    if (writeFileWhole(arquivoIni, *conteudo, &devolucao))
      r.erro = QStringLiteral("Nada foi importado: o banco de dados não confirmou a inclusão (%1). O arquivo "
                              "ficou como estava.")
                   .arg(t.erro());
    else
      r.erro = QStringLiteral("O banco de dados não confirmou a inclusão dos responsáveis (%1), e as chaves "
                              "retiradas do arquivo não puderam ser devolvidas (%2). Informe-os de novo nas "
                              "janelas de responsáveis.")
                   .arg(t.erro(), devolucao);
    return r;
  }
  r.incluidos = int(linhas.size());
  r.repetidos = repetidos;
  return r;
}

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

bool CadastroResponsaveis::abreVazio(QString *erro) { return abreRegistro(0, 0, erro); }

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

void CadastroResponsaveis::mudaEstado(Estado e) {
  m_estado = e;
  if (e == Estado::Navegando)
    m_uso.reset();
  else if (!m_uso)
    m_uso.emplace(m_dm);
}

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

bool CadastroResponsaveis::altera() {
  if (!temRegistro())
    return false;
  if (!editando())
    mudaEstado(Estado::Alterando);
  return true;
}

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

void CadastroResponsaveis::cancela() {
  m_registro.reverteTudo();
  m_registro.primeiro();
  mudaEstado(Estado::Navegando);
}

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
