/*
 * Tests for loading the court's reference tables from the TABDEF folder of a fresh installation
 * made for each test. The fixture writes data-packet XML files, either well-formed or raw bytes,
 * before a test loads anything. The tests then drive four entry points: carregaTabela into a
 * MemTable, carregaTabelaParaConsulta for the lookups form, TabelaDoTribunal for checking codes,
 * and carregaTabelasDaGeracao for a run. TheLookupsMissingFileMessage writes nothing and expects
 * every file to be missing, so no table file carries over between tests.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "formatting/item_code.h"
#include "relationships/court_tables.h"
#include "support/installation.h"

using namespace tcerj;

namespace {

// Builds a string column with a declared width. The width matters because loading cuts values to
// the table's widths, as FundingSourcesAreCutToTheirDeclaredWidths checks.
DataPacketField texto(const char *nome, int largura) {
  return {QString::fromLatin1(nome), QStringLiteral("string"), largura};
}

class CourtTables : public ::testing::Test {
protected:
  test::Instalacao inst{false};
  // The folder path ends in a slash, so a bare file name can be appended to it directly.
  QString tabdef() const { return inst.raizKvor() + QStringLiteral("TABDEF/"); }

  // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test goes on
  // after a failed write.
  void escreve(const QString &arquivo, const DataPacket &p) {
    QString erro;
    ASSERT_TRUE(writeDataPacket(tabdef() + arquivo, p, &erro)) << erro.toStdString();
  }
  // WriteOnly truncates, so each call replaces whatever an earlier case left in the same file. The
  // bytes are written as given, which lets malformed files be planted.
  void escreveBytes(const QString &arquivo, const QByteArray &b) {
    QFile f(tabdef() + arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
  // An unreadable or absent file gives an empty array, the same as a file of zero bytes.
  QByteArray le(const QString &arquivo) {
    QFile f(tabdef() + arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  void escrevePlano() {
    DataPacket p;
    // OUTRA is declared but set in no row.
    p.campos = {texto("CONTA", 20), texto("DESCRICAO", 100), texto("TIPO", 1), texto("SEQ", 10),
                texto("OUTRA", 5)};
    // The rows are stored out of key order, "1.1.1.1.01" before "1", so the sort done on loading
    // is visible in the results.
    p.linhas = {{{"CONTA", "1.1.1.1.01"}, {"DESCRICAO", "Caixa"}, {"TIPO", "S"}, {"SEQ", "12"}},
                {{"CONTA", "1"}, {"DESCRICAO", "ATIVO"}, {"TIPO", "N"}, {"SEQ", "1"}}};
    escreve(QStringLiteral("PLANO_CONTAS_RJ.XML"), p);
  }
  void escreveFontes() {
    DataPacket p;
    p.campos = {texto("CODIGO", 30), texto("DESCRICAO", 200)};
    // The second code has 25 characters and the second description 90; both are longer than the
    // widths the loaded table reports.
    p.linhas = {{{"CODIGO", "0100"}, {"DESCRICAO", "Ordinários"}},
                {{"CODIGO", QString(25, QLatin1Char('9'))}, {"DESCRICAO", QString(90, QLatin1Char('x'))}}};
    escreve(QStringLiteral("FONTE_RECURSO_RJ.XML"), p);
  }
  void escreveReceita() {
    DataPacket p;
    p.campos = {texto("ANO", 4), texto("CODIGO", 8), texto("DESCRICAO", 100), texto("TIPO", 1)};
    // Two rows from the 2008 edition and one from 2002, so the edition filter has a row to drop.
    p.linhas = {{{"ANO", "2008"}, {"CODIGO", "11120000"}, {"DESCRICAO", "Impostos"}, {"TIPO", "0"}},
                {{"ANO", "2002"}, {"CODIGO", "19990000"}, {"DESCRICAO", "Antiga"}, {"TIPO", "1"}},
                {{"ANO", "2008"}, {"CODIGO", "11120200"}, {"DESCRICAO", "IPTU"}, {"TIPO", "1"}}};
    escreve(QStringLiteral("ESP_RECEITA_RJ.XML"), p);
  }
  void escreveDespesa() {
    DataPacket p;
    p.campos = {texto("CODIGO", 8), texto("DESCRICAO", 100), texto("TIPO", 1)};
    // 33903000 is stored before 33900000, so the sort must bring 33900000 to row 0.
    p.linhas = {{{"CODIGO", "33903000"}, {"DESCRICAO", "Material de Consumo"}, {"TIPO", "1"}},
                {{"CODIGO", "33900000"}, {"DESCRICAO", "Aplicações Diretas"}, {"TIPO", "0"}}};
    escreve(QStringLiteral("ESP_DESPESA_RJ.XML"), p);
  }
};

} // namespace

TEST_F(CourtTables, LoadsFromTheTablesFolderSortedByTheKey) {
  escrevePlano();
  escreveDespesa();
  // FonteRecurso's file was never written, and existeTabela reports only whether the file is
  // present.
  EXPECT_EQ(arquivoTabela(TabelaTribunal::PlanoContas), tabdef() + "PLANO_CONTAS_RJ.XML");
  EXPECT_TRUE(existeTabela(TabelaTribunal::PlanoContas));
  EXPECT_FALSE(existeTabela(TabelaTribunal::FonteRecurso));

  MemTable t;
  QString erro;
  ASSERT_TRUE(carregaTabela(TabelaTribunal::PlanoContas, t, &erro)) << erro.toStdString();
  // The key column is the sort column. "1" sorts before "1.1.1.1.01", so row 0 is the second row
  // stored and row 1 is the Caixa row with SEQ 12.
  EXPECT_EQ(t.colunasOrdem(), QStringList{"CONTA"});
  EXPECT_EQ(t.valor(0, "CONTA"), "1");
  EXPECT_EQ(t.atual(), 0) << "the first row in key order is current, not the first stored";
  EXPECT_EQ(t.valor(1, "SEQ"), "12");
  EXPECT_EQ(t.quantidade(), 2);

  // The same MemTable is reloaded with another table, and its key and rows are replaced.
  ASSERT_TRUE(carregaTabela(TabelaTribunal::EspDespesa, t, &erro));
  EXPECT_EQ(t.colunasOrdem(), QStringList{"CODIGO"});
  EXPECT_EQ(t.valor(0, "CODIGO"), "33900000");
}

TEST_F(CourtTables, TheRevenueEditionFilterKeepsOnly2008) {
  escreveReceita();
  MemTable t;
  ASSERT_TRUE(carregaTabela(TabelaTribunal::EspReceita, t));
  // Loading applies no filter. filtra runs afterwards, and the filter's texto() is the expression
  // it stands for.
  EXPECT_EQ(t.quantidade(), 3) << "loaded whole";
  t.filtra(filtroEdicaoReceita());
  EXPECT_EQ(t.quantidade(), 2);
  for (int i = 0; i < t.quantidade(); ++i)
    EXPECT_EQ(t.valor(i, "ANO"), "2008");
  EXPECT_EQ(filtroEdicaoReceita().texto(), "ANO = '2008'");
}

TEST_F(CourtTables, FundingSourcesAreCutToTheirDeclaredWidths) {
  escreveFontes();
  MemTable t;
  ASSERT_TRUE(carregaTabela(TabelaTribunal::FonteRecurso, t));
  ASSERT_EQ(t.quantidade(), 2);
  EXPECT_EQ(t.valor(0, "CODIGO"), "0100");
  EXPECT_EQ(t.valor(1, "CODIGO").size(), kLarguraCodigoFonte);
  EXPECT_EQ(t.valor(1, "DESCRICAO").size(), kLarguraDescricaoFonte);
  // The file declares 30 for CODIGO, but the loaded field reports 20, so the widths come from the
  // table's definition and not from the file.
  EXPECT_EQ(t.campos()[0].largura, 20);
}

TEST_F(CourtTables, BadFilesAreReportedByNameAndNeverTouched) {
  const QString nome = QStringLiteral("ESP_DESPESA_RJ.XML");
  // Serialized once so that its first half can serve as truncated XML.
  const QByteArray valido = [] {
    DataPacket p;
    p.campos = {texto("CODIGO", 8), texto("DESCRICAO", 100), texto("TIPO", 1)};
    p.linhas = {{{"CODIGO", "33903000"}, {"DESCRICAO", "Material"}, {"TIPO", "1"}}};
    return serializeDataPacket(p);
  }();
  // Every column except TIPO, and no rows.
  DataPacket semTipo;
  semTipo.campos = {texto("CODIGO", 8), texto("DESCRICAO", 100)};
  const QList<std::pair<const char *, QByteArray>> casos = {
      {"empty", QByteArray()},
      {"truncated", valido.left(valido.size() / 2)},
      {"not a data packet", "<?xml version=\"1.0\"?><TABELA><ROW CODIGO=\"1\"/></TABELA>"},
      {"a column missing", serializeDataPacket(semTipo)},
  };
  // For each bad content the error names the file and the table's title, the table stays inactive,
  // and the file's bytes are left exactly as written.
  for (const auto &[caso, bytes] : casos) {
    escreveBytes(nome, bytes);
    MemTable t;
    QString erro;
    EXPECT_FALSE(carregaTabela(TabelaTribunal::EspDespesa, t, &erro)) << caso;
    EXPECT_TRUE(erro.contains(nome)) << caso << ": " << erro.toStdString();
    EXPECT_TRUE(erro.contains("ESPECIFICAÇÃO DA DESPESA")) << caso;
    EXPECT_FALSE(t.ativa()) << caso;
    EXPECT_EQ(le(nome), bytes) << caso;

    // The lookups' form gives it as a warning and leaves no rows.
    const CargaConsulta carga = carregaTabelaParaConsulta(TabelaTribunal::EspDespesa, t);
    EXPECT_FALSE(carga.carregada) << caso;
    EXPECT_EQ(carga.falha.icon, MessageIcon::Warning);
    EXPECT_TRUE(carga.falha.text.contains(nome));
  }
  // With the file deleted, loading fails with the file's name and does not create the file.
  QFile::remove(tabdef() + nome);
  MemTable t;
  QString erro;
  EXPECT_FALSE(carregaTabela(TabelaTribunal::EspDespesa, t, &erro));
  EXPECT_TRUE(erro.contains(nome));
  EXPECT_FALSE(QFile::exists(tabdef() + nome)) << "a missing file is never created";
}

TEST_F(CourtTables, TheLookupsMissingFileMessage) {
  MemTable t;
  const CargaConsulta fontes = carregaTabelaParaConsulta(TabelaTribunal::FonteRecurso, t);
  const CargaConsulta receita = carregaTabelaParaConsulta(TabelaTribunal::EspReceita, t);
  EXPECT_FALSE(fontes.carregada);
  EXPECT_FALSE(receita.carregada);
  // Compared exactly, trailing space included. The funding sources message names no file, while
  // the revenue message starts with the file name.
  EXPECT_EQ(fontes.falha.text,
            "Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares "
            "(Tabdef)\n\nInstale a Atualização ");
  EXPECT_EQ(fontes.falha.caption, "ATENÇÃO");
  EXPECT_EQ(fontes.falha.icon, MessageIcon::Information);
  EXPECT_TRUE(receita.falha.text.startsWith("Arquivo XML ESP_RECEITA_RJ.XML não encontrado"));
  EXPECT_EQ(t.quantidade(), 0);
}

TEST_F(CourtTables, CodeCheckMissingAbsentOrNeither) {
  escrevePlano();
  escreveFontes();
  escreveReceita();
  struct Caso {
    TabelaTribunal tabela;
    const char *codigo;
    SituacaoCodigo esperada;
  };
  // Empty is Faltando, a code found is Valido, and a code not found is Ausente. Worked example:
  // "01.00" reduces to the digits 0100, the stored source code. "1.1.1.2.02.00" reduces to
  // 11120200, the IPTU row.
  const QList<Caso> casos = {
      {TabelaTribunal::PlanoContas, "", SituacaoCodigo::Faltando},
      {TabelaTribunal::PlanoContas, "1.1.1.1.01", SituacaoCodigo::Valido},
      // The chart compares the code unchanged.
      {TabelaTribunal::PlanoContas, "11110101", SituacaoCodigo::Ausente},
      {TabelaTribunal::PlanoContas, "1.1.1.1.01 ", SituacaoCodigo::Ausente},
      {TabelaTribunal::PlanoContas, "1.1.1.1", SituacaoCodigo::Ausente},
      // Sources and revenue items compare the digits.
      {TabelaTribunal::FonteRecurso, "01.00", SituacaoCodigo::Valido},
      {TabelaTribunal::FonteRecurso, "0101", SituacaoCodigo::Ausente},
      {TabelaTribunal::FonteRecurso, "", SituacaoCodigo::Faltando},
      {TabelaTribunal::EspReceita, "1.1.1.2.02.00", SituacaoCodigo::Valido},
      {TabelaTribunal::EspReceita, "1112", SituacaoCodigo::Ausente},
      // The revenue check reads the whole file, every edition.
      {TabelaTribunal::EspReceita, "19990000", SituacaoCodigo::Valido},
      // No file: a code is neither missing nor absent; empty stays missing.
      {TabelaTribunal::EspDespesa, "99999999", SituacaoCodigo::Valido},
      {TabelaTribunal::EspDespesa, "", SituacaoCodigo::Faltando},
  };
  // Each case builds and loads a fresh TabelaDoTribunal. carrega succeeds for EspDespesa even
  // though its file was never written here.
  for (const Caso &c : casos) {
    TabelaDoTribunal t(c.tabela);
    QString erro;
    ASSERT_TRUE(t.carrega(&erro)) << erro.toStdString();
    EXPECT_EQ(t.verifica(QString::fromUtf8(c.codigo)), c.esperada)
        << definicaoTabela(c.tabela).arquivo.toStdString() << " " << c.codigo;
  }
  TabelaDoTribunal fontes(TabelaTribunal::FonteRecurso);
  ASSERT_TRUE(fontes.carrega());
  // linhaDe also reduces the code to digits: "01-00" becomes 0100, which finds the "Ordinários"
  // row. Empty finds nothing.
  ASSERT_TRUE(fontes.linhaDe("01-00").has_value());
  EXPECT_EQ(fontes.linhaDe("01-00")->value("DESCRICAO"), "Ordinários");
  EXPECT_FALSE(fontes.linhaDe("").has_value());

  // A missing file still loads with success, but existe() is false and no code has a row.
  TabelaDoTribunal semArquivo(TabelaTribunal::EspDespesa);
  ASSERT_TRUE(semArquivo.carrega());
  EXPECT_FALSE(semArquivo.existe());
  EXPECT_FALSE(semArquivo.linhaDe("33903000").has_value());
}

TEST_F(CourtTables, AnUnreadableFileMarksNothingAndSaysWhy) {
  // Cut off inside METADATA, so the file cannot be parsed.
  escreveBytes("PLANO_CONTAS_RJ.XML", "<?xml version=\"1.0\"?><DATAPACKET><METADATA>");
  TabelaDoTribunal t(TabelaTribunal::PlanoContas);
  QString erro;
  EXPECT_FALSE(t.carrega(&erro));
  EXPECT_TRUE(erro.contains("PLANO_CONTAS_RJ.XML"));
  // After a failed load, any non-empty code passes as if there were no file, and empty stays
  // Faltando.
  EXPECT_EQ(t.verifica("X"), SituacaoCodigo::Valido);
  EXPECT_EQ(t.verifica(""), SituacaoCodigo::Faltando);
}

TEST_F(CourtTables, DevolveItemReadsTheRealTable) {
  escreveDespesa();
  TabelaDoTribunal t(TabelaTribunal::EspDespesa);
  ASSERT_TRUE(t.carrega());
  // tipoDe matches the whole code: the 7-digit prefix of 33903000 finds nothing.
  EXPECT_EQ(t.tipoDe("33903000"), std::optional<QString>("1"));
  EXPECT_FALSE(t.tipoDe("3390300").has_value());
  // The parent item is a posting item: the parent is written.
  EXPECT_EQ(DEVOLVE_ITEM("3.3.90.30.99", t), "33903000");
  // The nearest parent is a grouping item: the code itself is written.
  EXPECT_EQ(DEVOLVE_ITEM("3.3.90.99.01", t), "33909901");
}

// What a run reads at its start: the four tables, or the first that cannot
// serve named with its file and why; a table without rows cannot serve either.
TEST_F(CourtTables, TheRunsTablesAreAllLoadedOrTheFirstBadOneIsNamed) {
  escrevePlano();
  escreveFontes();
  escreveReceita();
  escreveDespesa();
  QString erro;
  // With all four files valid, the tables come back whole. The revenue table keeps its 3 rows, the
  // 2002 edition included.
  const std::optional<TabelasDaGeracao> todas = carregaTabelasDaGeracao(&erro);
  ASSERT_TRUE(todas) << erro.toStdString();
  EXPECT_EQ(todas->planoContas->tabela().quantidade(), 2);
  EXPECT_EQ(todas->fonteRecurso->tabela().quantidade(), 2);
  EXPECT_EQ(todas->espReceita->tabela().quantidade(), 3);
  EXPECT_EQ(todas->espDespesa->tabela().quantidade(), 2);
  // "1112.02.00" reduces to 11120200, the IPTU row.
  EXPECT_EQ(todas->espReceita->linhaDe(QStringLiteral("1112.02.00"))->value(QStringLiteral("DESCRICAO")),
            QStringLiteral("IPTU"));

  DataPacket semLinhas;
  semLinhas.campos = {texto("CODIGO", 8), texto("DESCRICAO", 100), texto("TIPO", 1)};
  // semLinhas has every column and no row. semTipo drops TIPO and keeps one row.
  DataPacket semTipo = semLinhas;
  semTipo.campos.removeLast();
  semTipo.linhas = {{{"CODIGO", "33903000"}, {"DESCRICAO", "Material"}}};
  const struct {
    const char *nome;
    QByteArray bytes;
    const char *motivo;
  } casos[] = {
      {"empty", QByteArray(), "o arquivo está vazio (0 bytes)"},
      {"garbage", QByteArray("PK\x03\x04\x00\xff garbage", 16), "XML inválido"},
      {"a column missing", serializeDataPacket(semTipo), "faltam as colunas TIPO"},
      {"no row", serializeDataPacket(semLinhas), "a tabela não tem nenhuma linha"},
  };
  const QString nome = QStringLiteral("ESP_DESPESA_RJ.XML");
  // Only the expense file changes between cases. The other three stay valid, so the error must
  // name the expense table with its full path, give the reason for that case, and leave the file's
  // bytes untouched.
  for (const auto &c : casos) {
    escreveBytes(nome, c.bytes);
    erro.clear();
    EXPECT_FALSE(carregaTabelasDaGeracao(&erro)) << c.nome;
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler a tabela \"ESPECIFICAÇÃO DA DESPESA\" do arquivo ")
                                + tabdef() + nome))
        << c.nome << ": " << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(le(nome), c.bytes) << c.nome;
  }
}
