// Registers, chart of accounts, suppliers and bank accounts of the demo.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

// ------------------------------------------------------------------ registers

void Gerador::cadastros() {
  // Every fictitious CPF and CNPJ below is drawn from the shared s_, so the order of the calls
  // decides which number each record receives. Moving or adding a draw here changes the documents
  // of every later record, including the suppliers and the entries drawn afterwards.
  Sorteio &s = s_;
  // Uses the same municipality name as the responsible persons below, with the state appended.
  const QString cidade = nomeDoMunicipio() + QStringLiteral(" - RJ");
  // The single client record is tied to the exercise year kAno.
  cadcli_({kAno, nomeDoCliente(), QStringLiteral("Praça Barão de Itaperu, 100 - Centro"), cnpjFicticio(s), cidade,
           kPrefeitura, QStringLiteral("Prefeito Municipal"), QStringLiteral("Aurélio Fontoura Bragança"),
           QStringLiteral("Contadora - CRC/RJ 081234/O-5"), QStringLiteral("Márcia Guimarães d'Ávila"),
           QStringLiteral("1"), QStringLiteral("N")});

  // Each entity draws its own CNPJ in turn: first the prefeitura, then the Câmara; the fund draws
  // none.
  empresa_({kPrefeitura, nomeDoCliente(), kUnidadePrefeitura, QStringLiteral("T"),
            QStringLiteral("Praça Barão de Itaperu, 100 - Centro"), cnpjFicticio(s),
            QStringLiteral("Márcia Guimarães d'Ávila"), cpfFicticio(s), QStringLiteral("081234/O-5"), QStringLiteral("RJ")});
  empresa_({kCamara, QStringLiteral("CÂMARA MUNICIPAL DE SANTA CECÍLIA D'ITAPERU"), kUnidadeCamara, QStringLiteral("T"),
            QStringLiteral("Rua Conselheiro Macedo Soares, 45 - Centro"), cnpjFicticio(s),
            QStringLiteral("Otávio Luís Peçanha"), cpfFicticio(s), QStringLiteral("092117/O-1"), QStringLiteral("RJ")});
  // The fund has no court unit code yet: the relationship window and the
  // generation run must tell the user so.
  empresa_({kFundoSaude, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), nulo, QStringLiteral("N"), nulo, nulo,
            QStringLiteral("Márcia Guimarães d'Ávila"), nulo, nulo, nulo});

  // empresa ties each signatory to an entity, and resp and relat give the role and the report line
  // under which the name is printed.
  struct Signatario { int empresa; const char *nome, *cargo, *matricula, *resp, *relat; };
  const Signatario signatarios[] = {
      {kPrefeitura, "Márcia Guimarães d'Ávila", "Contadora", "10.234-5", "CONTADOR", "ELABORADO"},
      {kPrefeitura, "Joaquim Tavares Brandão", "Secretário de Fazenda", "10.077-1", "SECRETÁRIO DE FINANÇAS", "CONFERIDO"},
      {kPrefeitura, "Rosângela Pires de Araújo", "Tesoureira", "10.311-0", "RESPONSÁVEL PELOS CHEQUES", "CONFERIDO"},
      {kPrefeitura, "Aurélio Fontoura Bragança", "Prefeito Municipal", "", "PREFEITO MUNICIPAL", "VISTO"},
      {kPrefeitura, "Sebastião Lírio dos Anjos", "Chefe do Almoxarifado", "10.502-3", "RESP. PELOS BENS ALMOXARIFADO", "ELABORADO"},
      {kPrefeitura, "Conceição Aparecida Mendes", "Coordenadora de Almoxarifado", "10.611-2", "COORD. GERAL ALMOXARIFADO", "CONFERIDO"},
      {kPrefeitura, "Hélio Cardoso Valadares", "Secretário de Administração", "10.020-8", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
      {kPrefeitura, "Benedita O'Connor da Silva", "Chefe do Patrimônio", "10.744-6", "RESPONSÁVEL PELOS BENS", "ELABORADO"},
      {kPrefeitura, "Raul Pompéia Neto", "Coordenador de Patrimônio", "10.801-9", "COORDENADOR GERAL PATRIMÔNIO", "CONFERIDO"},
      {kCamara, "Otávio Luís Peçanha", "Contador", "200-1", "CONTADOR", "ELABORADO"},
      {kCamara, "Lúcia Helena Sampaio", "Presidente da Câmara", "", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
      {kFundoSaude, "Márcia Guimarães d'Ávila", "Contadora", "10.234-5", "CONTADOR", "ELABORADO"},
      {kFundoSaude, "Dr. Antônio Carlos Frota", "Secretário de Saúde", "30.004-4", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
  };
  // codigo is not reset per entity, so the 13 signatories are numbered 1 to 13 across all
  // entities, in list order.
  int codigo = 0;
  for (const Signatario &g : signatarios) {
    // Only rows whose resp is exactly "CONTADOR" receive a registration and a state. Each of those
    // rows, of whatever entity, gets the same registration literal; every other row gets null in
    // both fields.
    const bool contador = QString::fromLatin1(g.resp) == QStringLiteral("CONTADOR");
    responsaveis_({g.empresa, ++codigo, QString::fromUtf8(g.nome), QString::fromUtf8(g.cargo), cpfFicticio(s),
                   nomeDoMunicipio(), QStringLiteral("RJ"), dia(1, 1, 2009), QStringLiteral("S"),
                   QString::fromUtf8(g.matricula), QString::fromUtf8(g.resp), QString::fromUtf8(g.relat),
                   contador ? QVariant(QStringLiteral("081234/O-5")) : nulo,
                   contador ? QVariant(QStringLiteral("RJ")) : nulo});
  }

  // Each row holds two 2-digit codes and a name. The codes of the first column other than "03"
  // reappear as the second column of unidades below; "03" has no unit there.
  const char *orgaos[][3] = {
      {"01", "01", "Câmara Municipal"},
      {"02", "01", "Gabinete do Prefeito"},
      {"02", "02", "Secretaria Municipal de Administração"},
      {"02", "03", "Secretaria Municipal de Fazenda"},
      {"02", "04", "Secretaria Municipal de Educação"},
      {"02", "05", "Secretaria Municipal de Saúde"},
      {"02", "06", "Secretaria Municipal de Obras e Urbanismo"},
      {"03", "01", "Instituto de Previdência (sem orçamento neste exercício)"},
  };
  // Codes are read as Latin-1 and names as UTF-8, because only the names contain accented letters.
  for (const auto &o : orgaos)
    orgao_({QString::fromLatin1(o[0]), QString::fromLatin1(o[1]), QString::fromUtf8(o[2])});

  // The first column is the three codes that follow it, joined: "020402" is "02" + "04" + "02".
  const char *unidades[][5] = {
      {"010101", "01", "01", "01", "Câmara Municipal"},
      {"020101", "02", "01", "01", "Gabinete do Prefeito"},
      {"020201", "02", "02", "01", "Secretaria Municipal de Administração"},
      {"020301", "02", "03", "01", "Secretaria Municipal de Fazenda"},
      {"020401", "02", "04", "01", "Secretaria Municipal de Educação"},
      {"020402", "02", "04", "02", "Fundo de Manutenção da Educação Básica - FUNDEB"},
      {"020501", "02", "05", "01", "Fundo Municipal de Saúde"},
      {"020601", "02", "06", "01", "Secretaria Municipal de Obras e Urbanismo"},
  };
  // Both units with "04" in their third column fall under the pair "02", "04", which is why they
  // differ only in the last two digits.
  for (const auto &u : unidades)
    unidade_({QString::fromLatin1(u[0]), QString::fromLatin1(u[1]), QString::fromLatin1(u[2]),
              QString::fromLatin1(u[3]), QString::fromUtf8(u[4])});

  // The codes here are the same strings the multi-year plan below uses in its programa field.
  const char *programas[][2] = {
      {"0001", "Processo Legislativo"},
      {"0002", "Gestão Administrativa e Financeira"},
      {"0010", "Ensino Fundamental de Qualidade"},
      {"0011", "Educação Infantil - Creche e Pré-Escola"},
      {"0020", "Saúde da Família"},
      {"0030", "Cidade Melhor - Infraestrutura Urbana"},
      {"0090", "Operações Especiais"},
  };
  for (const auto &p : programas)
    programa_({QString::fromLatin1(p[0]), QString::fromUtf8(p[1])});

  // The rows are inserted in the listed order, which is not sorted by code: "0001" comes after the
  // 2xxx actions.
  const char *acoes[][2] = {
      {"1001", "Construção da Creche Municipal do Bairro Boa Esperança"},
      {"1002", "Pavimentação e Drenagem de Ruas"},
      {"2001", "Manutenção das Atividades da Câmara"},
      {"2002", "Manutenção do Gabinete do Prefeito"},
      {"2003", "Manutenção da Secretaria de Administração"},
      {"2010", "Manutenção do Ensino Fundamental"},
      {"2011", "Remuneração dos Profissionais do Magistério - FUNDEB"},
      {"2020", "Manutenção das Unidades de Saúde da Família"},
      {"0001", "Indenizações e Restituições"},
      {"9001", "Reserva de Contingência"},
  };
  for (const auto &a : acoes)
    projativ_({QString::fromLatin1(a[0]), QString::fromUtf8(a[1])});

  // Dotted expense element codes; "3.3.90.30.99" is a detail row under "3.3.90.30.00".
  const char *itens[][2] = {
      {"3.1.90.11.00", "Vencimentos e Vantagens Fixas - Pessoal Civil"},
      {"3.1.90.13.00", "Obrigações Patronais"},
      {"3.3.50.43.00", "Subvenções Sociais"},
      {"3.3.90.14.00", "Diárias - Civil"},
      {"3.3.90.30.00", "Material de Consumo"},
      {"3.3.90.30.99", "Outros Materiais de Consumo"},
      {"3.3.90.33.00", "Passagens e Despesas com Locomoção"},
      {"3.3.90.36.00", "Outros Serviços de Terceiros - Pessoa Física"},
      {"3.3.90.39.00", "Outros Serviços de Terceiros - Pessoa Jurídica"},
      {"3.3.90.47.00", "Obrigações Tributárias e Contributivas"},
      {"3.3.90.93.00", "Indenizações e Restituições"},
      {"4.4.90.51.00", "Obras e Instalações"},
      {"4.4.90.52.00", "Equipamentos e Material Permanente"},
  };
  for (const auto &i : itens)
    catec_({QString::fromLatin1(i[0]), QString::fromUtf8(i[1])});

  // Groups of funding sources, each with a 2-digit code and a name.
  const char *grupos[][2] = {
      {"01", "Recursos do Tesouro"},
      {"02", "Convênios com a União"},
      {"03", "Recursos Vinculados à Educação"},
      {"04", "Recursos Vinculados à Saúde"},
      {"05", "Convênios com o Estado"},
  };
  for (const auto &g : grupos)
    fongrupo_({QString::fromLatin1(g[0]), QString::fromUtf8(g[1])});

  // Accounting funding sources and their court codes. 098 points to a court
  // code the court table lacks; 099 has no court code at all.
  const char *fontes[][4] = {
      {"001", "Recursos Ordinários", "L", "0100"},
      {"002", "Impostos e Transferências - Educação (25%)", "V", "0101"},
      {"003", "Impostos e Transferências - Saúde (15%)", "V", "0102"},
      {"004", "FUNDEB - Magistério (60%)", "V", "0118"},
      {"005", "FUNDEB - Outras Despesas (40%)", "V", "0119"},
      {"006", "Salário-Educação", "V", "0120"},
      {"007", "SUS - Atenção Básica", "V", "0122"},
      {"008", "Convênio Federal - Construção de Creche", "V", "0124"},
      {"009", "Convênio Estadual - Transporte Escolar", "V", "0125"},
      {"010", "Royalties do Petróleo", "V", "0130"},
      {"011", "Duodécimo da Câmara", "L", "0190"},
      {"098", "Alienação de Bens (código antigo do tribunal)", "V", "0999"},
      {"099", "Outras Fontes - Sem Relacionamento", "L", ""},
  };
  // A row whose court code is the empty string is stored with a null court code rather than an
  // empty one, which is how 099 ends up with no court code at all.
  for (const auto &f : fontes)
    foncodigo_({QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2]),
                *f[3] ? QVariant(QString::fromLatin1(f[3])) : nulo});

  // Rows with an empty second column name a group; the rows after a group, with a code in the
  // second column, belong to the group named in the first column.
  const char *vinculos[][3] = {
      {"001", "", "Recursos Próprios"},
      {"001", "001", "Recursos Livres"},
      {"001", "002", "Educação - 25%"},
      {"001", "003", "Saúde - 15%"},
      {"001", "004", "Royalties"},
      {"002", "", "FUNDEB"},
      {"002", "001", "FUNDEB 60% - Magistério"},
      {"002", "002", "FUNDEB 40% - Outras"},
      {"003", "", "Convênios"},
      {"003", "001", "Convênio FNDE nº 700123/2009 - Creche"},
      {"003", "002", "Convênio SEEDUC nº 045/2010 - Transporte"},
      {"004", "", "SUS"},
      {"004", "001", "PAB Fixo"},
  };
  // Each group row comes before the codes of that group in the list, so every group is written
  // before its codes.
  for (const auto &v : vinculos) {
    // Tests the first character: an empty second column sends the row to vingrupo_, and any other
    // value sends it to vincodigo_.
    if (!*v[1])
      vingrupo_({QString::fromLatin1(v[0]), QString::fromUtf8(v[2])});
    else
      vincodigo_({QString::fromLatin1(v[0]), QString::fromLatin1(v[1]), QString::fromUtf8(v[2])});
  }

  // Multi-year plan 2010-2013.
  struct Ppa { int codigo; const char *programa, *nome, *objetivo; };
  // Each program's PPA code is paired with a program code from the programas list above. One
  // objective contains a CR LF line break inside the text.
  const Ppa ppa[] = {
      {1, "0001", "Processo Legislativo", "Assegurar o funcionamento do Poder Legislativo."},
      {2, "0002", "Gestão Administrativa e Financeira", "Modernizar a gestão pública municipal,\r\ncom transparência e controle."},
      {3, "0010", "Ensino Fundamental de Qualidade", "Garantir o acesso e a permanência dos alunos na rede municipal d'ensino."},
      {4, "0011", "Educação Infantil - Creche e Pré-Escola", "Ampliar as vagas em creches."},
      {5, "0020", "Saúde da Família", "Ampliar a cobertura da atenção básica."},
      {6, "0030", "Cidade Melhor - Infraestrutura Urbana", "Pavimentar e drenar as vias urbanas."},
  };
  // Each program gets exactly two actions, numbered 1 and 2.
  for (const Ppa &p : ppa) {
    ppaprog_({p.codigo, kAno, QString::fromLatin1(p.programa), QString::fromUtf8(p.nome), QString::fromUtf8(p.objetivo)});
    for (int a = 1; a <= 2; ++a) {
      // base is 100000 times the PPA code plus the action number. Program 2, action 1 gives
      // 300000, so its four values are 300000, 315000, 330000 and 345000.
      const double base = 100000.0 * (p.codigo + a);
      // Action 2 has its third value left null. For program 2 that gives 400000, 420000, null and
      // 460000.
      ppaacoes_({p.codigo, kAno, a, nulo, QStringLiteral("Ação %1 do programa %2").arg(a).arg(QString::fromLatin1(p.programa)),
                 base, base * 1.05, a == 2 ? nulo : QVariant(base * 1.10), base * 1.15});
    }
  }

  // Each inspector has a code, a name and a registration, and draws a CPF from s, so the
  // inspectors also advance the shared draws.
  const char *fiscais[][3] = {
      {"F001", "Eng. Paulo Roberto Falcão", "RJ-123456/D"},
      {"F002", "Engª Cláudia Regina d'Oliveira", "RJ-234567/D"},
      {"F003", "Arq. Marcos Vinícius Tenório", "RJ-345678/A"},
  };
  for (const auto &f : fiscais)
    fiscal_({QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2]), cpfFicticio(s)});

  // The coat of arms printed in the report headers.
  QImage brasao(96, 96, QImage::Format_ARGB32);
  // Starts fully transparent, so the corners outside the rounded square stay transparent in the
  // PNG.
  brasao.fill(Qt::transparent);
  {
    // The braces end the painter before the image is encoded below, so the painting is complete
    // when the image is saved.
    QPainter p(&brasao);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.setPen(QPen(QColor(0xc8, 0xa2, 0x2c), 4));
    // An 80-pixel square with an 8-pixel margin on every side of the 96-pixel image, drawn with
    // 18-pixel corner radii and a 4-pixel border.
    p.drawRoundedRect(8, 8, 80, 80, 18, 18);
    // Shapes only: text would need a font engine, which a console tool lacks.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A circle of radius 18 centred at (48, 44), which is the horizontal centre of the image.
    p.drawEllipse(QPointF(48, 44), 18, 18);
    p.setBrush(QColor(0xc8, 0xa2, 0x2c));
    // A 36 by 8 bar starting at x 30, so it is also centred horizontally (30 + 18 = 48).
    p.drawRect(30, 66, 36, 8);
  }
  // The PNG is encoded into memory through the buffer and stored under logo id 1, so no file is
  // written.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  brasao.save(&buffer, "PNG");
  logo_({1, png});
}

// ------------------------------------------------------------------ chart of accounts

void Gerador::planoDeContas() {
  // BALCO, TITCO, D_C, court account. Characters 5 and 6 "00" make a title
  // account. The accounting classes follow this system's chart: 1 revenue,
  // 2 expense, 3 financial and permanent (3111 cash, 3112 banks, 3211
  // commitments carried over, 331 movable goods), 4 memorandum, 5 result.
  struct Conta { const char *balco, *titulo, *dc, *tce; };
  const Conta contas[] = {
      {"111100", "RECEITA TRIBUTÁRIA", "C", "1.1"},
      {"111101", "Impostos", "C", "1.1.1"},
      {"111102", "Taxas", "C", "1.1.1"},
      {"111200", "RECEITA PATRIMONIAL", "C", "1.1"},
      {"111201", "Rendimentos de Aplicações Financeiras", "C", "1.1.3"},
      {"111700", "TRANSFERÊNCIAS CORRENTES", "C", "1.1"},
      {"111701", "Transferências da União", "C", "1.1.7"},
      {"111702", "Transferências do Estado", "C", "1.1.7"},
      {"111703", "Transferências do FUNDEB", "C", "1.1.7"},
      {"111900", "OUTRAS RECEITAS CORRENTES", "C", "1.1"},
      // Related to a court code the court chart does not have.
      {"111901", "Multas e Juros de Mora", "c", "1.1.9.9"},
      {"112400", "RECEITAS DE CAPITAL", "C", "1.2"},
      {"112401", "Transferências de Capital", "C", "1.2.4"},
      {"221100", "DESPESAS CORRENTES", "D", "2.1"},
      {"221101", "Pessoal e Encargos Sociais", "D", "2.1.1"},
      {"221103", "Outras Despesas Correntes", "D", "2.1.3"},
      {"222400", "DESPESAS DE CAPITAL", "D", "2.2"},
      {"222401", "Investimentos", "D", "2.2.4"},
      {"311100", "CAIXA", "D", "3.1.1"},
      {"311101", "Caixa Geral", "D", "3.1.1.1"},
      {"311200", "BANCOS CONTA MOVIMENTO", "D", "3.1.1"},
      {"311201", "Banco do Brasil - Movimento", "D", "3.1.1.2"},
      {"311202", "Caixa Econômica Federal - FUNDEB", "D", "3.1.1.3"},
      {"311203", "Bradesco - Royalties", "D", "3.1.1.3"},
      {"311204", "Itaú - Convênio Creche", "D", "3.1.1.3"},
      {"311205", "Banco do Brasil - Câmara", "D", "3.1.1.2"},
      {"311206", "Caixa Econômica Federal - Fundo de Saúde", "D", "3.1.1.3"},
      // A bank account nobody related to the court chart yet.
      {"311207", "Banco do Brasil - Aplicação Financeira", "D", ""},
      {"312100", "CRÉDITOS EM CIRCULAÇÃO", "D", "3.1.2"},
      {"312101", "Créditos a Receber", "D", "3.1.2"},
      {"321100", "RESTOS A PAGAR", "C", "3.2.1"},
      {"321101", "Restos a Pagar Processados", "C", "3.2.1.1"},
      {"321102", "Restos a Pagar Não Processados", "C", "3.2.1.2"},
      {"322100", "DEPÓSITOS E CONSIGNAÇÕES", "C", "3.2.2"},
      {"322101", "INSS Retido", "C", "3.2.2.1"},
      {"322102", "IRRF Retido", "C", "3.2.2.2"},
      {"322103", "ISS Retido", "C", "3.2.2.3"},
      {"331100", "BENS MÓVEIS", "D", "3.3.1"},
      {"331101", "Móveis e Utensílios", "D", "3.3.1.1"},
      {"331102", "Veículos", "D", "3.3.1.2"},
      {"331103", "Equipamentos de Informática", "D", "3.3.1.3"},
      {"332100", "BENS IMÓVEIS", "D", "3.3.2"},
      {"332101", "Edificações", "D", "3.3.2.1"},
      {"411100", "COMPENSADO", "D", "4.1"},
      {"411101", "Contratos em Execução", "X", "4.1.1"},
      {"411102", "Convênios a Comprovar", "D", "4.1.2"},
      {"411103", "Adiantamentos Concedidos", "D", "4.1.3"},
      {"511100", "RESULTADO", "C", "5"},
      {"511101", "Variações Ativas", "C", "5.1"},
      {"511102", "Variações Passivas", "D", "5.2"},
      {"511103", "Patrimônio Líquido", "C", "5.3"},
  };
  // Accounts of the Câmara and the fund (besides those of the prefeitura,
  // which uses every posting account).
  const QStringList camara = {QStringLiteral("221101"), QStringLiteral("221103"), QStringLiteral("222401"),
                              QStringLiteral("311205"), QStringLiteral("322101"), QStringLiteral("322102"),
                              QStringLiteral("331101"), QStringLiteral("511101"), QStringLiteral("511102")};
  // Entity lists are matched against BALCO by exact string, so 221101, for example, is given to
  // all three entities.
  const QStringList fundo = {QStringLiteral("111701"), QStringLiteral("221101"), QStringLiteral("221103"),
                             QStringLiteral("222401"), QStringLiteral("311206"), QStringLiteral("322101"),
                             QStringLiteral("331103"), QStringLiteral("511101"), QStringLiteral("511102")};
  // These two bank accounts belong only to the Câmara or to the fund, so they are the only posting
  // accounts the prefeitura does not get.
  const QStringList soDaCamaraOuFundo = {QStringLiteral("311205"), QStringLiteral("311206")};
  // Every account, title or posting, is written to the general chart; only posting accounts go on
  // to the per-entity copies.
  for (const Conta &c : contas) {
    const QString balco = QString::fromLatin1(c.balco);
    const QString tce = QString::fromLatin1(c.tce);
    // A stale sequence stays on the account whose court code is unknown.
    const QString seq = tce == QStringLiteral("1.1.9.9") ? QStringLiteral("0007") : seqDaContaDoTribunal(tce);
    // An empty court code or an empty sequence is stored as null rather than as an empty string,
    // which is how 311207 ends up with neither.
    const QVariant codigo = tce.isEmpty() ? nulo : QVariant(tce);
    const QVariant sequencia = seq.isEmpty() ? nulo : QVariant(seq);
    // mid(4, 2) is the fifth and sixth characters: "111100" gives "00" and becomes a title account
    // "S", while "111101" gives "01" and becomes a posting account "A".
    const bool titulo = balco.mid(4, 2) == QStringLiteral("00");
    conpla_({balco, titulo ? QStringLiteral("S") : QStringLiteral("A"), QString::fromUtf8(c.titulo),
             QString::fromLatin1(c.dc), 0.0, 0.0, 0.0, codigo, sequencia, dia(1, 2, 2009)});
    // Title accounts stop here, so they are never copied into any entity's chart.
    if (titulo)
      continue;
    // Writes the entity's copy of the account with the same values as the general chart, and
    // records BALCO in balcosDaEmpresa_ for that entity.
    auto kvor = [&](int empresa) {
      conplaKvor_({empresa, balco, QStringLiteral("A"), QString::fromUtf8(c.titulo), QString::fromLatin1(c.dc),
                   0.0, 0.0, 0.0, codigo, sequencia, dia(1, 2, 2009)});
      balcosDaEmpresa_[empresa] << balco;
    };
    // The prefeitura receives every posting account except 311205 and 311206; the Câmara and the
    // fund receive only the accounts on their own lists.
    if (!soDaCamaraOuFundo.contains(balco))
      kvor(kPrefeitura);
    if (camara.contains(balco))
      kvor(kCamara);
    if (fundo.contains(balco))
      kvor(kFundoSaude);
  }
}

// ------------------------------------------------------------------ suppliers

void Gerador::fornecedores() {
  Sorteio &s = s_;
  // Every supplier is written to the table and its name kept in nomeFornecedor_ under the same
  // code.
  auto insere = [&](int codif, const QString &nome, const QVariant &documento) {
    desfor_({codif, nome, documento});
    nomeFornecedor_[codif] = nome;
  };
  // The suppliers of the hand-made cases.
  insere(1, QStringLiteral("Papelaria Itaperu Ltda."), cnpjFicticio(s));
  insere(2, QStringLiteral("Construtora Serra d'Água Ltda."), cnpjFicticio(s));
  insere(3, QStringLiteral("Auto Posto São Cristóvão Ltda."), cnpjFicticio(s));
  insere(4, QStringLiteral("José Antônio da Conceição"), cpfFicticio(s));
  insere(5, QStringLiteral("Distribuidora de Alimentos Bom Sabor Ltda."), cnpjFicticio(s));
  insere(6, QStringLiteral("Viação Fluminense d'Oeste Ltda."), cnpjFicticio(s));
  {
    // A CPF whose check digits were mistyped.
    QString cpf = cpfFicticio(s);
    // Only the last digit is changed, to the next digit modulo 10: a CPF ending in 4 ends in 5,
    // and one ending in 9 ends in 0.
    const QChar ultimo = cpf.at(cpf.size() - 1);
    cpf[cpf.size() - 1] = QChar(u'0' + (ultimo.digitValue() + 1) % 10);
    insere(7, QStringLiteral("Raimundo Nonato Gonçalves"), cpf);
  }
  {
    // A CNPJ with one digit missing (13 digits).
    QString cnpj = cnpjFicticio(s);
    // chop removes the last character only, dropping one digit from the drawn CNPJ.
    cnpj.chop(1);
    insere(8, QStringLiteral("Comercial Três Irmãos Ltda."), cnpj);
  }
  insere(9, QStringLiteral("Cooperativa de Transporte Escolar Ltda."), QStringLiteral("000.000.000-00"));
  // The payroll: no document at all.
  insere(10, QStringLiteral("Folha de Pagamento - Servidores Municipais"), nulo);
  insere(11, QStringLiteral("Instituto Nacional do Seguro Social - INSS"), cnpjFicticio(s));
  insere(12, QStringLiteral("APAE - Associação de Pais e Amigos dos Excepcionais"), cnpjFicticio(s));
  insere(13, QStringLiteral("Maria Aparecida d'Assunção"), cpfFicticio(s));
  insere(14, QStringLiteral("Laboratório Análises Clínicas Itaperu Ltda."), cnpjFicticio(s));
  insere(15, QStringLiteral("Informática & Cia. Comércio Ltda."), cnpjFicticio(s));

  // The everyday suppliers.
  const QStringList ramos = {QStringLiteral("Comércio de Materiais"), QStringLiteral("Serviços Gerais"),
                             QStringLiteral("Distribuidora"), QStringLiteral("Construções"),
                             QStringLiteral("Informática"), QStringLiteral("Gráfica e Editora"),
                             QStringLiteral("Transportes"), QStringLiteral("Alimentos")};
  const QStringList nomes = {QStringLiteral("São Jorge"), QStringLiteral("Boa Esperança"), QStringLiteral("Itaperu"),
                             QStringLiteral("Serra Azul"), QStringLiteral("Três Rios"), QStringLiteral("Guanabara"),
                             QStringLiteral("Araribóia"), QStringLiteral("Nossa Senhora da Glória"),
                             QStringLiteral("Pedra d'Anta"), QStringLiteral("Vale Verde")};
  const QStringList prenomes = {QStringLiteral("Ana"), QStringLiteral("João"), QStringLiteral("Luíza"),
                                QStringLiteral("Sérgio"), QStringLiteral("Fátima"), QStringLiteral("Antônio"),
                                QStringLiteral("Cecília"), QStringLiteral("Márcio")};
  const QStringList sobrenomes = {QStringLiteral("da Silva"), QStringLiteral("Gonçalves"), QStringLiteral("Araújo"),
                                  QStringLiteral("d'Almeida"), QStringLiteral("Conceição"), QStringLiteral("Brandão"),
                                  QStringLiteral("Peçanha"), QStringLiteral("Simões")};
  // The number of everyday suppliers depends on escala_, and their codes come from
  // codigoFornecedorRotina, not from a running counter.
  const int quantos = quantosFornecedoresRotina(escala_);
  for (int i = 0; i < quantos; ++i) {
    const int codif = codigoFornecedorRotina(i);
    // When the draw holds, the supplier is a person with a first name, two surnames and a CPF;
    // otherwise it is a company with a CNPJ.
    if (s.chance(20))
      insere(codif, s.escolhe(prenomes) + QLatin1Char(' ') + s.escolhe(sobrenomes) + QLatin1Char(' ')
                        + s.escolhe(sobrenomes), cpfFicticio(s));
    else
      insere(codif, s.escolhe(ramos) + QLatin1Char(' ') + s.escolhe(nomes) + QStringLiteral(" Ltda. %1").arg(i + 1),
             cnpjFicticio(s));
    // Only the everyday suppliers go into fornecedoresRotina_; the fixed cases 1 to 15 above are
    // not added to it.
    fornecedoresRotina_ << codif;
  }
}

// ------------------------------------------------------------------ bank accounts

void Gerador::contasBancarias() {
  struct Conta { const char *conta; int empresa; const char *banco, *agencia, *balco, *recur, *vg, *vc, *fonte; };
  // Each row gives the account number, its entity, its bank and branch, the ledger account it
  // posts to, a short label, the binding group and code, and the funding source.
  const Conta contas[] = {
      {"CAIXA", kPrefeitura, "000", "0000", "311101", "Caixa Geral", "001", "001", "001"},
      {"12345-6", kPrefeitura, "001", "1234-5", "311201", "Movimento Geral", "001", "001", "001"},
      {"23456-7", kPrefeitura, "104", "0321", "311202", "FUNDEB", "002", "001", "004"},
      {"34567-8", kPrefeitura, "237", "2468-1", "311203", "Royalties", "001", "004", "010"},
      {"45678-9", kPrefeitura, "341", "0777", "311204", "Convênio Creche", "003", "001", "008"},
      {"78901-2", kPrefeitura, "001", "1234-5", "311207", "Aplicação", "001", "001", "001"},
      {"56789-0", kCamara, "001", "1234-5", "311205", "Duodécimo", "001", "001", "011"},
      {"67890-1", kFundoSaude, "104", "0321", "311206", "SUS PAB", "004", "001", "007"},
  };
  for (const Conta &c : contas) {
    // The third text field joins bank and account: bank "001" and account "12345-6" give
    // "001-12345-6".
    descon_({QString::fromLatin1(c.conta), c.empresa, QString::fromLatin1(c.banco), QString::fromLatin1(c.agencia),
             QStringLiteral("%1-%2").arg(QString::fromLatin1(c.banco), QString::fromLatin1(c.conta)),
             QString::fromLatin1(c.balco), nulo, QString::fromUtf8(c.recur), dia(1, 2), QStringLiteral("CM"),
             QString::fromLatin1(c.vg), QString::fromLatin1(c.vc), QStringLiteral("01"), QString::fromLatin1(c.fonte),
             nulo, QStringLiteral("01"), nulo, 0.0, 0.0, 0.0, 0.0, 0.0, dia(1, 2, 2009)});
    // contas_ is keyed by account number, which is the same string that contaDaFicha returns and
    // that lancaCaixa receives.
    contas_.insert(QString::fromLatin1(c.conta), {QString::fromLatin1(c.conta), c.empresa, QString::fromLatin1(c.balco)});
    // The balance brought forward opens each cash book.
    if (QString::fromLatin1(c.conta) != QStringLiteral("CAIXA"))
      lancaCaixa(c.empresa, QString::fromLatin1(c.conta), dia(1, 1), nulo, QStringLiteral("Saldo de Balanço de 2009"),
                 c.empresa == kPrefeitura ? 1500000.0 : 300000.0, 0.0, QVariant(dia(1, 1)));
  }
}

// A number that is not in fichas_ yields a default Ficha from value(). The entity is checked
// before the funding source, so a Câmara ficha gets "56789-0" whatever its source. For the
// prefeitura, sources "004" and "005" give "23456-7", "010" gives "34567-8", "008" gives
// "45678-9", and any other source gives "12345-6".
QString Gerador::contaDaFicha(int numero) const {
  const Ficha f = fichas_.value(numero);
  if (f.empresa == kCamara)
    return QStringLiteral("56789-0");
  if (f.empresa == kFundoSaude)
    return QStringLiteral("67890-1");
  if (f.foncodigo == QStringLiteral("004") || f.foncodigo == QStringLiteral("005"))
    return QStringLiteral("23456-7");
  if (f.foncodigo == QStringLiteral("010"))
    return QStringLiteral("34567-8");
  if (f.foncodigo == QStringLiteral("008"))
    return QStringLiteral("45678-9");
  return QStringLiteral("12345-6");
}

// The number of days added is drawn from s_.entre(1, 8), so every call also advances the shared
// draws.
QVariant Gerador::conciliacaoDe(QDate data) {
  // Most items reach the statement within a week.
  const QDate d = data.addDays(s_.entre(1, 8));
  // A date pushed outside kAno, for example 28 December plus 5 days, leaves the item unreconciled
  // with a null date.
  return d.year() == kAno ? QVariant(d) : nulo;
}

// Each entry takes the next ORDCAI key from proximo, so the entries are numbered in the order they
// are made.
void Gerador::lancaCaixa(int empresa, const QString &conta, QDate data, const QVariant &cheque, const QString &nome,
                         double credito, double debito, const QVariant &conciliacao) {
  // The reconciled flag comes from the date alone: "S" when a conciliation date is given, "N" when
  // it is null.
  ordcai_({proximo(QStringLiteral("ORDCAI")), empresa, conta, data, cheque, nome, credito, debito,
           conciliacao.isNull() ? QStringLiteral("N") : QStringLiteral("S"), conciliacao});
}

} // namespace tcerj::demo::detalhe
