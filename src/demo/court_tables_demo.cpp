/*
 * Builds the demo's four court parameter tables from literal rows, keeps each as a list built once
 * per process, turns each list into a DataPacket of fixed-width string columns, and writes the
 * four packets as XML files into one folder. The list accessors are the only source of the rows:
 * the packet builders and seqDaContaDoTribunal both read them, so editing a literal table changes
 * the written files and the SEQ lookups together. SEQ in the chart comes from row order, so
 * inserting a row renumbers every later account. Writing stops at the first file that fails.
 */
#include "demo/court_tables_demo.h"

#include <QDir>

namespace tcerj::demo {
namespace {

// Every column of the four packets is built here, so all values, including years and codes, are
// declared as strings of the given width.
DataPacketField texto(const QString &nome, int largura) {
  DataPacketField f;
  f.nome = nome;
  f.tipo = QStringLiteral("string");
  f.largura = largura;
  return f;
}

// SEQ is not part of the literal rows: it is derived below from each row's position, so the order
// of the rows is part of the data.
QList<ContaDoTribunal> montaPlano() {
  // CONTA, DESCRICAO, TIPO; SEQ is the position in the chart.
  const char *linhas[][3] = {
      {"1", "RECEITA", "N"},
      {"1.1", "RECEITAS CORRENTES", "N"},
      {"1.1.1", "Receita Tributária", "S"},
      {"1.1.2", "Receita de Contribuições", "S"},
      {"1.1.3", "Receita Patrimonial", "S"},
      {"1.1.7", "Transferências Correntes", "S"},
      {"1.1.9", "Outras Receitas Correntes", "S"},
      {"1.2", "RECEITAS DE CAPITAL", "N"},
      {"1.2.4", "Transferências de Capital", "S"},
      {"2", "DESPESA", "N"},
      {"2.1", "DESPESAS CORRENTES", "N"},
      {"2.1.1", "Pessoal e Encargos Sociais", "S"},
      {"2.1.3", "Outras Despesas Correntes", "S"},
      {"2.2", "DESPESAS DE CAPITAL", "N"},
      {"2.2.4", "Investimentos", "S"},
      {"3", "SISTEMA FINANCEIRO", "N"},
      {"3.1", "ATIVO FINANCEIRO", "N"},
      {"3.1.1", "DISPONÍVEL", "N"},
      {"3.1.1.1", "Caixa", "S"},
      {"3.1.1.2", "Bancos Conta Movimento", "S"},
      {"3.1.1.3", "Bancos Conta Vinculada", "S"},
      {"3.1.2", "Créditos em Circulação", "S"},
      {"3.2", "PASSIVO FINANCEIRO", "N"},
      {"3.2.1", "RESTOS A PAGAR", "N"},
      {"3.2.1.1", "Restos a Pagar Processados", "S"},
      {"3.2.1.2", "Restos a Pagar Não Processados", "S"},
      {"3.2.2", "DEPÓSITOS E CONSIGNAÇÕES", "N"},
      {"3.2.2.1", "Consignações - Previdência Social", "S"},
      {"3.2.2.2", "Consignações - Imposto de Renda Retido", "S"},
      {"3.2.2.3", "Consignações - ISS Retido", "S"},
      {"3.3", "ATIVO PERMANENTE", "N"},
      {"3.3.1", "BENS MÓVEIS", "N"},
      {"3.3.1.1", "Móveis e Utensílios", "S"},
      {"3.3.1.2", "Veículos", "S"},
      {"3.3.1.3", "Equipamentos de Processamento de Dados", "S"},
      {"3.3.2", "BENS IMÓVEIS", "N"},
      {"3.3.2.1", "Edificações", "S"},
      {"4", "SISTEMA DE COMPENSAÇÃO", "N"},
      {"4.1", "ATIVO COMPENSADO", "N"},
      {"4.1.1", "Contratos em Execução", "S"},
      {"4.1.2", "Convênios a Comprovar", "S"},
      {"4.1.3", "Adiantamentos Concedidos", "S"},
      {"5", "SISTEMA PATRIMONIAL", "N"},
      {"5.1", "Variações Patrimoniais Ativas", "S"},
      {"5.2", "Variações Patrimoniais Passivas", "S"},
      {"5.3", "Patrimônio Líquido", "S"},
  };
  // The list is filled in the same order as the literal rows, and that order is also the order of
  // the rows in PLANO_CONTAS_RJ.XML.
  QList<ContaDoTribunal> plano;
  int seq = 1;
  for (const auto &l : linhas)
    plano.append({QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2]),
                  QStringLiteral("%1").arg(seq++, 4, 10, QLatin1Char('0'))});
  return plano;
}

// Funding sources carry only a code and a description; they have no SEQ and no edition.
QList<FonteDoTribunal> montaFontes() {
  const char *linhas[][2] = {
      {"0100", "Recursos Ordinários"},
      {"0101", "Receitas de Impostos e Transferências - Educação"},
      {"0102", "Receitas de Impostos e Transferências - Saúde"},
      {"0118", "FUNDEB - Remuneração do Magistério (60%)"},
      {"0119", "FUNDEB - Outras Despesas (40%)"},
      {"0120", "Salário-Educação"},
      {"0122", "Transferências do SUS"},
      {"0124", "Convênios com a União"},
      {"0125", "Convênios com o Estado"},
      {"0130", "Royalties e Participações Especiais do Petróleo"},
      {"0150", "Alienação de Bens"},
      {"0190", "Duodécimo do Poder Legislativo"},
      {"0192", "Outras Fontes Vinculadas"},
  };
  QList<FonteDoTribunal> fontes;
  for (const auto &l : linhas)
    fontes.append({QString::fromUtf8(l[0]), QString::fromUtf8(l[1])});
  return fontes;
}

// The 34 literal rows all go into the current edition. The 21 rows flagged antiga are repeated
// under the older edition, and two more rows exist only there, giving 57 items in all.
QList<ItemDoTribunal> montaReceita() {
  // CODIGO, DESCRICAO, TIPO of the current edition; the rows marked with an
  // asterisk also exist in the older edition (with the description given
  // there in capitals, as that edition wrote it).
  struct L { const char *codigo, *descricao, *tipo; bool antiga; };
  const L linhas[] = {
      {"10000000", "Receitas Correntes", "0", true},
      {"11000000", "Receita Tributária", "0", true},
      {"11100000", "Impostos", "0", true},
      {"11120000", "Impostos sobre o Patrimônio e a Renda", "0", true},
      {"11120200", "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU", "1", true},
      {"11120431", "Imposto de Renda Retido nas Fontes sobre os Rendimentos do Trabalho", "1", false},
      {"11120800", "Imposto sobre Transmissão Inter Vivos de Bens Imóveis - ITBI", "1", true},
      {"11130000", "Impostos sobre a Produção e a Circulação", "0", true},
      {"11130500", "Imposto sobre Serviços de Qualquer Natureza - ISS", "1", true},
      {"11200000", "Taxas", "0", true},
      {"11212500", "Taxa de Licença para Funcionamento", "1", false},
      {"11220100", "Taxa de Coleta de Lixo", "1", true},
      {"13000000", "Receita Patrimonial", "0", true},
      {"13250000", "Remuneração de Depósitos Bancários", "1", false},
      {"17000000", "Transferências Correntes", "0", true},
      {"17210000", "Transferências da União", "0", true},
      {"17210102", "Cota-Parte do Fundo de Participação dos Municípios - FPM", "1", true},
      {"17210105", "Cota-Parte do Imposto Territorial Rural - ITR", "1", true},
      {"17213300", "Transferências de Recursos do SUS - Atenção Básica", "1", false},
      {"17213500", "Transferências do Salário-Educação", "1", false},
      {"17220000", "Transferências dos Estados", "0", true},
      {"17220101", "Cota-Parte do ICMS", "1", true},
      {"17220102", "Cota-Parte do IPVA", "1", true},
      {"17220700", "Transferência de Royalties do Petróleo pelo Estado", "1", false},
      {"17240000", "Transferências Multigovernamentais", "0", false},
      {"17240100", "Transferências de Recursos do FUNDEB", "1", false},
      {"19000000", "Outras Receitas Correntes", "0", true},
      {"19110000", "Multas e Juros de Mora dos Tributos", "1", true},
      {"20000000", "Receitas de Capital", "0", true},
      {"24210000", "Transferências de Convênios da União para Obras", "1", false},
      {"77210000", "Contribuição Patronal Intraorçamentária", "2", false},
      {"90000000", "Deduções da Receita", "0", false},
      {"91722101", "Dedução para o FUNDEB - FPM", "1", false},
      {"91722201", "Dedução para o FUNDEB - ICMS", "1", false},
  };
  // Every current-edition row is appended before any older-edition row, so the current edition
  // comes first in the list and in ESP_RECEITA_RJ.XML.
  QList<ItemDoTribunal> itens;
  for (const L &l : linhas)
    itens.append({QString::fromLatin1(kEdicaoReceita), QString::fromLatin1(l.codigo),
                  QString::fromUtf8(l.descricao), QString::fromLatin1(l.tipo)});
  // Second pass over the same rows: toUpper works on the whole Unicode string, so "Receita
  // Tributária" becomes "RECEITA TRIBUTÁRIA", accents included.
  for (const L &l : linhas)
    if (l.antiga)
      itens.append({QString::fromLatin1(kEdicaoReceitaAntiga), QString::fromLatin1(l.codigo),
                    QString::fromUtf8(l.descricao).toUpper(), QString::fromLatin1(l.tipo)});
  // Items that the newer edition dropped.
  itens.append({QString::fromLatin1(kEdicaoReceitaAntiga), QStringLiteral("11120100"),
                QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL"), QStringLiteral("1")});
  // Both rows that only the older edition has are appended last, after the upper-cased copies.
  itens.append({QString::fromLatin1(kEdicaoReceitaAntiga), QStringLiteral("17210199"),
                QStringLiteral("OUTRAS PARTICIPAÇÕES DA UNIÃO"), QStringLiteral("1")});
  return itens;
}

// Expense rows have no edition: ANO is left as an empty QString, and pacoteEspDespesaRj writes no
// ANO column at all.
QList<ItemDoTribunal> montaDespesa() {
  const char *linhas[][3] = {
      {"30000000", "Despesas Correntes", "0"},
      {"31000000", "Pessoal e Encargos Sociais", "0"},
      {"31900000", "Aplicações Diretas", "0"},
      {"31900400", "Contratação por Tempo Determinado", "1"},
      {"31901100", "Vencimentos e Vantagens Fixas - Pessoal Civil", "1"},
      {"31901300", "Obrigações Patronais", "1"},
      {"31909400", "Indenizações e Restituições Trabalhistas", "1"},
      {"33000000", "Outras Despesas Correntes", "0"},
      {"33500000", "Transferências a Instituições Privadas sem Fins Lucrativos", "0"},
      {"33504300", "Subvenções Sociais", "1"},
      {"33900000", "Aplicações Diretas", "0"},
      {"33901400", "Diárias - Civil", "1"},
      {"33903000", "Material de Consumo", "1"},
      {"33903300", "Passagens e Despesas com Locomoção", "1"},
      {"33903600", "Outros Serviços de Terceiros - Pessoa Física", "1"},
      {"33903900", "Outros Serviços de Terceiros - Pessoa Jurídica", "1"},
      {"33904700", "Obrigações Tributárias e Contributivas", "1"},
      {"33909200", "Despesas de Exercícios Anteriores", "1"},
      {"40000000", "Despesas de Capital", "0"},
      {"44000000", "Investimentos", "0"},
      {"44900000", "Aplicações Diretas", "0"},
      {"44905100", "Obras e Instalações", "1"},
      {"44905200", "Equipamentos e Material Permanente", "1"},
  };
  QList<ItemDoTribunal> itens;
  for (const auto &l : linhas)
    itens.append({QString(), QString::fromLatin1(l[0]), QString::fromUtf8(l[1]), QString::fromLatin1(l[2])});
  return itens;
}

} // namespace

// The function-local static is built on the first call only; every later call returns a reference
// to that same list, which lives until the program ends.
const QList<ContaDoTribunal> &planoDeContasDoTribunal() {
  static const QList<ContaDoTribunal> plano = montaPlano();
  return plano;
}

const QList<FonteDoTribunal> &fontesDoTribunal() {
  static const QList<FonteDoTribunal> fontes = montaFontes();
  return fontes;
}

const QList<ItemDoTribunal> &itensDeReceitaDoTribunal() {
  static const QList<ItemDoTribunal> itens = montaReceita();
  return itens;
}

const QList<ItemDoTribunal> &itensDeDespesaDoTribunal() {
  static const QList<ItemDoTribunal> itens = montaDespesa();
  return itens;
}

QString seqDaContaDoTribunal(const QString &conta) {
  for (const ContaDoTribunal &c : planoDeContasDoTribunal())
    if (c.conta == conta)
      return c.seq;
  return {};
}

// The order of campos is the column order of the file, and each row pairs every column name with
// its value, so a column added to campos must also be added to each row.
DataPacket pacotePlanoContasRj() {
  DataPacket p;
  p.campos = {texto(QStringLiteral("CONTA"), 30), texto(QStringLiteral("DESCRICAO"), 120),
              texto(QStringLiteral("TIPO"), 1), texto(QStringLiteral("SEQ"), 10)};
  for (const ContaDoTribunal &c : planoDeContasDoTribunal())
    p.linhas.append({{QStringLiteral("CONTA"), c.conta},
                     {QStringLiteral("DESCRICAO"), c.descricao},
                     {QStringLiteral("TIPO"), c.tipo},
                     {QStringLiteral("SEQ"), c.seq}});
  return p;
}

DataPacket pacoteFonteRecursoRj() {
  DataPacket p;
  p.campos = {texto(QStringLiteral("CODIGO"), 20), texto(QStringLiteral("DESCRICAO"), 80)};
  for (const FonteDoTribunal &f : fontesDoTribunal())
    p.linhas.append({{QStringLiteral("CODIGO"), f.codigo}, {QStringLiteral("DESCRICAO"), f.descricao}});
  return p;
}

// ANO, 4 characters wide, holds the edition strings kEdicaoReceita or kEdicaoReceitaAntiga of each
// revenue item.
DataPacket pacoteEspReceitaRj() {
  DataPacket p;
  p.campos = {texto(QStringLiteral("ANO"), 4), texto(QStringLiteral("CODIGO"), 8),
              texto(QStringLiteral("DESCRICAO"), 150), texto(QStringLiteral("TIPO"), 1)};
  for (const ItemDoTribunal &i : itensDeReceitaDoTribunal())
    p.linhas.append({{QStringLiteral("ANO"), i.ano},
                     {QStringLiteral("CODIGO"), i.codigo},
                     {QStringLiteral("DESCRICAO"), i.descricao},
                     {QStringLiteral("TIPO"), i.tipo}});
  return p;
}

DataPacket pacoteEspDespesaRj() {
  DataPacket p;
  p.campos = {texto(QStringLiteral("CODIGO"), 8), texto(QStringLiteral("DESCRICAO"), 150),
              texto(QStringLiteral("TIPO"), 1)};
  for (const ItemDoTribunal &i : itensDeDespesaDoTribunal())
    p.linhas.append({{QStringLiteral("CODIGO"), i.codigo},
                     {QStringLiteral("DESCRICAO"), i.descricao},
                     {QStringLiteral("TIPO"), i.tipo}});
  return p;
}

// pastaTabdef must already exist, because only the files are created here. motivo may be null, in
// which case a failure is reported only by the return value.
bool escreveTabelasDoTribunal(const QString &pastaTabdef, QString *motivo) {
  const QDir pasta(pastaTabdef);
  // Each file name is paired with the function that builds its packet, so a packet is built only
  // at the moment its file is written.
  const struct {
    const char *arquivo;
    DataPacket (*pacote)();
  } tabelas[] = {
      {"PLANO_CONTAS_RJ.XML", pacotePlanoContasRj},
      {"FONTE_RECURSO_RJ.XML", pacoteFonteRecursoRj},
      {"ESP_RECEITA_RJ.XML", pacoteEspReceitaRj},
      {"ESP_DESPESA_RJ.XML", pacoteEspDespesaRj},
  };
  // The files are written in the order listed. If one fails, any files written before it stay on
  // disk and the files after it are not attempted.
  for (const auto &t : tabelas) {
    QString erro;
    if (!writeDataPacket(pasta.filePath(QString::fromLatin1(t.arquivo)), t.pacote(), &erro)) {
      // The message names the file that failed and appends the writer's own error text.
      if (motivo)
        *motivo = QStringLiteral("não foi possível gravar %1: %2").arg(QString::fromLatin1(t.arquivo), erro);
      return false;
    }
  }
  // Returned only after all four files were written.
  return true;
}

} // namespace tcerj::demo
