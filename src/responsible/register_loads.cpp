// The register's two loads: the first opening's signers from the entities'
// rows, and the signers an older version kept in KVOR.INI, each all or
// nothing and never adding a signer the register holds already.
#include "responsible/responsible_register.h"

#include <QDate>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "data/table_save.h"
#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "platform/file_write.h"
#include "platform/ini_file.h"
#include "responsible/signer_keys.h"

namespace tcerj {

namespace {

const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kCodigo = QStringLiteral("CODIGO");

const QString kSqlAlgumResponsavel = QStringLiteral("SELECT FIRST 1 CODIGO FROM RESPONSAVEIS");
const QString kSqlEntidades = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
const QString kSqlEntidadeDaInstalacao = QStringLiteral("SELECT EMPRESA FROM CADCLI");
const QString kSqlCadastrados = QStringLiteral("SELECT EMPRESA, NOME, TIPO_RELAT, TIPO_RESP FROM RESPONSAVEIS");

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

} // namespace

QString CadastroResponsaveis::insereTodas(QList<DataPacketRow> linhas) {
  Tdm &dm = m_dm;
  TransacaoBanco t(dm);
  if (!t.iniciada())
    return t.erro();
  QString erro;
  const std::optional<int> proximo = proximoCodigo(&erro);
  if (!proximo)
    return erro;
  int codigo = *proximo;
  const TableGateway &g = gatewayResponsaveis();
  for (DataPacketRow &linha : linhas) {
    linha.insert(kCodigo, QString::number(codigo++));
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
  r.erro = insereTodas(linhas);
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

  // Each row with the keys its name, post and registration came from: the
  // values of the same reading whose bytes go back if the commit fails.
  QList<const SignatarioIni *> origens;
  QList<DataPacketRow> linhas = responsaveisDoIni(*conteudo, &origens);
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
    r.erro = insereTodas(linhas);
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

} // namespace tcerj
