// The register of signers without its window: the opening loads (entities,
// KVOR.INI), the next code, the list's searches and the signatures the annex
// reports read, on a real database.
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "responsible/report_signers.h"
#include "responsible/responsible_register.h"
#include "responsible/signer_keys.h"
#include "shell/configuration.h"
#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/faulty_folder.h"
#include "support/installation.h"
#include "support/recording_presenter.h"

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace tcerj;

// Mounts of these tests stay inside this process.
[[maybe_unused]] const bool g_namespace = test::mountNamespacePrivate();

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

class Cadastro : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dm.conecta()); }
  void executa(const QString &sql) {
    QSqlQuery q(dm.conexao());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // "EMPRESA|CODIGO|col1|col2..." per row, by code; NULL as "-".
  QStringList linhas(const QStringList &colunas) {
    QSqlQuery q(dm.conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT EMPRESA, CODIGO, %1 FROM RESPONSAVEIS ORDER BY CODIGO")
                           .arg(colunas.join(QStringLiteral(", ")))))
        << q.lastError().text().toStdString();
    QStringList r;
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < colunas.size() + 2; ++i)
        c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  QByteArray arquivo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }

  test::Instalacao inst;
  test::RecordingPresenter mensagens;
  Tdm dm;
};

} // namespace

TEST_F(Cadastro, TheInitialLoadTurnsTheEntitiesSignersIntoRows) {
  executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, RG_CONT, RG_EMISSOR_CONT, "
              "CPF_CONT, END_CONT, BAIRRO_CONT, CIDADE_CONT, UF_CONT, CEP_CONT, FONE_CONT, FILIACAO_CONT, "
              "EMAIL_CONT, CRC_CONT, UF_CRC_CONT, INIMANDATO_CONTADOR, FIMMANDATO_CONTADOR, "
              "NOME_TESOU, CARGO_TESOU, FONE_TESOU, NOME_ORDENA) VALUES (1, 'PREFEITURA', 'JOÃO DA SILVA', "
              "'Contador', '12.345.678-9', 'IFP', '123.456.789-09', "
              "'Rua das Flores, 1234 - apartamento 301, Condomínio Jardim', 'Centro', 'Macaé', 'RJ', "
              "'28200-000', '(22) 2741-1234', 'José e Maria', 'joao@example.org', '012345/O-5', 'RJ', "
              "'2009-01-01', '2012-12-31', 'ANA TESOUREIRA', 'Tesoureira', '22 99876-5432', '   ')"));
  executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_GESTOR, CARGO_GESTOR, NOME_FINAN) "
            "VALUES (2, 'CAMARA', 'PEDRO GESTOR', 'Presidente', 'CARLA FINANÇAS')"));

  CadastroResponsaveis c(dm);
  const ResultadoCarga r = c.cargaInicial();
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(r.incluidos, 4);
  // Consecutive codes over the whole table; TIPO_RESP stays empty; the blank
  // authorizing officer is left out.
  EXPECT_EQ(linhas({QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("TIPO_RELAT"),
                    QStringLiteral("TIPO_RESP"), QStringLiteral("MATRICULA")}),
            (QStringList{u("1|1|JOÃO DA SILVA|Contador|CONTADOR|-|-"),
                         u("1|2|ANA TESOUREIRA|Tesoureira|TESOUREIRO|-|-"),
                         u("2|3|CARLA FINANÇAS|-|FINANÇAS|-|-"),
                         u("2|4|PEDRO GESTOR|Presidente|AUTORIDADE|-|-")}));
  // The accountant's other columns: the address cut to its 50 characters, the
  // house number and the telephone from the digits, the postal code's digits.
  EXPECT_EQ(linhas({QStringLiteral("RG"), QStringLiteral("ORGAO_EXP"), QStringLiteral("CPF"),
                    QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"),
                    QStringLiteral("MUNICIPIO"), QStringLiteral("ESTADO"), QStringLiteral("CEP"),
                    QStringLiteral("DDDFONE"), QStringLiteral("FONE"), QStringLiteral("FILIACAO"),
                    QStringLiteral("DATA_INICIO"), QStringLiteral("DATA_FIM"), QStringLiteral("EMAIL"),
                    QStringLiteral("CRC"), QStringLiteral("UF_CRC")})
                .value(0),
            u("1|1|12.345.678-9|IFP|123.456.789-09|Rua das Flores, 1234 - apartamento 301, Condomínio|"
              "4301|Centro|Macaé|RJ|28200000|22|27411234|José e Maria|2009-01-01|2012-12-31|"
              "joao@example.org|012345/O-5|RJ"));
  // The treasurer: an eleven-digit phone keeps 8 digits after the area code;
  // no professional registration outside the accountant.
  EXPECT_EQ(linhas({QStringLiteral("DDDFONE"), QStringLiteral("FONE"), QStringLiteral("CRC")}).value(1),
            u("1|2|22|99876543|-"));

  // A register in use is never loaded again.
  const ResultadoCarga de_novo = c.cargaInicial();
  EXPECT_TRUE(de_novo.ok());
  EXPECT_EQ(de_novo.incluidos, 0);
  EXPECT_EQ(linhas({QStringLiteral("NOME")}).size(), 4);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(Cadastro, AnInitialLoadTheDatabaseRefusesAddsNothingAndSaysWhy) {
  executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, NOME_TESOU) VALUES (1, 'P', 'ANA', 'RECUSADO')"));
  executa(u("ALTER TABLE RESPONSAVEIS ADD CONSTRAINT CK_TESTE CHECK (NOME <> 'RECUSADO')"));
  CadastroResponsaveis c(dm);
  const ResultadoCarga r = c.cargaInicial();
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.erro.contains(QStringLiteral("RECUSADO"))) << r.erro.toStdString();
  EXPECT_TRUE(r.erro.contains(QStringLiteral("CK_TESTE"))) << r.erro.toStdString();
  EXPECT_EQ(r.incluidos, 0);
  EXPECT_TRUE(linhas({QStringLiteral("NOME")}).isEmpty()) << "the accountant must not stay alone";
  EXPECT_FALSE(dm.emTransacao());
}

namespace {

// A KVOR.INI of the accounting system: its own sections and comments, the
// text editor setting among the signer keys, a key of the same name in
// another section, odd spacing and case, code page 1252 text.
const QByteArray kKvorIniAntes =
    "; KVOR - configuração\r\n"
    "[KVOR]\r\n"
    "ANO=2010\r\n"
    "Caminho_Base_Dados=@RAIZ@\r\n"
    "\r\n"
    "[DUVUD]\r\n"
    "CONT_RESP=Jo\xe3o da Silva\r\n"
    "CONT_CARGO=Contador\r\n"
    "cont_matri = 10.234-5\r\n"
    "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
    "TESO_NOMECONF=\r\n"
    "TESO_CARGOCONF=Tesoureira sem nome\r\n"
    "ALMOX_RESP=Sebasti\xe3o\r\n"
    "ALMOX_CARGO=Chefe do Almoxarifado\r\n"
    "ALMOX_MATRI=502\r\n"
    "ALMOX_NOMEVISTO=Concei\xe7\xe3o\r\n"
    "ALMOX_CARGOVISTO=Coordenadora\r\n"
    "ALMOX_MATRIVISTO=611\r\n"
    "ALMOX_NOMECONF=H\xe9lio\r\n"
    "ALMOX_CARGOCONF=Secret\xe1rio de Administra\xe7\xe3o\r\n"
    "ALMOX_MATRICONF=020\r\n"
    "; ELABORADOR=comentário, não é chave\r\n"
    "ELABORADOR=Benedita O'Connor\r\n"
    "ELE_MAT=744\r\n"
    "CONFERIDOR=Raul\r\n"
    "CON_MAT=801\r\n"
    "USUARIO_BANCO=FSCKVOR8\r\n"
    "\r\n"
    "[OUTRA]\r\n"
    "CONT_RESP=de outro sistema\r\n";

const QByteArray kKvorIniDepois =
    "; KVOR - configuração\r\n"
    "[KVOR]\r\n"
    "ANO=2010\r\n"
    "Caminho_Base_Dados=@RAIZ@\r\n"
    "\r\n"
    "[DUVUD]\r\n"
    "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
    "; ELABORADOR=comentário, não é chave\r\n"
    "USUARIO_BANCO=FSCKVOR8\r\n"
    "\r\n"
    "[OUTRA]\r\n"
    "CONT_RESP=de outro sistema\r\n";

} // namespace

TEST_F(Cadastro, TheIniImportAddsTheSignersAndRemovesOnlyTheirKeys) {
  executa(u("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (2010, 7)"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 40, 'JÁ CADASTRADO')"));
  const QByteArray raiz = inst.raizKvor().toUtf8();
  QByteArray antes = kKvorIniAntes, depois = kKvorIniDepois;
  antes.replace("@RAIZ@", raiz);
  depois.replace("@RAIZ@", raiz);
  inst.escreveKvorIni(antes);

  CadastroResponsaveis c(dm);
  const ResultadoCarga r = c.importaIni(iniDoPrograma());
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(r.incluidos, 6);
  // The installation's entity, codes after the highest in use; a signer with
  // a post but no name is left out; the patrimony signers' registration goes
  // to MATRICULA; each stores group takes the role of the page that edits it.
  EXPECT_EQ(linhas({QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("MATRICULA"),
                    QStringLiteral("TIPO_RESP"), QStringLiteral("TIPO_RELAT")}),
            (QStringList{u("1|40|JÁ CADASTRADO|-|-|-|-"),
                         u("7|41|João da Silva|Contador|10.234-5|CONTADOR|ELABORADO"),
                         u("7|42|Sebastião|Chefe do Almoxarifado|502|RESP. PELOS BENS ALMOXARIFADO|ELABORADO"),
                         u("7|43|Conceição|Coordenadora|611|COORD. GERAL ALMOXARIFADO|CONFERIDO"),
                         u("7|44|Hélio|Secretário de Administração|020|SECRETÁRIO DE ADMINISTRAÇÃO|VISTO"),
                         u("7|45|Benedita O'Connor|-|744|RESPONSÁVEL PELOS BENS|ELABORADO"),
                         u("7|46|Raul|-|801|COORDENADOR GERAL PATRIMÔNIO|CONFERIDO")}));
  EXPECT_EQ(arquivo(inst.kvorIni()), depois);

  // Nothing left to import: no row, and the file is not rewritten.
  const ResultadoCarga de_novo = c.importaIni(iniDoPrograma());
  EXPECT_TRUE(de_novo.ok());
  EXPECT_EQ(de_novo.incluidos, 0);
  EXPECT_EQ(linhas({QStringLiteral("NOME")}).size(), 7);
  EXPECT_EQ(arquivo(inst.kvorIni()), depois);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

TEST_F(Cadastro, AFailedIniImportKeepsTheKeysForTheNextOpening) {
  const QByteArray ini = "[DUVUD]\r\nBLOCO_NOTAS=gedit\r\nCONT_RESP=Ana\r\nTESO_NOMECONF=RECUSADO\r\n";
  struct Caso {
    const char *nome;
    QStringList preparo;
    const char *naMensagem;
  } casos[] = {
      {"no installation entity", {u("INSERT INTO CADCLI (MEXER) VALUES (2010)")}, "CADCLI"},
      {"a row refused",
       {u("UPDATE CADCLI SET EMPRESA = 1"),
        u("ALTER TABLE RESPONSAVEIS ADD CONSTRAINT CK_TESTE CHECK (NOME <> 'RECUSADO')")},
       "CK_TESTE"},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    for (const QString &sql : caso.preparo)
      executa(sql);
    inst.escreveKvorIni(ini);
    CadastroResponsaveis c(dm);
    const ResultadoCarga r = c.importaIni(iniDoPrograma());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.erro.contains(QString::fromLatin1(caso.naMensagem))) << r.erro.toStdString();
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_TRUE(linhas({QStringLiteral("NOME")}).isEmpty());
    EXPECT_EQ(arquivo(inst.kvorIni()), ini);
  }
}

TEST_F(Cadastro, AnIniWithoutSignerNamesLosesTheirKeysAndAddsNoRow) {
  // No section DUVUD: nothing happens to the file.
  const QByteArray semSecao = "[KVOR]\r\nANO=2010\r\n";
  inst.escreveKvorIni(semSecao);
  CadastroResponsaveis c(dm);
  EXPECT_TRUE(c.importaIni(iniDoPrograma()).ok());
  EXPECT_EQ(arquivo(inst.kvorIni()), semSecao);

  // Posts and registrations without names: nothing to add (the installation
  // record is not even needed), the keys go.
  inst.escreveKvorIni("[DUVUD]\r\nCONT_RESP=  \r\nCONT_CARGO=Contador\r\nELE_MAT=1\r\nBLOCO_NOTAS=vi\r\n");
  const ResultadoCarga r = c.importaIni(iniDoPrograma());
  EXPECT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(r.incluidos, 0);
  EXPECT_EQ(arquivo(inst.kvorIni()), QByteArray("[DUVUD]\r\nBLOCO_NOTAS=vi\r\n"));
  EXPECT_TRUE(linhas({QStringLiteral("NOME")}).isEmpty());
}

TEST_F(Cadastro, TheNextCodeIsTheHighestInUsePlusOne) {
  CadastroResponsaveis c(dm);
  EXPECT_EQ(c.proximoCodigo(), 1);
  // Rows that come back out of code order, over two entities.
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 9, 'A')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (2, 3, 'B')"));
  EXPECT_EQ(c.proximoCodigo(), 10);
}

TEST_F(Cadastro, TheListIsSearchedByCodeOrByAnyPartOfTheNameLiterally) {
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (2, 1, 'ANA_SILVA')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 2, 'ANAXSILVA')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 3, '100% JOSÉ')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 4, 'O''CONNOR')"));
  CadastroResponsaveis c(dm);
  const auto codigos = [&] {
    QStringList r;
    for (int i = 0; i < c.lista().quantidade(); ++i)
      r << c.lista().valor(i, QStringLiteral("CODIGO"));
    return r.join(QLatin1Char(','));
  };
  ASSERT_TRUE(c.carregaLista());
  EXPECT_EQ(codigos(), QStringLiteral("2,3,4,1")); // by entity, then code
  EXPECT_EQ(c.lista().atual(), 0);

  struct Caso {
    OpcaoPesquisa opcao;
    const char *texto, *codigos;
  } casos[] = {
      {OpcaoPesquisa::Descricao, "A_S", "1"},        // "_" is a character, not a wildcard
      {OpcaoPesquisa::Descricao, "%", "3"},          // so is "%"
      {OpcaoPesquisa::Descricao, "SILVA", "2,1"},    // any part of the name
      {OpcaoPesquisa::Descricao, "silva", ""},       // the case as typed
      {OpcaoPesquisa::Descricao, "O'C", "4"},        // an apostrophe is just text
      {OpcaoPesquisa::Descricao, "", "2,3,4,1"},
      {OpcaoPesquisa::Descricao, "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%", ""}, // longer than NOME
      {OpcaoPesquisa::Codigo, " 3 ", "3"},
      {OpcaoPesquisa::Codigo, "99", ""},
  };
  for (const Caso &caso : casos) {
    QString erro;
    EXPECT_TRUE(c.pesquisa(caso.opcao, u(caso.texto), &erro)) << caso.texto << ": " << erro.toStdString();
    EXPECT_EQ(codigos(), QString::fromLatin1(caso.codigos)) << caso.texto;
  }
  // A code that is not a number is refused before the database, the list unchanged.
  QString erro;
  EXPECT_FALSE(c.pesquisa(OpcaoPesquisa::Codigo, QStringLiteral("1 OR 1=1"), &erro));
  EXPECT_EQ(erro, u("Para pesquisar pelo código, informe um número inteiro."));
  EXPECT_EQ(codigos(), QStringLiteral(""));
}

TEST_F(Cadastro, TheAnnexReportsReadTheSignersOfAnEntityForAReportAndARole) {
  executa(u("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (2010, 1)"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP) "
            "VALUES (1, 5, 'CONCEIÇÃO', 'Coordenadora', '611', 'CONFERIDO', 'COORD. GERAL ALMOXARIFADO')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP) "
            "VALUES (1, 2, 'ANTIGA', 'Coordenadora', '100', 'CONFERIDO', 'COORD. GERAL ALMOXARIFADO')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, TIPO_RESP) "
            "VALUES (2, 7, 'DA CÂMARA', 'CONFERIDO', 'COORD. GERAL ALMOXARIFADO')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, TIPO_RESP) "
            "VALUES (1, 9, 'HÉLIO', 'VISTO', 'SECRETÁRIO DE ADMINISTRAÇÃO')"));

  const auto a = assinantesDoRelatorio(dm.conexao(), 1, QStringLiteral("CONFERIDO"),
                                       u("COORD. GERAL ALMOXARIFADO"));
  ASSERT_TRUE(a.ok()) << a.erro.toStdString();
  ASSERT_EQ(a.linhas.size(), 2);
  EXPECT_EQ(a.coluna(QStringLiteral("NOME")), u("ANTIGA")); // the lowest code first
  EXPECT_EQ(a.coluna(QStringLiteral("MATRICULA")), QStringLiteral("100"));
  EXPECT_EQ(a.coluna(QStringLiteral("CPF")), QString()); // NULL
  EXPECT_EQ(a.coluna(QStringLiteral("NAO_EXISTE")), QString());

  // Entity 0 is the installation's; the texts are compared upper-cased.
  const auto visto = assinantesDoRelatorio(dm.conexao(), 0, QStringLiteral("visto"),
                                           u("secretário de administração"));
  EXPECT_EQ(visto.coluna(QStringLiteral("NOME")), u("HÉLIO"));
  // Another entity, or nobody registered for the role: an empty signature.
  EXPECT_EQ(assinantesDoRelatorio(dm.conexao(), 2, QStringLiteral("CONFERIDO"), u("COORD. GERAL ALMOXARIFADO"))
                .coluna(QStringLiteral("NOME")),
            u("DA CÂMARA"));
  const auto ninguem = assinantesDoRelatorio(dm.conexao(), 2, QStringLiteral("VISTO"), u("PREFEITO MUNICIPAL"));
  EXPECT_TRUE(ninguem.ok());
  EXPECT_TRUE(ninguem.linhas.isEmpty());
  EXPECT_EQ(ninguem.coluna(QStringLiteral("NOME")), QString());
  // A text that would break a query built by concatenation is just a value.
  EXPECT_TRUE(assinantesDoRelatorio(dm.conexao(), 1, QStringLiteral("X' OR '1'='1"), QString()).linhas.isEmpty());

  // A failed read says why and signs with nothing.
  dm.conexao().close();
  const auto falha = assinantesDoRelatorio(dm.conexao(), 1, QStringLiteral("VISTO"), u("PREFEITO MUNICIPAL"));
  EXPECT_FALSE(falha.ok());
  EXPECT_EQ(falha.coluna(QStringLiteral("NOME")), QString());
}

// The demo's register signs every annex that reads it (model 21: stores
// keeper, conference, approval) for every entity; its KVOR.INI names the same
// persons in the same roles, so that importing it contradicts nothing.
TEST(DemoRegister, EveryEntitySignsTheStockStatementAndTheIniAgreesWithTheRegister) {
  QTemporaryDir pasta;
  QString motivo;
  const QString destino = pasta.filePath(QStringLiteral("demo"));
  ASSERT_TRUE(test::copiaDemo(destino, nullptr, &motivo)) << motivo.toStdString();
  test::EnvVar home("TCERJ_HOME", destino + QLatin1Char('/'));
  test::RecordingPresenter mensagens;
  Tdm dm;
  ASSERT_TRUE(dm.conecta());

  const QList<QPair<QString, QString>> papeis = {
      {QStringLiteral("ELABORADO"), u("RESP. PELOS BENS ALMOXARIFADO")},
      {QStringLiteral("CONFERIDO"), u("COORD. GERAL ALMOXARIFADO")},
      {QStringLiteral("VISTO"), u("SECRETÁRIO DE ADMINISTRAÇÃO")},
  };
  QSqlQuery q(dm.conexao());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA")));
  QList<int> entidades;
  while (q.next())
    entidades << q.value(0).toInt();
  ASSERT_GE(entidades.size(), 3);
  entidades << 0; // the installation's
  for (const int empresa : std::as_const(entidades))
    for (const auto &[relat, resp] : papeis)
      EXPECT_FALSE(assinantesDoRelatorio(dm.conexao(), empresa, relat, resp).coluna(QStringLiteral("NOME")).isEmpty())
          << empresa << " " << relat.toStdString() << " " << resp.toStdString();

  // Who signs what, before and after the import of the demo's KVOR.INI.
  const auto papeisPorNome = [&] {
    QMap<QString, QSet<QString>> r;
    QSqlQuery p(dm.conexao());
    EXPECT_TRUE(p.exec(QStringLiteral("SELECT NOME, TIPO_RELAT, TIPO_RESP FROM RESPONSAVEIS")));
    while (p.next())
      r[p.value(0).toString()].insert(p.value(1).toString() + QLatin1Char('/') + p.value(2).toString());
    return r;
  };
  const auto antes = papeisPorNome();
  CadastroResponsaveis c(dm);
  const ResultadoCarga r = c.importaIni(iniDoPrograma());
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  // Six of the seven are registered already in the same role: only the
  // treasurer's role of the import is new.
  EXPECT_EQ(r.incluidos, 1);
  EXPECT_EQ(r.repetidos, 6);
  QSqlQuery repetidos(dm.conexao());
  ASSERT_TRUE(repetidos.exec(QStringLiteral("SELECT EMPRESA, NOME, TIPO_RELAT, TIPO_RESP FROM RESPONSAVEIS "
                                            "GROUP BY EMPRESA, NOME, TIPO_RELAT, TIPO_RESP HAVING COUNT(*) > 1")));
  EXPECT_FALSE(repetidos.next()) << repetidos.value(1).toString().toStdString();
  const auto depois = papeisPorNome();
  for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
    // The treasurer's role of the import is the accounting system's own
    // ("TESOUREIRO"); every other imported person keeps the register's role.
    QSet<QString> novos = it.value() - antes.value(it.key());
    novos.remove(u("CONFERIDO/TESOUREIRO"));
    EXPECT_TRUE(novos.isEmpty()) << it.key().toStdString() << ": " << QStringList(novos.values()).join(u(", ")).toStdString();
  }
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

// KVOR.INI on a disk that takes no write: the signers cannot leave the file,
// so none enters the register, however often the register is opened; the
// clerk is told why. Once the disk takes writes, one opening imports them once.
TEST_F(Cadastro, AnImportWhoseKeysCannotBeRemovedChangesNothingAtEveryOpening) {
  executa(u("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (2010, 1)"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 1, 'JÁ CADASTRADO')"));
  const QByteArray ini = inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=gedit\r\nCONT_RESP=Ana\r\nCONT_CARGO=Contadora\r\n"
                                            "ALMOX_RESP=Sebasti\xe3o\r\n");
  const QStringList antes = linhas({QStringLiteral("NOME")});
  for (const auto tipo : {test::PastaComFalha::Tipo::DiscoCheio, test::PastaComFalha::Tipo::SomenteLeitura}) {
    inst.escreveKvorIni(ini);
    test::PastaComFalha falha(inst.pasta(), tipo, {QStringLiteral("KVOR_8")});
    SCOPED_TRACE(falha.motivoEsperado().toStdString() + (falha.real() ? " (mounted)" : " (simulated)"));
    for (int abertura = 0; abertura < 2; ++abertura) {
      CadastroResponsaveis c(dm);
      const ResultadoCarga r = c.importaIni(iniDoPrograma());
      EXPECT_FALSE(r.ok());
      EXPECT_TRUE(r.erro.startsWith(u("Nada foi importado: as chaves dos responsáveis não puderam ser retiradas")))
          << r.erro.toStdString();
      EXPECT_TRUE(r.erro.contains(falha.motivoEsperado())) << r.erro.toStdString();
      EXPECT_EQ(r.incluidos, 0);
      EXPECT_EQ(linhas({QStringLiteral("NOME")}), antes);
      EXPECT_EQ(arquivo(inst.kvorIni()), ini);
      EXPECT_FALSE(dm.emTransacao());
    }
  }
  CadastroResponsaveis c(dm);
  const ResultadoCarga r = c.importaIni(iniDoPrograma());
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(linhas({QStringLiteral("NOME")}), (antes + QStringList{u("1|2|Ana"), u("1|3|Sebastião")}));
  EXPECT_EQ(arquivo(inst.kvorIni()), inst.kvorIniPadrao("[DUVUD]\r\nBLOCO_NOTAS=gedit\r\n"));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}

// A signer is one row per entity, name and role: the import leaves out who
// is registered already (case and spacing of the name aside), so the same
// keys saved again and imported again add nothing.
TEST_F(Cadastro, TheImportNeverAddsASignerRegisteredInTheSameRole) {
  executa(u("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (2010, 1)"));
  const QByteArray ini = inst.kvorIniPadrao("[DUVUD]\r\nCONT_RESP=Jo\xe3o da Silva\r\nCONT_CARGO=Contador\r\n");
  struct Caso {
    const char *nome;
    const char *cadastrado; // EMPRESA, NOME, TIPO_RELAT, TIPO_RESP of the row registered before
    int incluidos;
  } casos[] = {
      {"same entity, name and role", "1, ' JOÃO  DA SILVA', 'ELABORADO', 'CONTADOR'", 0},
      {"another role", "1, 'João da Silva', 'CONFERIDO', 'SECRETÁRIO DE FINANÇAS'", 1},
      {"another responsibility of the same type", "1, 'João da Silva', 'ELABORADO', 'RESPONSÁVEL PELOS BENS'", 1},
      {"another entity", "2, 'João da Silva', 'ELABORADO', 'CONTADOR'", 1},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    executa(QStringLiteral("DELETE FROM RESPONSAVEIS"));
    executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, TIPO_RESP) VALUES (%1, 1, %2)")
                .arg(QString::fromUtf8(caso.cadastrado).section(QLatin1Char(','), 0, 0),
                     QString::fromUtf8(caso.cadastrado).section(QLatin1Char(','), 1)));
    for (int vez = 0; vez < 2; ++vez) {
      inst.escreveKvorIni(ini); // the accountant saved again in its window
      CadastroResponsaveis c(dm);
      const ResultadoCarga r = c.importaIni(iniDoPrograma());
      ASSERT_TRUE(r.ok()) << r.erro.toStdString();
      EXPECT_EQ(r.incluidos, vez == 0 ? caso.incluidos : 0);
      EXPECT_EQ(r.repetidos, vez == 0 ? 1 - caso.incluidos : 1);
      EXPECT_EQ(linhas({QStringLiteral("NOME")}).size(), 1 + caso.incluidos);
      EXPECT_EQ(arquivo(inst.kvorIni()), inst.kvorIniPadrao("[DUVUD]\r\n"));
    }
  }
}

TEST_F(Cadastro, TheInitialLoadGivesAPersonNamedTwiceInOneRoleOneRow) {
  // The authority and the manager share the type "AUTORIDADE".
  executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_AUTORID, NOME_GESTOR, NOME_CONT) "
            "VALUES (1, 'P', 'PEDRO PREFEITO', 'Pedro Prefeito', 'PEDRO PREFEITO')"));
  executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_AUTORID) VALUES (2, 'C', 'PEDRO PREFEITO')"));
  CadastroResponsaveis c(dm);
  const ResultadoCarga r = c.cargaInicial();
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(r.incluidos, 3);
  EXPECT_EQ(r.repetidos, 1);
  EXPECT_EQ(linhas({QStringLiteral("NOME"), QStringLiteral("TIPO_RELAT")}),
            (QStringList{u("1|1|PEDRO PREFEITO|CONTADOR"), u("1|2|PEDRO PREFEITO|AUTORIDADE"),
                         u("2|3|PEDRO PREFEITO|AUTORIDADE")}));
}

// What the register's columns cannot hold is refused, naming the field and
// its limit, with the widths the database declares; nothing is cut.
TEST_F(Cadastro, TextsTheColumnsCannotHoldAreRefusedNamingTheFieldAndItsLimit) {
  executa(u("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
  executa(u("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT) "
            "VALUES (1, 1, 'ANA', 'Contadora', 'ELABORADO')"));
  const QString longo109 = QString(109, QLatin1Char('N'));
  struct Caso {
    const char *nome;
    EntradaResponsavel entrada;
    std::optional<CampoResponsavel> campo;
    QString mensagem;
  } casos[] = {
      {"a name of 109", {u("1"), longo109, {}, u("Contadora"), u("ELABORADO"), {}}, CampoResponsavel::Nome,
       u("O campo Nome aceita no máximo 60 caracteres, e o texto informado tem 109.")},
      {"a post of 51", {u("1"), u("ANA"), {}, QString(51, QLatin1Char('c')), u("ELABORADO"), {}},
       CampoResponsavel::Cargo, u("O campo Cargo aceita no máximo 50 caracteres, e o texto informado tem 51.")},
      {"a registration of 31", {u("1"), u("ANA"), QString(31, QLatin1Char('9')), u("Contadora"), u("ELABORADO"), {}},
       CampoResponsavel::Matricula,
       u("O campo Matrícula aceita no máximo 30 caracteres, e o texto informado tem 31.")},
      {"a tab", {u("1"), u("ANA\tMARIA"), {}, u("Contadora"), u("ELABORADO"), {}}, CampoResponsavel::Nome,
       u("O campo Nome contém um caractere de controle (tabulação, quebra de linha ou outro caractere invisível), "
         "que o cadastro não guarda.")},
      {"DEL", {u("1"), u("ANA"), {}, u("Conta\x7f" "dora"), u("ELABORADO"), {}}, CampoResponsavel::Cargo,
       u("O campo Cargo contém um caractere de controle (tabulação, quebra de linha ou outro caractere invisível), "
         "que o cadastro não guarda.")},
      {"outside code page 1252", {u("1"), u("ŞENOL"), {}, u("Contadora"), u("ELABORADO"), {}},
       CampoResponsavel::Nome,
       u("O campo Nome contém caracteres que o banco de dados não guarda (ele guarda as letras, os acentos e os "
         "sinais do português).")},
      {"an entity that does not exist", {u("77"), u("ANA"), {}, u("Contadora"), u("ELABORADO"), {}},
       CampoResponsavel::Empresa,
       u("A entidade 77 não está cadastrada: informe o código de uma entidade existente ou escolha-a na "
         "pesquisa de entidades.")},
      {"exactly 60", {u("1"), QString(60, QLatin1Char('A')), {}, QString(50, QLatin1Char('c')), u("ELABORADO"), {}},
       std::nullopt, {}},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    CadastroResponsaveis c(dm);
    ASSERT_TRUE(c.abreRegistro(1, 1));
    ASSERT_TRUE(c.altera());
    const ResultadoRegistro r = c.grava(caso.entrada);
    EXPECT_EQ(r.campo, caso.campo);
    if (caso.campo) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.mensagem, caso.mensagem);
      EXPECT_TRUE(c.editando());
      EXPECT_EQ(linhas({QStringLiteral("NOME"), QStringLiteral("CARGO")}), QStringList{u("1|1|ANA|Contadora")});
    } else {
      EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
      EXPECT_EQ(linhas({QStringLiteral("NOME")}), QStringList{u("1|1|") + QString(60, QLatin1Char('A'))});
    }
    c.cancela();
  }

  // The width is the database's: a wider column takes the longer name whole.
  executa(u("ALTER TABLE RESPONSAVEIS ALTER NOME TYPE VARCHAR(120)"));
  CadastroResponsaveis c(dm);
  ASSERT_TRUE(c.abreRegistro(1, 1));
  ASSERT_TRUE(c.altera());
  const ResultadoRegistro r = c.grava({u("1"), longo109, {}, u("Contadora"), u("ELABORADO"), {}});
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(linhas({QStringLiteral("NOME")}), QStringList{u("1|1|") + longo109});

  // The import checks the keys the same way, and then changes nothing.
  executa(u("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (2010, 1)"));
  const QByteArray ini = inst.kvorIniPadrao("[DUVUD]\r\nCONT_RESP=Ana\r\nTESO_NOMECONF=Rosa\r\nTESO_CARGOCONF=" +
                                            QByteArray(51, 't') + "\r\n");
  inst.escreveKvorIni(ini);
  const ResultadoCarga carga = c.importaIni(iniDoPrograma());
  EXPECT_EQ(carga.erro, u("Nada foi importado, e o arquivo ficou como estava. A chave TESO_CARGOCONF aceita no "
                          "máximo 50 caracteres, e o texto informado tem 51. Corrija-a na janela de responsáveis "
                          "do menu \"Cadastro Responsáveis\"."));
  EXPECT_EQ(linhas({QStringLiteral("NOME")}).size(), 1);
  EXPECT_EQ(arquivo(inst.kvorIni()), ini);
}
